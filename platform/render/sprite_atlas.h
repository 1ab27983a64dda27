#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/asset_name.h"

namespace isle {
// Where a sprite lies in the atlas. uvMin is the top-left corner.
struct SpriteRegion {
    Vec2 uvMin{0, 0};
    Vec2 uvMax{0, 0};
    Vec2 pixelSize{0, 0};
};

// One square RGBA texture that holds every sprite and the font's glyphs, so all of the
// screen's pictures and texts can go out in one draw call. Colours are stored
// premultiplied by alpha; rows run top to bottom.
class SpriteAtlas {
public:
    explicit SpriteAtlas(int size = 1024);

    int Size() const { return size_; }
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    // Grows whenever pixels change, so a backend knows when to upload again.
    uint64_t Revision() const { return revision_; }

    // Reserves a free area with a margin around it; false when the atlas is full.
    bool Allocate(int width, int height, int& x, int& y);
    // Copies raw RGBA rows into the atlas as they are.
    void Blit(int x, int y, int width, int height, const uint8_t* rgba);
    // Adds (or replaces by name) a picture given with straight alpha.
    bool Add(const std::string& name, int width, int height, const std::vector<uint8_t>& rgba);
    SpriteRegion RegionOf(int x, int y, int width, int height) const;

    const SpriteRegion* Find(std::string_view name) const;
    // A region of pure white, for untextured quads.
    const SpriteRegion& White() const { return white_; }
    // The named sprite, or white when it is unknown or empty.
    const SpriteRegion& Lookup(std::string_view name) const;
    // The same for a component's sprite, looked up only when the name or the names changed.
    const SpriteRegion& Region(const AssetName& name) const;

private:
    int size_;
    std::vector<uint8_t> pixels_;
    // -1: white (empty, "white" or unknown).
    int IdOf(std::string_view name) const;
    std::unordered_map<std::string, int> sprites_; // into regions_
    std::vector<SpriteRegion> regions_;
    uint64_t stamp_ = NextAssetStamp();
    SpriteRegion white_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    uint64_t revision_ = 1;
};
} // namespace isle
