#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/physics/broad_grid.h"

namespace isle {
namespace {
std::vector<uint32_t> Found(BroadGrid& grid, const Aabb& q) {
    std::vector<uint32_t> out;
    grid.Query(q, [&](uint32_t id) { out.push_back(id); });
    return out;
}

Aabb Box(Vec3 center, Vec3 half) {
    return {center - half, center + half};
}

// A grid built once and given the boxes again after every move answers every query as one
// built afresh from them would, in the same order (the order decides ties between equal
// contacts), and finds exactly the boxes that overlap.
TEST(BroadGrid, AKeptGridAnswersAsAFreshOne) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> along(-40, 40), size(0.2f, 3), small(-0.05f, 0.05f), chance(0, 1);
    std::vector<Aabb> boxes;
    std::vector<uint32_t> ids;
    for (uint32_t i = 0; i < 120; ++i) {
        boxes.push_back(Box({along(random), 0, along(random)}, {size(random), 1, size(random)}));
        ids.push_back(i * 3 + 1);
    }
    boxes.push_back(Box({0, -1, 0}, {60, 1, 60})); // the ground, on the short list
    ids.push_back(999);

    BroadGrid kept;
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        // Most boxes stand still; some creep a little (mostly within their cells), a few
        // jump, and now and then one leaves the area so the grid must be laid out anew.
        for (size_t i = 0; i + 1 < boxes.size(); ++i) {
            const float roll = chance(random);
            Vec3 by{0};
            if (roll < 0.2f)
                by = {small(random), 0, small(random)};
            else if (roll < 0.22f)
                by = {along(random) * 0.1f, 0, along(random) * 0.1f};
            else if (roll < 0.221f)
                by = {along(random) * 2, 0, 0};
            boxes[i] = {boxes[i].min + by, boxes[i].max + by};
        }
        kept.Build(boxes, ids);
        BroadGrid fresh;
        fresh.Build(boxes, ids);
        for (int q = 0; q < 20; ++q) {
            const Aabb probe = Box({along(random), 0, along(random)}, {size(random), 0.5f, size(random)});
            const std::vector<uint32_t> got = Found(kept, probe);
            ASSERT_EQ(got, Found(fresh, probe));
            std::vector<uint32_t> overlapping;
            for (size_t i = 0; i < boxes.size(); ++i)
                if (boxes[i].Overlaps(probe)) overlapping.push_back(ids[i]);
            std::vector<uint32_t> sorted = got;
            std::sort(sorted.begin(), sorted.end());
            std::sort(overlapping.begin(), overlapping.end());
            ASSERT_EQ(sorted, overlapping);
        }
    }
}
} // namespace
} // namespace isle
