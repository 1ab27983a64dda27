#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/asset_name.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/sprite_painter.h"

namespace isle {
namespace {
struct Picture {
    std::string name;
    int width, height;
    void (*paint)(SpritePainter&);
};

// Shapes with soft edges and see-through colours, so premultiplying matters; "dot" comes twice,
// the second replacing the first (as the player's arrow replaces the base one).
const std::vector<Picture> kPictures = {
    {"dot", 12, 12,
     [](SpritePainter& p) {
         p.Circle({6, 6}, 5, Color{1, 0.5f, 0.2f, 1});
     }},
    {"bar", 30, 8,
     [](SpritePainter& p) {
         p.Line({3, 4}, {27, 4}, 5, Color{0.2f, 0.4f, 1, 0.6f});
     }},
    {"ring", 20, 20,
     [](SpritePainter& p) {
         p.Ring({10, 10}, 7, 3, Color{0, 1, 0, 0.8f});
     }},
    {"dot", 16, 10,
     [](SpritePainter& p) {
         p.Ellipse({8, 5}, {7, 4}, Color{1, 1, 1, 0.5f});
     }},
    {"glow", 24, 24,
     [](SpritePainter& p) {
         p.Glow({12, 12}, 12, Color{1, 0.9f, 0.3f, 1});
     }},
};

bool Blank(const std::vector<uint8_t>& pixels, int size, const SpriteRegion& r) {
    const int x0 = static_cast<int>(r.uvMin.x * size), y0 = static_cast<int>(r.uvMin.y * size);
    for (int y = y0; y < y0 + static_cast<int>(r.pixelSize.y); ++y)
        for (int x = x0; x < x0 + static_cast<int>(r.pixelSize.x); ++x)
            if (pixels[(static_cast<size_t>(y) * size + x) * 4 + 3] != 0) return false;
    return true;
}

TEST(SpriteAtlas, PicturesPaintedWhenAskedForEndUpAsPaintedAtOnce) {
    constexpr int kSize = 128;
    SpriteAtlas atOnce(kSize), later(kSize);
    for (const Picture& picture : kPictures) {
        SpritePainter p(picture.width, picture.height);
        picture.paint(p);
        ASSERT_TRUE(atOnce.Add(picture.name, picture.width, picture.height, p.Pixels()));
        ASSERT_TRUE(later.AddPainted(picture.name, picture.width, picture.height, picture.paint));
    }
    // Same places, nothing painted yet.
    for (const char* name : {"dot", "bar", "ring", "glow"}) {
        const SpriteRegion *a = atOnce.Find(name), *b = later.Find(name);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(a->uvMin, b->uvMin) << name;
        EXPECT_EQ(a->pixelSize, b->pixelSize) << name;
    }
    // Of those nobody asked for, PaintNext paints one at a time, in the order they came.
    SpriteAtlas partly(kSize);
    for (const Picture& picture : kPictures)
        partly.AddPainted(picture.name, picture.width, picture.height, picture.paint);
    const AssetName ring("ring");
    const SpriteRegion& ringRegion = partly.Region(ring);
    EXPECT_FALSE(Blank(partly.PaintedPixels(), kSize, ringRegion));
    const SpriteRegion barRegion = *atOnce.Find("bar");
    EXPECT_TRUE(Blank(partly.PaintedPixels(), kSize, barRegion)) << "painted before anyone asked";
    EXPECT_TRUE(partly.PaintNext()); // the first "dot", whose place nobody can ask for any more
    EXPECT_TRUE(partly.PaintNext()); // "bar"
    EXPECT_FALSE(Blank(partly.PaintedPixels(), kSize, barRegion));
    EXPECT_TRUE(partly.PaintNext()); // "dot", then "glow": "ring" was painted already
    EXPECT_TRUE(partly.PaintNext());
    EXPECT_FALSE(partly.PaintNext());
    EXPECT_EQ(partly.PaintedPixels(), atOnce.Pixels());
    // Pixels() paints whatever is left, in any state.
    EXPECT_EQ(later.Pixels(), atOnce.Pixels());
    EXPECT_FALSE(later.PaintNext());
}

bool Covered(const std::vector<AtlasArea>& areas, int x, int y) {
    for (const AtlasArea& a : areas)
        if (x >= a.x && x < a.x + a.width && y >= a.y && y < a.y + a.height) return true;
    return false;
}

TEST(SpriteAtlas, ABackendLearnsWhatChanged) {
    constexpr int kSize = 256;
    SpriteAtlas atlas(kSize);
    auto only = [](const std::vector<AtlasArea>& areas, AtlasArea want) {
        return areas.size() == 1 && areas[0].x == want.x && areas[0].y == want.y &&
               areas[0].width == want.width && areas[0].height == want.height;
    };
    EXPECT_TRUE(only(atlas.ChangedSince(0), {2, 2, 8, 8})); // the white square inside its margin
    EXPECT_TRUE(atlas.ChangedSince(atlas.Revision()).empty());

    // Placing a picture for later changes no pixel; painting it changes its own area.
    const uint64_t placed = atlas.Revision();
    ASSERT_TRUE(atlas.AddPainted("wide", 250, 40, [](SpritePainter& p) {
        p.Circle({20, 20}, 10, {1, 1, 1, 1});
    }));
    EXPECT_TRUE(atlas.ChangedSince(placed).empty());
    const SpriteRegion* wide = atlas.Find("wide");
    ASSERT_NE(wide, nullptr);
    EXPECT_TRUE(only(atlas.ChangedSince(placed), {static_cast<int>(wide->uvMin.x * kSize),
                                                  static_cast<int>(wide->uvMin.y * kSize), 250, 40}));

    // Many small changes later (more than are kept apart), every one since an old revision is
    // still covered, and the latest exactly; a blit over the edge counts only what lies inside.
    const uint64_t before = atlas.Revision();
    const std::vector<uint8_t> pixels(4 * 4 * 4, 255);
    for (int i = 0; i < 200; ++i)
        atlas.Blit(i, 60 + (i * 7) % 190, 1, 1, pixels.data());
    const std::vector<AtlasArea>& since = atlas.ChangedSince(before);
    for (int i = 0; i < 200; ++i)
        EXPECT_TRUE(Covered(since, i, 60 + (i * 7) % 190)) << i;
    EXPECT_FALSE(Covered(since, 0, 0));
    atlas.Blit(kSize - 2, kSize - 1, 4, 4, pixels.data());
    EXPECT_TRUE(only(atlas.ChangedSince(atlas.Revision() - 1), {kSize - 2, kSize - 1, 2, 1}));
}
} // namespace
} // namespace isle
