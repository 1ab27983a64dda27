/*
 * Builds the signs that show a resource's delivered and required amounts in the world.
 * BuildSignHolder makes the holder with its stack, BuildRequirementSign adds signs under that
 * stack, and KeepSignsClearOf registers a panel background. Stacks and backgrounds meet in one
 * board per scene, made by whichever call needs it first, so they may come in either order.
 */
#include "content/requirement_signs.h"

#include "game/island/requirement_sign_look.h"
#include "game/island/resource_requirement_panel.h"
#include "platform/core/scene.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text3d.h"

namespace isle::content {
namespace {
constexpr const char* kBoardName = "RequirementSignBoard";

// One board for the scene's sign stacks, made with the first of them.
RequirementSignBoard* Board(Scene& scene) {
    // The board is found by name on each call instead of being cached, so every scene gets its
    // own.
    SceneObject* board = scene.FindObject(kBoardName);
    if (!board) board = scene.CreateObject(kBoardName);
    auto* b = board->GetComponent<RequirementSignBoard>();
    return b ? b : board->AddComponent<RequirementSignBoard>();
}
} // namespace

SignHolder BuildSignHolder(Scene& scene, Transform* parent) {
    SceneObject* holder = scene.CreateObject("ResourcePanel", parent);
    SceneObject* stack = scene.CreateObject("Signs", &holder->transform);
    stack->AddComponent<RequirementSignLook>()->_board = Board(scene);
    return {holder, &stack->transform};
}

void KeepSignsClearOf(Scene& scene, const SpriteRenderer& panel) {
    // The board stores the sprite's address, and each call adds an entry: register a panel once
    // and keep its sprite alive while the board uses it.
    Board(scene)->Panels.push_back(&panel);
}

ResourceRequirementPanel* BuildRequirementSign(Scene& scene, Transform* stack) {
    SceneObject* sign = scene.CreateObject("RequirementPanel", stack);
    auto* panel = sign->AddComponent<ResourceRequirementPanel>();
    // Drawn first: a hair further from the camera than what stands on it.
    SceneObject* plate = scene.CreateObject("Plate", &sign->transform);
    // Centred at 0.4 and 2.8 wide, the plate runs from -1.0 to 1.8, which leaves 0.13 to the left
    // of the icon (-0.5 - 0.37 = -0.87).
    plate->transform.SetLocalPosition({0.4f, 0, 0.02f});
    panel->_plate = plate->AddComponent<SpriteRenderer>();
    panel->_plate->sprite = "panel";
    panel->_plate->size = {2.8f, 0.88f};
    // A sign reads over whatever stands between it and the camera: trees never cover it.
    panel->_plate->overScenery = true;
    SceneObject* icon = scene.CreateObject("Icon", &sign->transform);
    icon->transform.SetLocalPosition({-0.5f, 0, 0});
    panel->_resourceSprite = icon->AddComponent<SpriteRenderer>();
    panel->_resourceSprite->size = {0.74f, 0.74f};
    panel->_resourceSprite->overScenery = true;
    const auto text = [&](const char* name, float x, TextAlign align) {
        SceneObject* o = scene.CreateObject(name, &sign->transform);
        o->transform.SetLocalPosition({x, 0, -0.01f});
        auto* t = o->AddComponent<Text3D>();
        t->characterSize = 0.6f;
        t->align = align;
        t->overScenery = true;
        return t;
    };
    // The two texts meet at a fixed seam: this one ends at 0.55 and grows leftwards, the total
    // starts at 0.6 and grows rightwards, so longer numbers never push each other.
    panel->_currentCountText = text("CurrentCount", 0.55f, TextAlign::Right);
    panel->_totalCountText = text("TotalCount", 0.6f, TextAlign::Left);
    return panel;
}
} // namespace isle::content
