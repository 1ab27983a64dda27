#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/asset_name.h"

namespace isle {
class SpritePainter;

// A rectangle of the atlas, in pixels from the top-left corner.
struct AtlasArea {
    int x = 0, y = 0, width = 0, height = 0;
};

// Where a sprite lies in the atlas. uvMin is the top-left corner.
struct SpriteRegion {
    Vec2 uvMin{0, 0};
    Vec2 uvMax{0, 0};
    Vec2 pixelSize{0, 0};
};

// One square RGBA texture that holds every sprite and the font's glyphs, so all of the
// screen's pictures and texts can go out in one draw call. Colours are stored
// premultiplied by alpha; rows run top to bottom.
// A picture may be given as its painter: its place is taken at once (so the layout is the
// same as if it had been painted then) and it is painted the first time anyone asks for it,
// or when PaintNext gets to it. Painting every picture of the game before the first frame
// was a fifth of a first browser visit's start.
class SpriteAtlas {
public:
    explicit SpriteAtlas(int size = 1024);

    int Size() const { return size_; }
    // Every picture painted, those nobody asked for yet included.
    const std::vector<uint8_t>& Pixels() const;
    // As painted so far: what a backend uploads (it asks for what it draws first).
    const std::vector<uint8_t>& PaintedPixels() const { return pixels_; }
    // Grows whenever pixels change, so a backend knows when to upload again.
    uint64_t Revision() const { return revision_; }
    // Areas that hold every change made after `revision` (none when nothing changed), so an
    // upload can leave the rest alone; valid until the atlas changes again.
    const std::vector<AtlasArea>& ChangedSince(uint64_t revision) const;

    // Reserves a free area with a margin around it; false when the atlas is full.
    bool Allocate(int width, int height, int& x, int& y);
    // Copies raw RGBA rows into the atlas as they are.
    void Blit(int x, int y, int width, int height, const uint8_t* rgba);
    // Adds (or replaces by name) a picture given with straight alpha.
    bool Add(const std::string& name, int width, int height, const std::vector<uint8_t>& rgba);
    // The same for a picture made later: `make` returns its straight-alpha RGBA. Plain
    // functions, not std::function: each of those costs the browser's download a wrapper.
    using PictureMaker = std::vector<uint8_t> (*)();
    bool AddLater(const std::string& name, int width, int height, PictureMaker make);
    // The same, painted on a blank painter of the picture's size.
    using PicturePainter = void (*)(SpritePainter&);
    bool AddPainted(const std::string& name, int width, int height, PicturePainter paint);
    // Rows copied in as Blit does, made later by `make` (item `item` of `source`, which must
    // outlive the atlas) into `rgba`, width x height; the caller allocated the place. Made
    // when MakeNow is called with the ticket it returns, or as pictures are.
    using BlockMaker = void (*)(const void* source, size_t item, std::vector<uint8_t>& rgba);
    int BlitLater(int x, int y, int width, int height, BlockMaker make, const void* source, size_t item);
    void MakeNow(int ticket) const {
        if (ticket >= 0 && static_cast<size_t>(ticket) < later_.size()) Paint(static_cast<size_t>(ticket));
    }
    // Paints the next picture nobody asked for yet; false when none is left.
    bool PaintNext();
    SpriteRegion RegionOf(int x, int y, int width, int height) const;

    const SpriteRegion* Find(std::string_view name) const;
    // A region of pure white, for untextured quads.
    const SpriteRegion& White() const { return white_; }
    // The named sprite, or white when it is unknown or empty.
    const SpriteRegion& Lookup(std::string_view name) const;
    // The same for a component's sprite, looked up only when the name or the names changed.
    const SpriteRegion& Region(const AssetName& name) const;

private:
    struct LaterPicture {
        int x, y, width, height;
        // One of the two; both empty once painted.
        PictureMaker make;
        PicturePainter paint;
        BlockMaker block;
        const void* source;
        size_t item;
    };
    struct Change {
        uint64_t revision;
        AtlasArea area;
    };

    // -1: white (empty, "white" or unknown).
    int IdOf(std::string_view name) const;
    bool PlaceForLater(const std::string& name, int width, int height, PictureMaker make,
                       PicturePainter paint);
    bool Place(const std::string& name, int width, int height, int& x, int& y, int& id);
    void Premultiply(int x, int y, int width, int height, const uint8_t* rgba) const;
    void Copy(int x, int y, int width, int height, const uint8_t* rgba) const;
    void Paint(size_t later) const;
    // A picture is painted when it is first asked for, so the lookups that hand it out
    // paint: the atlas already holds it in every way but its pixels.
    void Ready(int id) const {
        if (id >= 0 && waiting_[static_cast<size_t>(id)] >= 0)
            Paint(static_cast<size_t>(waiting_[static_cast<size_t>(id)]));
    }
    void Changed(AtlasArea area) const;

    int size_;
    mutable std::vector<uint8_t> pixels_;
    std::unordered_map<std::string, int> sprites_; // into regions_
    std::vector<SpriteRegion> regions_;
    mutable std::vector<int> waiting_; // per region: its unpainted picture in later_, or -1
    // Pictures given as painters, in the order their places were taken; a replaced one
    // stays, so its old place ends up painted as it would have been at once.
    mutable std::vector<LaterPicture> later_;
    mutable size_t nextLater_ = 0; // every one before it is painted
    uint64_t stamp_ = NextAssetStamp();
    SpriteRegion white_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    mutable uint64_t revision_ = 1;
    mutable std::vector<Change> changes_; // oldest first, merged as they pile up
    mutable std::vector<AtlasArea> changedSince_;
};
} // namespace isle
