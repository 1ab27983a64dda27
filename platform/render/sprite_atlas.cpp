#include "platform/render/sprite_atlas.h"

#include <algorithm>
#include <cstring>

#include "platform/render/zeroed_bytes.h"

namespace isle {
namespace {
constexpr int kMargin = 2; // keeps bilinear filtering from bleeding in the neighbours

// (value * alpha + 127) / 255 without the division, which the browser's first, quick
// compilation of the game keeps as one: exact for every sum up to 65534.
uint8_t Premultiplied(int value, int alpha) {
    const int sum = value * alpha + 127;
    return static_cast<uint8_t>((sum + 1 + (sum >> 8)) >> 8);
}
} // namespace

SpriteAtlas::SpriteAtlas(int size) : size_(size), pixels_(ZeroedBytes(static_cast<size_t>(size) * size * 4)) {
    const std::vector<uint8_t> white(8 * 8 * 4, 255);
    Add("white", 8, 8, white);
    // Sample the middle of the white square only, never its filtered border.
    const SpriteRegion full = *Find("white");
    const Vec2 inset = (full.uvMax - full.uvMin) * 0.25f;
    white_ = {full.uvMin + inset, full.uvMax - inset, full.pixelSize};
}

bool SpriteAtlas::Allocate(int width, int height, int& x, int& y) {
    const int w = width + 2 * kMargin, h = height + 2 * kMargin;
    if (w > size_ || h > size_) return false;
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
    for (int row = 0; row < height; ++row) {
        if (y + row < 0 || y + row >= size_) continue;
        const int x0 = std::max(0, x), x1 = std::min(size_, x + width);
        if (x1 <= x0) continue;
        std::memcpy(&pixels_[(static_cast<size_t>(y + row) * size_ + x0) * 4],
                    rgba + (static_cast<size_t>(row) * width + (x0 - x)) * 4,
                    static_cast<size_t>(x1 - x0) * 4);
    }
    ++revision_;
}

bool SpriteAtlas::Add(const std::string& name, int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) return false;
    int x = 0, y = 0;
    if (!Allocate(width, height, x, y)) return false;
    // Premultiplied straight into place (the area lies wholly inside): plain pointers, as the
    // size-optimised browser build makes a call of every step of a vector's iterator.
    const uint8_t* from = rgba.data();
    for (int row = 0; row < height; ++row) {
        uint8_t* to = &pixels_[(static_cast<size_t>(y + row) * size_ + x) * 4];
        for (int i = 0; i < width; ++i, from += 4, to += 4) {
            const int alpha = from[3];
            for (int c = 0; c < 3; ++c)
                to[c] = Premultiplied(from[c], alpha);
            to[3] = from[3];
        }
    }
    ++revision_;
    const SpriteRegion region = RegionOf(x, y, width, height);
    if (auto it = sprites_.find(name); it != sprites_.end()) {
        regions_[static_cast<size_t>(it->second)] = region; // replaced: same id
    } else {
        sprites_.emplace(name, static_cast<int>(regions_.size()));
        regions_.push_back(region);
        stamp_ = NextAssetStamp();
    }
    return true;
}

SpriteRegion SpriteAtlas::RegionOf(int x, int y, int width, int height) const {
    const float s = static_cast<float>(size_);
    return {{x / s, y / s},
            {(x + width) / s, (y + height) / s},
            {static_cast<float>(width), static_cast<float>(height)}};
}

const SpriteRegion* SpriteAtlas::Find(std::string_view name) const {
    auto it = sprites_.find(std::string(name));
    return it == sprites_.end() ? nullptr : &regions_[static_cast<size_t>(it->second)];
}

int SpriteAtlas::IdOf(std::string_view name) const {
    if (name.empty() || name == "white") return -1;
    auto it = sprites_.find(std::string(name));
    return it == sprites_.end() ? -1 : it->second;
}

const SpriteRegion& SpriteAtlas::Region(const AssetName& name) const {
    const int id = name.Id(stamp_, [this](std::string_view n) { return IdOf(n); });
    return id < 0 ? white_ : regions_[static_cast<size_t>(id)];
}

const SpriteRegion& SpriteAtlas::Lookup(std::string_view name) const {
    // Plain colour fills, stretched as far as a whole screen, never reach the square's rim.
    if (name.empty() || name == "white") return white_;
    const SpriteRegion* r = Find(name);
    return r ? *r : white_;
}
} // namespace isle
