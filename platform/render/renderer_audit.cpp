// What the renderer tells the text audit: each text's box on screen, its size, the worst
// contrast against what stands behind it, and whether it is cut or covered.
#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/scene.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_ray.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text3d.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace isle {
namespace {
// Where on the letters' box the backdrop is looked at: the middle and four inner points.
constexpr std::array<Vec2, 5> kSamples{Vec2{0.5f, 0.5f}, Vec2{0.25f, 0.3f}, Vec2{0.75f, 0.3f},
                                       Vec2{0.25f, 0.7f}, Vec2{0.75f, 0.7f}};
// The letter's edge in the glyph distance field, as the renderer draws it.
constexpr float kTextFill = 0.5f;
// Pixels a box may spill over the screen's or its plate's edge (antialiasing, rounding).
constexpr float kEdgeSlack = 1.5f;

struct Box {
    Vec2 min{INFINITY}, max{-INFINITY};
    void Add(Vec2 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    bool Empty() const { return min.x > max.x; }
    Vec2 At(Vec2 f) const { return min + (max - min) * f; }
};

// The letters' ink: each glyph's quad less the margin its distance field needs.
Box GlyphBox(const std::vector<GlyphQuad>& glyphs, float margin) {
    Box b;
    for (const GlyphQuad& g : glyphs) {
        b.Add(g.min + margin);
        b.Add(g.max - margin);
    }
    return b;
}

std::array<Vec2, 4> Corners(const Box& b) {
    return {b.min, b.max, Vec2{b.min.x, b.max.y}, Vec2{b.max.x, b.min.y}};
}

// The straight-alpha colour of an atlas texel at a uv.
Color Texel(const SpriteAtlas& atlas, Vec2 uv) {
    const int size = atlas.Size();
    const int x = std::clamp(static_cast<int>(uv.x * static_cast<float>(size)), 0, size - 1);
    const int y = std::clamp(static_cast<int>(uv.y * static_cast<float>(size)), 0, size - 1);
    const uint8_t* p =
        &atlas.Pixels()[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
    const float a = p[3] / 255.0f;
    if (a <= 0) return {0, 0, 0, 0};
    return {p[0] / 255.0f / a, p[1] / 255.0f / a, p[2] / 255.0f / a, a};
}

// u, v in -1..1 of a point on a screen rectangle; false when it lies outside.
bool RectLocal(const UIRect& r, Vec2 p, Vec2& uv) {
    const float det = r.axisX.x * r.axisY.y - r.axisX.y * r.axisY.x;
    if (std::abs(det) < 1e-9f) return false;
    const Vec2 d = p - r.centre;
    uv = {(d.x * r.axisY.y - d.y * r.axisY.x) / det, (r.axisX.x * d.y - r.axisX.y * d.x) / det};
    return std::abs(uv.x) <= 1 && std::abs(uv.y) <= 1;
}

// The colour an image shows at a point of its rectangle, alpha included (0 outside it or
// outside its fill).
Color ImageAt(const SpriteAtlas& atlas, const UIImage& image, Color tint, const UIRect& rect, Vec2 p) {
    Vec2 uv;
    if (!RectLocal(rect, p, uv)) return {0, 0, 0, 0};
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (image.fill == UIImage::Fill::Horizontal && (uv.x + 1) * 0.5f > fill) return {0, 0, 0, 0};
    if (image.fill == UIImage::Fill::Vertical && (uv.y + 1) * 0.5f > fill) return {0, 0, 0, 0};
    const SpriteRegion& r = atlas.Region(image.sprite);
    const Color texel = Texel(atlas, {r.uvMin.x + (uv.x + 1) * 0.5f * (r.uvMax.x - r.uvMin.x),
                                      r.uvMax.y - (uv.y + 1) * 0.5f * (r.uvMax.y - r.uvMin.y)});
    return texel * tint;
}

bool OutsideScreen(const Box& b, Vec2 screen) {
    return b.min.x < -kEdgeSlack || b.min.y < -kEdgeSlack || b.max.x > screen.x + kEdgeSlack ||
           b.max.y > screen.y + kEdgeSlack;
}

float Contrast(Color fill, Color rim, Color behind) {
    const Color edge = rim.a > 0 ? Over(rim, behind) : behind;
    return ContrastRatio(Over(fill, edge), edge);
}

float Rounded(float v) {
    return std::round(v * 10) / 10;
}

AuditedText Entry(const std::string& text, bool world, const Box& box, float size) {
    AuditedText a;
    a.text = text;
    a.world = world;
    a.x = Rounded(box.min.x);
    a.y = Rounded(box.min.y);
    a.w = Rounded(box.max.x - box.min.x);
    a.h = Rounded(box.max.y - box.min.y);
    a.size = Rounded(size);
    return a;
}
} // namespace

float Renderer::InkMargin(float size) const {
    return font_.BakedSize() > 0 ? font_.DistanceRange() * kTextFill * size / font_.BakedSize() : 0;
}

Color Renderer::WorldBehind(Vec3 origin, Vec3 direction, float from) const {
    const Vec3 start = origin + direction * from;
    if (auto hit =
            CastAgainstMeshes(*auditScene_, meshes_, start, direction, 1000, list_.lighting.sunDirection,
                              list_.lighting.sunColor, list_.lighting.environment))
        return hit->color;
    return BackgroundAlong(start, direction, list_.lighting.environment);
}

void Renderer::AuditWorldText(const Text3D& text, const std::vector<GlyphQuad>& glyphs, const Mat4& model,
                              const Quat& cameraRotation) {
    const Box local = GlyphBox(glyphs, InkMargin(text.characterSize));
    if (local.Empty()) return;
    const Vec2 screen{static_cast<float>(list_.width), static_cast<float>(list_.height)};
    const Mat4 viewProjection = list_.projection * list_.view;
    bool behindCamera = false;
    auto toPixel = [&](Vec3 world) {
        const Vec4 clip = viewProjection * Vec4(world, 1);
        if (clip.w <= 1e-4f) {
            behindCamera = true;
            return Vec2{0};
        }
        return (Vec2(clip) / clip.w * 0.5f + 0.5f) * screen;
    };
    auto toWorld = [&](Vec2 p) { return Vec3(model * Vec4(p.x, p.y, 0, 1)); };
    Box box;
    int inFront = 0;
    for (Vec2 corner : Corners(local)) {
        const bool wasBehind = behindCamera;
        behindCamera = false;
        const Vec2 p = toPixel(toWorld(corner));
        if (!behindCamera) {
            box.Add(p);
            ++inFront;
        }
        behindCamera = behindCamera || wasBehind;
    }
    if (inFront == 0) return;
    // Wholly off screen, or scaled to a speck while it pops in or out: nothing a player sees.
    if (!behindCamera && (box.max.x < 0 || box.max.y < 0 || box.min.x > screen.x || box.min.y > screen.y))
        return;
    if (!behindCamera && (box.max.x - box.min.x < 0.5f || box.max.y - box.min.y < 0.5f)) return;

    const Vec3 middle = toWorld(local.At({0.5f, 0.5f}));
    const Vec3 up = Vec3(model[1]) * (text.characterSize * 0.5f);
    const float size = glm::length(toPixel(middle + up) - toPixel(middle - up));
    AuditedText a = Entry(text.text, true, box, size);
    a.clipped = behindCamera || OutsideScreen(box, screen);

    const Vec3 eye = list_.cameraPosition;
    const WorldLook& look = list_.lighting.environment;
    int covered = 0;
    float worst = 21;
    for (size_t i = 0; i < kSamples.size(); ++i) {
        const Vec3 point = toWorld(local.At(kSamples[i]));
        const float distance = glm::length(point - eye);
        if (distance < 1e-4f) continue;
        const Vec3 dir = (point - eye) / distance;
        // The scenery in front covers a point unless the text is drawn over it.
        const auto front = CastAgainstMeshes(*auditScene_, meshes_, eye, dir, distance * 0.995f,
                                             list_.lighting.sunDirection, list_.lighting.sunColor, look);
        if (front && !text.overScenery) {
            if (i == 0) covered += 2;
            ++covered;
        }
        // Behind: the world past the point, then every picture between it and the point.
        const auto beyond = CastAgainstMeshes(*auditScene_, meshes_, point + dir * 0.01f, dir, 1000,
                                              list_.lighting.sunDirection, list_.lighting.sunColor, look);
        const float far = beyond ? distance + 0.01f + beyond->distance : INFINITY;
        Color behind = beyond ? beyond->color : BackgroundAlong(point, dir, look);
        struct Layer {
            float at;
            Color color;
        };
        std::array<Layer, 8> layers{};
        size_t count = 0;
        for (const SpriteRenderer* s : auditScene_->All<SpriteRenderer>()) {
            if (count == layers.size()) break;
            if (!s->enabled || s->color.a <= 0 || !s->Object().ActiveInHierarchy()) continue;
            const Transform& t = s->GetTransform();
            const Mat4 m = s->faceCamera
                               ? glm::translate(Mat4(1), t.Position()) * glm::mat4_cast(cameraRotation) *
                                     glm::scale(Mat4(1), t.LossyScale())
                               : t.LocalToWorld();
            const Vec3 o = Vec3(m[3]), ax = Vec3(m[0]), ay = Vec3(m[1]);
            const Vec3 n = glm::cross(ax, ay);
            const float facing = glm::dot(dir, n);
            if (std::abs(facing) < 1e-8f) continue;
            const float at = glm::dot(o - eye, n) / facing;
            // A plate sits a little behind its letters; one well in front is not behind them.
            if (at < distance - 0.05f || at > far) continue;
            const Vec3 q = eye + dir * at - o;
            const Vec2 p{glm::dot(q, ax) / glm::dot(ax, ax), glm::dot(q, ay) / glm::dot(ay, ay)};
            const Vec2 lo = -s->pivot * s->size, hi = (Vec2{1, 1} - s->pivot) * s->size;
            if (p.x < lo.x || p.y < lo.y || p.x > hi.x || p.y > hi.y) continue;
            const SpriteRegion& r = atlas_.Region(s->sprite);
            const Vec2 f = (p - lo) / (hi - lo);
            const Color texel = Texel(atlas_, {r.uvMin.x + f.x * (r.uvMax.x - r.uvMin.x),
                                               r.uvMax.y - f.y * (r.uvMax.y - r.uvMin.y)});
            layers[count++] = {at, texel * s->color};
        }
        // Farthest first. At most eight: a plain insertion (gcc's -O3 misreads std::sort's bounds here).
        for (size_t i = 1; i < count; ++i)
            for (size_t j = i; j > 0 && layers[j - 1].at < layers[j].at; --j)
                std::swap(layers[j - 1], layers[j]);
        for (size_t k = 0; k < count; ++k)
            behind = Over(layers[k].color, behind);
        worst = std::min(worst, Contrast(text.color, text.outline, behind));
    }
    a.hidden = covered >= 2;
    a.contrast = Rounded(worst);
    audit->texts.push_back(std::move(a));
}

void Renderer::AuditScreenText(size_t element, const std::vector<GlyphQuad>& glyphs, const Mat4& model,
                               const UIButton* pressed) {
    const UIElement& self = ui_[element];
    const UIText& text = *self.text;
    const Box local = GlyphBox(glyphs, InkMargin(text.fontSize));
    if (local.Empty()) return;
    firstScreenText_ = std::min(firstScreenText_, audit->texts.size());
    const Vec2 screen{static_cast<float>(list_.width), static_cast<float>(list_.height)};
    auto toPixel = [&](Vec2 p) { return Vec2(model * Vec4(p.x, p.y, 0, 1)); };
    Box box;
    for (Vec2 corner : Corners(local))
        box.Add(toPixel(corner));
    if (box.max.x - box.min.x < 0.5f || box.max.y - box.min.y < 0.5f) return;
    AuditedText a = Entry(text.text, false, box, text.fontSize * glm::length(Vec2(model[1])));
    a.clipped = OutsideScreen(box, screen);

    // The plate it stands on: the nearest image on its own object or above it.
    for (const Transform* t = &self.object->transform; t && !a.clipped; t = t->Parent()) {
        const UIImage* plate = t->Object().GetComponent<UIImage>();
        if (!plate || !plate->enabled || plate->color.a <= 0) continue;
        UIRect rect = ScreenRect(t->Object(), plate->size, screen);
        const float reachX = glm::length(rect.axisX), reachY = glm::length(rect.axisY);
        if (reachX < 1 || reachY < 1) break;
        // The plate's edge with a little slack for antialiasing.
        rect.axisX *= (reachX + kEdgeSlack) / reachX;
        rect.axisY *= (reachY + kEdgeSlack) / reachY;
        for (Vec2 c : {box.min, box.max, Vec2{box.min.x, box.max.y}, Vec2{box.max.x, box.min.y}})
            if (!rect.Contains(c)) a.clipped = true;
        break;
    }

    const Mat4 inverseViewProjection = glm::inverse(list_.projection * list_.view);
    int hiddenPoints = 0, veiledPoints = 0;
    float worst = 21;
    for (size_t i = 0; i < kSamples.size(); ++i) {
        const Vec2 p = toPixel(local.At(kSamples[i]));
        Color behind = list_.lighting.environment.skyHorizon;
        if (list_.hasCamera) {
            const Vec2 ndc = p / screen * 2.0f - 1.0f;
            const Vec4 nearPoint = inverseViewProjection * Vec4(ndc, -1, 1);
            const Vec4 farPoint = inverseViewProjection * Vec4(ndc, 1, 1);
            const Vec3 eye = Vec3(nearPoint) / nearPoint.w;
            behind = WorldBehind(eye, glm::normalize(Vec3(farPoint) / farPoint.w - eye), 0);
        }
        for (size_t k = 0; k < element; ++k) {
            const UIElement& e = ui_[k];
            if (!e.image || e.image->color.a <= 0) continue;
            const Color c = ImageAt(atlas_, *e.image, DrawnColor(e, pressed),
                                    ScreenRect(*e.object, e.image->size, screen), p);
            if (c.a > 0) behind = Over(c, behind);
        }
        worst = std::min(worst, Contrast(text.color, text.outline, behind));
        // Drawn after it and over it.
        const Cover cover = CoverAt(element + 1, ui_.size(), p, screen, pressed);
        hiddenPoints += cover == Cover::Hidden;
        veiledPoints += cover == Cover::Veiled;
    }
    a.hidden = hiddenPoints >= 2;
    a.veiled = !a.hidden && veiledPoints >= 3;
    a.contrast = Rounded(worst);
    audit->texts.push_back(std::move(a));
}
} // namespace isle

namespace isle {
Renderer::Cover Renderer::CoverAt(size_t from, size_t to, Vec2 p, Vec2 screen,
                                  const UIButton* pressed) const {
    for (size_t k = from; k < to; ++k) {
        const UIElement& e = ui_[k];
        if (!e.image || e.image->color.a <= 0) continue;
        const UIRect rect = ScreenRect(*e.object, e.image->size, screen);
        const Color c = ImageAt(atlas_, *e.image, DrawnColor(e, pressed), rect, p);
        if (c.a >= 0.9f) return Cover::Hidden;
        // A curtain over the whole screen dims the game behind a panel on purpose.
        if (c.a >= 0.2f && rect.Contains({1, 1}) && rect.Contains(screen - 1.0f)) return Cover::Veiled;
    }
    return Cover::None;
}

void Renderer::AuditScreenOverWorld(const UIButton* pressed) {
    const Vec2 screen{static_cast<float>(list_.width), static_cast<float>(list_.height)};
    const size_t worldTexts = std::min(firstScreenText_, audit->texts.size());
    for (size_t i = 0; i < worldTexts; ++i) {
        AuditedText& a = audit->texts[i];
        int hiddenPoints = 0, veiledPoints = 0; // under an opaque picture, under a curtain
        for (Vec2 f : kSamples) {
            const Vec2 p{a.x + a.w * f.x, a.y + a.h * f.y};
            const Cover cover = CoverAt(0, ui_.size(), p, screen, pressed);
            hiddenPoints += cover == Cover::Hidden;
            veiledPoints += cover == Cover::Veiled;
        }
        // The screen's panels and display draw over the world on purpose (signs step aside of
        // the display themselves): a world text under them is veiled, like one under a curtain.
        a.veiled = hiddenPoints >= 2 || veiledPoints >= 3;
        if (a.veiled) a.hidden = false;
    }
}
} // namespace isle
