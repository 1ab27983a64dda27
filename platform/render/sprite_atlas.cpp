/*
 * Packs pictures into one square of RGBA pixels and hands out their regions by name. Add, AddLater
 * and AddPainted all go through Place, which reserves room and ties the name to an id; the pixels
 * follow at once or wait in later_ until Paint makes them. Paint is reached from the lookups,
 * MakeNow, PaintNext and Pixels, so const calls may write pixels, which is why that state is
 * mutable. Premultiply and Copy report what they wrote to Changed, whose revisions tell a backend
 * what to upload.
 */
#include "platform/render/sprite_atlas.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/render/sprite_painter.h"
#include "platform/render/zeroed_bytes.h"

namespace isle {
namespace {
constexpr int kMargin = 2; // keeps bilinear filtering from bleeding in the neighbours
// Changed areas kept apart before the oldest two are merged into the box around both: more
// than a first frame's pictures and glyphs, so its upload is only what they cover.
constexpr size_t kKeptChanges = 128;

// (value * alpha + 127) / 255 without the division, which the browser's first, quick
// compilation of the game keeps as one: exact for every sum up to 65534.
uint8_t Premultiplied(int value, int alpha) {
    // For value 200 and alpha 128 the sum is 25727, and (25728 + 100) >> 8 gives 100, as 25727 /
    // 255 does. The largest sum, 255 * 255 + 127 = 65152, stays in the exact range.
    const int sum = value * alpha + 127;
    return static_cast<uint8_t>((sum + 1 + (sum >> 8)) >> 8);
}
} // namespace

SpriteAtlas::SpriteAtlas(int size) : size_(size), pixels_(ZeroedBytes(static_cast<size_t>(size) * size * 4)) {
    const std::vector<uint8_t> white(8 * 8 * 4, 255);
    Add("white", 8, 8, white);
    // Sample the middle of the white square only, never its filtered border.
    const SpriteRegion full = *Find("white");
    // A quarter off each side of the 8-pixel square leaves its middle 4 x 4 pixels, two pixels
    // clear of the rim.
    const Vec2 inset = (full.uvMax - full.uvMin) * 0.25f;
    white_ = {full.uvMin + inset, full.uvMax - inset, full.pixelSize};
}

// Fills shelves from left to right, each as tall as its tallest entry, and never gives space back.
// The returned corner lies inside the margin, so neighbouring pictures are at least four pixels
// apart.
bool SpriteAtlas::Allocate(int width, int height, int& x, int& y) {
    const int w = width + 2 * kMargin, h = height + 2 * kMargin;
    if (w > size_ || h > size_) return false;
    // Starts a new shelf below the tallest entry of the current one; whatever was left of the old
    // shelf stays unused.
    if (shelfX_ + w > size_) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h > size_) return false;
    x = shelfX_ + kMargin;
    y = shelfY_ + kMargin;
    shelfX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

void SpriteAtlas::Blit(int x, int y, int width, int height, const uint8_t* rgba) {
    Copy(x, y, width, height, rgba);
}

// Clips to the atlas, unlike Premultiply. With x = -3 and width 10, columns 0 to 6 are written,
// and each source row is read from its fourth pixel on.
void SpriteAtlas::Copy(int x, int y, int width, int height, const uint8_t* rgba) const {
    for (int row = 0; row < height; ++row) {
        if (y + row < 0 || y + row >= size_) continue;
        const int x0 = std::max(0, x), x1 = std::min(size_, x + width);
        if (x1 <= x0) continue;
        std::memcpy(&pixels_[(static_cast<size_t>(y + row) * size_ + x0) * 4],
                    rgba + (static_cast<size_t>(row) * width + (x0 - x)) * 4,
                    static_cast<size_t>(x1 - x0) * 4);
    }
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    Changed({x0, y0, std::min(size_, x + width) - x0, std::min(size_, y + height) - y0});
}

// An empty area still raises the revision but records nothing, so ChangedSince may return no areas
// for a newer revision.
void SpriteAtlas::Changed(AtlasArea area) const {
    ++revision_;
    if (area.width <= 0 || area.height <= 0) return;
    if (changes_.size() >= kKeptChanges) {
        // Merged into the later of the two: a backend past the earlier only uploads more.
        const AtlasArea a = changes_[0].area, b = changes_[1].area;
        const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
        // Boxes {0, 0, 10, 10} and {20, 5, 10, 10} become {0, 0, 30, 15}. Keeping the later
        // revision means a backend that has seen only the first still gets the second, and the
        // list stays in revision order.
        changes_[1].area = {x0, y0, std::max(a.x + a.width, b.x + b.width) - x0,
                            std::max(a.y + a.height, b.y + b.height) - y0};
        changes_.erase(changes_.begin());
    }
    changes_.push_back({revision_, area});
}

// The result is a shared buffer that the next call refills, so copy it if it must last longer.
const std::vector<AtlasArea>& SpriteAtlas::ChangedSince(uint64_t revision) const {
    changedSince_.clear();
    for (const Change& c : changes_)
        if (c.revision > revision) changedSince_.push_back(c.area);
    return changedSince_;
}

// Does no clipping: the area must come from Allocate, and `from` must hold width * height * 4
// bytes.
void SpriteAtlas::Premultiply(int x, int y, int width, int height, const uint8_t* from) const {
    // Premultiplied straight into place (the area lies wholly inside): plain pointers, as the
    // size-optimised browser build makes a call of every step of a vector's iterator.
    for (int row = 0; row < height; ++row) {
        uint8_t* to = &pixels_[(static_cast<size_t>(y + row) * size_ + x) * 4];
        for (int i = 0; i < width; ++i, from += 4, to += 4) {
            const int alpha = from[3];
            for (int c = 0; c < 3; ++c)
                to[c] = Premultiplied(from[c], alpha);
            to[3] = from[3];
        }
    }
    Changed({x, y, width, height});
}

bool SpriteAtlas::Place(const std::string& name, int width, int height, int& x, int& y, int& id) {
    if (!Allocate(width, height, x, y)) return false;
    const SpriteRegion region = RegionOf(x, y, width, height);
    // A replacement gets fresh space and leaves the old area taken. Its id stays the same, so ids
    // that callers remember lead to the new region.
    if (auto it = sprites_.find(name); it != sprites_.end()) {
        id = it->second;
        regions_[static_cast<size_t>(id)] = region; // replaced: same id
    } else {
        id = static_cast<int>(regions_.size());
        sprites_.emplace(name, id);
        regions_.push_back(region);
        // Grows together with regions_, as one id indexes both.
        waiting_.push_back(-1);
        // Only a new name needs a new stamp: a name looked up earlier as unknown may now have an
        // id.
        stamp_ = NextAssetStamp();
    }
    return true;
}

bool SpriteAtlas::Add(const std::string& name, int width, int height, const std::vector<uint8_t>& rgba) {
    // Checked before Place, so a refused picture uses no space and leaves an existing one of that
    // name alone.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) return false;
    int x = 0, y = 0, id = 0;
    if (!Place(name, width, height, x, y, id)) return false;
    // The name may have been waiting for a later picture; without this, a lookup would still go
    // and paint that older entry.
    waiting_[static_cast<size_t>(id)] = -1;
    Premultiply(x, y, width, height, rgba.data());
    return true;
}

bool SpriteAtlas::AddLater(const std::string& name, int width, int height, PictureMaker make) {
    return PlaceForLater(name, width, height, make, nullptr);
}

bool SpriteAtlas::AddPainted(const std::string& name, int width, int height, PicturePainter paint) {
    return PlaceForLater(name, width, height, nullptr, paint);
}

bool SpriteAtlas::PlaceForLater(const std::string& name, int width, int height, PictureMaker make,
                                PicturePainter paint) {
    if (width <= 0 || height <= 0 || (!make && !paint)) return false;
    int x = 0, y = 0, id = 0;
    if (!Place(name, width, height, x, y, id)) return false;
    // The index the entry gets from the push_back below. A name that was already waiting now
    // points at the new entry.
    waiting_[static_cast<size_t>(id)] = static_cast<int>(later_.size());
    later_.push_back({x, y, width, height, make, paint, nullptr, nullptr, 0});
    return true;
}

// The ticket is an index into later_, which never shrinks, so it stays valid. No name or region is
// tied to it, so the lookups don't trigger it; a refused block gives -1, which MakeNow ignores.
int SpriteAtlas::BlitLater(int x, int y, int width, int height, BlockMaker make, const void* source,
                           size_t item) {
    if (width <= 0 || height <= 0 || !make) return -1;
    later_.push_back({x, y, width, height, nullptr, nullptr, make, source, item});
    return static_cast<int>(later_.size() - 1);
}

void SpriteAtlas::Paint(size_t index) const {
    LaterPicture& later = later_[index];
    if (!later.make && !later.paint && !later.block) return;
    // Emptied before the maker runs, which marks the entry as done: however often it is asked for,
    // it is made once.
    const PictureMaker make = std::exchange(later.make, nullptr);
    const PicturePainter paint = std::exchange(later.paint, nullptr);
    if (const BlockMaker block = std::exchange(later.block, nullptr)) {
        std::vector<uint8_t> rgba;
        // Blocks go in as they are, without premultiplying, and a short result leaves the place
        // blank.
        block(later.source, later.item, rgba);
        if (rgba.size() >= static_cast<size_t>(later.width) * later.height * 4)
            Copy(later.x, later.y, later.width, later.height, rgba.data());
        return;
    }
    // Frees the region from its entry. If the name has since been replaced, no region matches, and
    // the pixels simply land in the old place.
    for (int& waiting : waiting_)
        if (waiting == static_cast<int>(index)) waiting = -1;
    if (paint) {
        SpritePainter painter(later.width, later.height);
        paint(painter);
        Premultiply(later.x, later.y, later.width, later.height, painter.Pixels().data());
        return;
    }
    const std::vector<uint8_t> rgba = make();
    // A maker that comes back short leaves its place blank, as Add refuses such a picture.
    if (rgba.size() >= static_cast<size_t>(later.width) * later.height * 4)
        Premultiply(later.x, later.y, later.width, later.height, rgba.data());
}

bool SpriteAtlas::PaintNext() {
    // Lookups and tickets make entries out of order, so those already done are stepped over.
    while (nextLater_ < later_.size() && !later_[nextLater_].make && !later_[nextLater_].paint &&
           !later_[nextLater_].block)
        ++nextLater_;
    if (nextLater_ == later_.size()) return false;
    Paint(nextLater_++);
    return true;
}

const std::vector<uint8_t>& SpriteAtlas::Pixels() const {
    // Entries already made return from Paint at once, so only the remaining ones cost anything.
    for (size_t i = nextLater_; i < later_.size(); ++i)
        Paint(i);
    nextLater_ = later_.size();
    return pixels_;
}

// The edges fall on pixel borders, without the margin: x = 2 and width 8 in a 1024 atlas span u
// from 2/1024 to 10/1024.
SpriteRegion SpriteAtlas::RegionOf(int x, int y, int width, int height) const {
    const float s = static_cast<float>(size_);
    return {{x / s, y / s},
            {(x + width) / s, (y + height) / s},
            {static_cast<float>(width), static_cast<float>(height)}};
}

// Paints a waiting picture before returning it, so the caller can draw from it straight away. The
// pointer leads into regions_ and may dangle once another name is added.
const SpriteRegion* SpriteAtlas::Find(std::string_view name) const {
    auto it = sprites_.find(std::string(name));
    if (it == sprites_.end()) return nullptr;
    Ready(it->second);
    return &regions_[static_cast<size_t>(it->second)];
}

// Paints nothing. "white" counts as no id, so that callers fall back to the inset white_ rather
// than the full square.
int SpriteAtlas::IdOf(std::string_view name) const {
    if (name.empty() || name == "white") return -1;
    auto it = sprites_.find(std::string(name));
    return it == sprites_.end() ? -1 : it->second;
}

const SpriteRegion& SpriteAtlas::Region(const AssetName& name) const {
    const int id = name.Id(stamp_, [this](std::string_view n) { return IdOf(n); });
    if (id < 0) return white_;
    // Needed even when the id was remembered, as a replacement under the same id may be waiting
    // again.
    Ready(id);
    return regions_[static_cast<size_t>(id)];
}

const SpriteRegion& SpriteAtlas::Lookup(std::string_view name) const {
    // Plain colour fills, stretched as far as a whole screen, never reach the square's rim.
    if (name.empty() || name == "white") return white_;
    const SpriteRegion* r = Find(name);
    return r ? *r : white_;
}
} // namespace isle
