/*
 * Works on the plan's tables alone, without an engine or a scene. Positions are flattened to
 * rectangles on the ground, with world z held in a Vec2's y, or turned back into grid places to
 * find the cell beneath them. The first test compares the rectangles with each other, the second
 * ties each site to the land it needs, and the third pins the waves, buildings and walls that
 * sites wait for and the order of the numbered cells.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/island_layout.h"
#include "content/island_plan.h"

// The plan as the guide and the waves need it: zones apart, buildings clear of each other
// and of the call zone's lane, and gates that let no step be skipped into a stall.
namespace isle {
namespace {
using namespace content;

// The label is more than message text: the first test compares it to tell a building's own zone
// from the others.
struct Area {
    std::string what;
    GroundArea area;
};

// Height is dropped. A 3.5 by 3.5 zone centred on (10, 0, -5) runs from (8.25, -6.75) to (11.75,
// -3.25).
GroundArea Around(Vec3 centre, Vec2 size) {
    return {Vec2{centre.x, centre.z} - size * 0.5f, Vec2{centre.x, centre.z} + size * 0.5f};
}

// Apart by more than a hair: touching areas share an edge.
bool Apart(const GroundArea& a, const GroundArea& b) {
    // A gap along one axis is enough. If one area ends at x = 1, the other must begin beyond 1.1
    // or be clear of it in y.
    constexpr float kGap = 0.1f;
    return a.max.x + kGap < b.min.x || b.max.x + kGap < a.min.x || a.max.y + kGap < b.min.y ||
           b.max.y + kGap < a.min.y;
}

Vec3 CellCentre(GridPlace p) {
    return {p.column * kCellSize, 0, p.row * kCellSize};
}

// Where a closed cell's delivery zone lies: on the side it is opened from.
Vec3 CellZoneCentre(const CellPlan& cell) {
    // The vector d points from the closed cell to the neighbour it is opened from, and only its
    // sign is used. With cells 10 wide, cell 0,-1 opened from 0,0 gets its zone at z = -10 + 5.2 =
    // -4.8, just across the shared edge on the neighbour's land.
    const Vec3 c = CellCentre(cell.place);
    const Vec3 d = CellCentre(cell.from) - c;
    const auto sign = [](float v) { return v >= 0 ? 1.0f : -1.0f; };
    Vec3 local{0};
    if (d.x != 0) local = {sign(d.x) * 5.2f, 0, 0};
    // Should the two cells differ on both axes, z wins, because this assignment replaces the one
    // for x.
    if (d.z != 0) local = {0, 0, sign(d.z) * 5.2f};
    return c + local;
}

const CellPlan* CellAt(GridPlace p) {
    for (const CellPlan& c : IslandCellPlans())
        if (c.place == p) return &c;
    // Null means that no cell is planned there.
    return nullptr;
}

GridPlace PlaceOf(Vec3 p) {
    // Cells are centred on multiples of kCellSize, so the nearest whole number is the cell: with
    // cells 10 wide, x = 6 belongs to column 1, where a plain cast would give 0.
    return {static_cast<int>(std::lround(p.x / kCellSize)), static_cast<int>(std::lround(p.z / kCellSize))};
}

TEST(IslandPlan, NoTwoZonesTouchAndNoBuildingStandsOnAnotherOrInTheCallZonesLane) {
    std::vector<Area> zones, grounds;
    for (const CellPlan& cell : IslandCellPlans())
        // Enemy cells never offer a delivery zone.
        if (!cell.openFromStart && cell.enemyWave < 0)
            zones.push_back({"cell zone", Around(CellZoneCentre(cell), {3.5f, 3.5f})});
    for (const SitePlan& site : ConstructionSitePlans()) {
        zones.push_back({std::string(site.id) + " zone", Around(SiteZoneCentre(site), kSiteZoneSize)});
        grounds.push_back({site.id, Around(site.position, site.outline)});
    }
    for (size_t i = 0; i < zones.size(); ++i)
        for (size_t k = i + 1; k < zones.size(); ++k)
            EXPECT_TRUE(Apart(zones[i].area, zones[k].area)) << zones[i].what << " and " << zones[k].what;
    std::vector<Area> all = zones;
    all.insert(all.end(), grounds.begin(), grounds.end());
    // A building may touch its own zone, so "sawmill" is not compared with "sawmill zone", nor
    // with itself.
    for (const Area& g : grounds)
        for (const Area& other : all)
            if (other.what != g.what + " zone" && other.what != g.what) {
                EXPECT_TRUE(Apart(g.area, other.area)) << g.what << " and " << other.what;
            }
    for (const Area& a : all) {
        EXPECT_TRUE(Apart(a.area, CallZoneLane())) << a.what << " lies in the call zone's lane";
        EXPECT_TRUE(Apart(a.area, ShopStandSpot())) << a.what << " lies on the shop's spot";
    }
}

TEST(IslandPlan, EverySiteStandsOnLandThatIsOpenWhenItShows) {
    for (const SitePlan& site : ConstructionSitePlans()) {
        SCOPED_TRACE(site.id);
        // Two points stand for the site: the middle of the building and the middle of its delivery
        // zone, which may lie on different cells.
        for (Vec3 corner : {site.position, SiteZoneCentre(site)}) {
            const CellPlan* cell = CellAt(PlaceOf(corner));
            ASSERT_TRUE(cell);
            const bool waitsForIt = std::any_of(site.cells, site.cells + site.cellCount,
                                                [&](GridPlace p) { return p == cell->place; });
            EXPECT_TRUE(cell->openFromStart || waitsForIt);
        }
    }
}

TEST(IslandPlan, TheGatesKeepTheGuidesOrderAndEveryWaveCallable) {
    // An unknown id is reported and the checks go on with an empty plan instead of a null pointer.
    // It is static so that the returned reference stays valid.
    static const SitePlan kNone{};
    const auto site = [](const char* id) -> const SitePlan& {
        const SitePlan* s = SitePlanOf(id);
        EXPECT_TRUE(s) << id;
        return s ? *s : kNone;
    };
    const auto waitsFor = [](const char* const(&list)[2], const char* id) {
        // Unused slots are null and must be skipped before a std::string is made from them.
        return std::any_of(std::begin(list), std::end(list),
                           [&](const char* x) { return x && std::string(x) == id; });
    };
    EXPECT_EQ(site("sawmill").minWave, 0);
    EXPECT_EQ(site("sawmill").cellCount, 0);
    EXPECT_TRUE(waitsFor(site("warriors").buildings, "sawmill"));
    const bool planks =
        std::any_of(std::begin(site("warriors").requirements), std::end(site("warriors").requirements),
                    [](const Requirement& r) { return r.type == ResourceType::Plank && r.count > 0; });
    EXPECT_TRUE(planks) << "the sawmill has worked before the barracks can stand";
    EXPECT_EQ(site("archers").minWave, 1);
    EXPECT_EQ(site("brickworks").minWave, 2);
    EXPECT_EQ(site("defensetower1").minWave, 2) << "a tower built earlier keeps wave 2 from being callable";
    EXPECT_TRUE(waitsFor(site("defensetower1").buildings, "brickworks"));
    EXPECT_EQ(site("university").minWave, 3);
    EXPECT_TRUE(site("defensewall1").afterUniversity);
    EXPECT_TRUE(waitsFor(site("defensewall2").walls, "defensewall1"));
    EXPECT_TRUE(waitsFor(site("defensewall3").walls, "defensewall1"));
    EXPECT_TRUE(waitsFor(site("defensewall3").walls, "defensewall2"));

    // The guide's ten cells: numbered once each, offered from waves 1, 2 and 3, each
    // linked only to land open by then.
    std::vector<const CellPlan*> numbered(11, nullptr);
    for (const CellPlan& cell : IslandCellPlans()) {
        // Zero marks a cell outside the guide. The ASSERT below it keeps a number above 10 from
        // indexing past the eleven slots.
        if (cell.tutorialNumber == 0) continue;
        ASSERT_LE(cell.tutorialNumber, 10);
        // A slot is null until its number is taken, so a second cell with the same number fails
        // here.
        EXPECT_FALSE(numbered[cell.tutorialNumber]) << cell.tutorialNumber;
        numbered[cell.tutorialNumber] = &cell;
    }
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(numbered[n]);
        // Cells 1 to 4 come with wave 1, 5 and 6 with wave 2, and 7 to 10 with wave 3.
        EXPECT_EQ(numbered[n]->minWave, n <= 4 ? 1 : n <= 6 ? 2 : 3);
        for (int k = 0; k < numbered[n]->linkedCount; ++k) {
            const CellPlan* linked = CellAt(numbered[n]->linked[k]);
            ASSERT_TRUE(linked);
            // Links may only lead to lower numbers, so opening the cells in order never meets a
            // closed link: cell 5 may lean on 1 to 4 or on starting land. The test for > 0 matters
            // because an unnumbered cell's 0 would otherwise count as lower.
            EXPECT_TRUE(linked->openFromStart || (linked->tutorialNumber > 0 && linked->tutorialNumber < n));
        }
    }
}
} // namespace
} // namespace isle
