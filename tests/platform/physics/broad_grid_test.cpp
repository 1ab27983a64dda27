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

// A grid built once and given the boxes again after every move, and one told of each box
// that moved, answer every query as one built afresh from them would, in the same order
// (the order decides ties between equal contacts), and find exactly the boxes that overlap.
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

    BroadGrid kept, told;
    told.Build(boxes, ids);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        // Most boxes stand still; some creep a little (mostly within their cells), a few
        // jump or grow, and now and then one leaves the area or comes back in from its rim
        // (the outer bounds change), or the median box changes: the grid is laid out anew.
        const size_t outermost = static_cast<size_t>(
            std::min_element(boxes.begin(), boxes.end() - 1,
                             [](const Aabb& a, const Aabb& b) { return a.min.x < b.min.x; }) -
            boxes.begin());
        for (size_t i = 0; i + 1 < boxes.size(); ++i) {
            const float roll = chance(random);
            Vec3 by{0}, grow{0};
            if (roll < 0.2f)
                by = {small(random), 0, small(random)};
            else if (roll < 0.22f)
                by = {along(random) * 0.1f, 0, along(random) * 0.1f};
            else if (roll < 0.221f)
                by = {along(random) * 2, 0, 0};
            else if (roll < 0.24f)
                grow = {size(random) - 1.5f, 0, 0};
            else if (i == outermost && roll < 0.3f)
                by = {-boxes[i].min.x * 0.5f, 0, 0};
            const Aabb was = boxes[i];
            boxes[i] = {boxes[i].min + by - grow * 0.5f, boxes[i].max + by + grow * 0.5f};
            if (boxes[i].min.x > boxes[i].max.x) boxes[i] = was;
            told.Move(static_cast<uint32_t>(i), boxes[i]);
        }
        kept.Build(boxes, ids);
        BroadGrid fresh;
        fresh.Build(boxes, ids);
        for (int q = 0; q < 20; ++q) {
            const Aabb probe = Box({along(random), 0, along(random)}, {size(random), 0.5f, size(random)});
            const std::vector<uint32_t> got = Found(kept, probe);
            ASSERT_EQ(got, Found(fresh, probe));
            ASSERT_EQ(Found(told, probe), got);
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
