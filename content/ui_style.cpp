/*
 * Paints the two nine-piece pictures, plate and board, and builds the widgets that wear them.
 * RegisterStyleSprites hands the painters to the atlas under the names that AddPlate and AddBoard
 * later put on their images. AddPlate is the base: AddBoard makes a plate and swaps its picture,
 * and AddButton makes one and adds the tap, the squeeze and a label from AddText. SizeOf turns a
 * role into the font size, so callers give no numbers of their own.
 */
#include "content/ui_style.h"

#include "platform/core/scene.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/sprite_painter.h"
#include "platform/ui/press_squeeze.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace isle::content::style {
namespace {
// The plate's picture: a soft shadow under a dark rim around the white face. The border
// third of the picture holds the whole corner, so nine-piece drawing keeps it round.
constexpr int kPlatePixels = 96;

// Painted back to front: the shadow sits lowest and peeks out below, then the rim from 3 to 91
// across, then the face from 7 to 87, which leaves 4 pixels of rim at each side. The face is pure
// white so that the image's colour decides what it looks like.
void PaintPlate(SpritePainter& p) {
    const float s = kPlatePixels;
    p.RoundedRect({5, 9}, {s - 3, s - 1}, 24, {0, 0, 0, 0.28f});
    p.RoundedRect({3, 3}, {s - 5, s - 7}, 22, {0.10f, 0.07f, 0.05f, 1});
    p.RoundedRect({7, 7}, {s - 9, s - 11}, 18, {1, 1, 1, 1});
}

// A board behind a panel of buttons: the same shape, dark, its colour its own, so a fade
// by alpha over white shows it as painted.
void PaintBoard(SpritePainter& p) {
    const float s = kPlatePixels;
    p.RoundedRect({5, 9}, {s - 3, s - 1}, 24, {0, 0, 0, 0.25f});
    p.RoundedRect({3, 3}, {s - 5, s - 7}, 22, {0.96f, 0.86f, 0.62f, 1});
    p.RoundedRect({6, 6}, {s - 8, s - 10}, 19, kBoard);
}
} // namespace

void RegisterStyleSprites(SpriteAtlas& atlas) {
    // Both pictures share one pixel size and nearly the same corners, which is what lets AddBoard
    // change the sprite and keep the plate's border.
    const struct {
        const char* name;
        void (*paint)(SpritePainter&);
    } pictures[] = {{kPlateSprite, PaintPlate}, {kBoardSprite, PaintBoard}};
    for (const auto& picture : pictures)
        atlas.AddPainted(picture.name, kPlatePixels, kPlatePixels, picture.paint);
}

float SizeOf(Role role) {
    switch (role) {
    case Role::Title:
        return kTitleSize;
    case Role::Number:
        return kNumberSize;
    case Role::Banner:
        return kBannerSize;
    // Label leaves the switch for the return below, which also gives any value outside the enum a
    // usable size.
    case Role::Label:
        break;
    }
    return kLabelSize;
}

UIImage* AddPlate(Scene& scene, Transform& parent, const char* name, const Vec3& at, const Vec2& size,
                  const Color& fill) {
    SceneObject* o = scene.CreateObject(name, &parent);
    o->transform.SetLocalPosition(at);
    auto* plate = o->AddComponent<UIImage>();
    plate->sprite = kPlateSprite;
    plate->size = size;
    plate->color = fill;
    plate->border = kPlateBorder;
    // Off by default, so plain plates stay out of hit tests; AddButton turns it back on for its
    // own plate.
    plate->raycastTarget = false;
    return plate;
}

UIImage* AddBoard(Scene& scene, Transform& parent, const char* name, const Vec3& at, const Vec2& size) {
    UIImage* board = AddPlate(scene, parent, name, at, size, {1, 1, 1, 1});
    board->sprite = kBoardSprite;
    return board;
}

UIText* AddText(Scene& scene, Transform& parent, const char* name, const Vec3& at, Role role,
                const Color& color, std::string_view words, const Vec2& box) {
    SceneObject* o = scene.CreateObject(name, &parent);
    o->transform.SetLocalPosition(at);
    auto* text = o->AddComponent<UIText>();
    text->text = words;
    text->fontSize = SizeOf(role);
    text->color = color;
    // Only the width is tested: a box with a positive width is taken whole, height included. The
    // default {0, 0} gives 640 by 1.4 times the font size, so a Title of 60 gets 84.
    text->size = box.x > 0 ? box : Vec2{640, text->fontSize * 1.4f};
    text->outline = kTextOutline;
    return text;
}

Button AddButton(Scene& scene, Transform& parent, const char* name, const Vec3& at, const Vec2& size,
                 std::string_view words, const Color& fill, std::function<void()> onClick, Role role) {
    UIImage* plate = AddPlate(scene, parent, name, at, size, fill);
    plate->raycastTarget = true;
    auto* button = plate->Object().AddComponent<UIButton>();
    button->size = size;
    // An empty function is accepted here; the wave panels pass one and bind the click to a method
    // afterwards.
    button->onClick = std::move(onClick);
    plate->Object().AddComponent<PressSqueeze>();
    // The label is the plate's child, so it follows the plate. It is raised by 3 because the face
    // sits above the picture's centre (rows 7 to 85 of 96 have their middle at 46, not 48), the
    // shadow taking the space below.
    UIText* label = AddText(scene, plate->GetTransform(), "Label", {0, 3, 0}, role, {1, 1, 1, 1}, words,
                            {size.x - 16, size.y});
    return {button, plate, label};
}
} // namespace isle::content::style
