#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/math.h"

namespace isle {
class Scene;
class SpriteAtlas;
class Transform;
class UIButton;
class UIImage;
class UIText;
} // namespace isle

// One look for every panel and button, on screen and in the world: rounded plates with a
// dark outline and a soft shadow, a press that squeezes, and text sizes by role.
namespace isle::content::style {
// Screen text sizes by role, in reference units (a 720-wide screen's pixels).
constexpr float kTitleSize = 60;
constexpr float kLabelSize = 38;
constexpr float kNumberSize = 42;
// One or two words that carry a moment (a won war), read at a glance.
constexpr float kBannerSize = 84;
// Signs and buttons in the world, world units per line: read at least as tall as a label
// on screen from the play camera.
constexpr float kWorldTitleSize = 0.95f;
constexpr float kWorldLabelSize = 0.85f;
constexpr float kWorldNumberSize = 0.95f;

constexpr Color kInk{0.16f, 0.12f, 0.10f, 1};
constexpr Color kCream{0.99f, 0.94f, 0.80f, 1};
constexpr Color kCreamAll{0.82f, 0.95f, 0.72f, 1};
constexpr Color kBoard{0.20f, 0.14f, 0.10f, 0.96f};
constexpr Color kRow{0.36f, 0.25f, 0.15f, 1};
constexpr Color kGold{1, 0.86f, 0.35f, 1};
constexpr Color kTextOutline{0.08f, 0.05f, 0.02f, 1};
// What the player cannot pay yet: a grey plate with the missing amount in dark red.
constexpr Color kDimPlate{0.78f, 0.78f, 0.78f, 1};
constexpr Color kShortInk{0.62f, 0.04f, 0.04f, 1};
// Button colours, dark enough under white words.
constexpr Color kGo{0.13f, 0.50f, 0.20f, 1};
constexpr Color kWarm{0.72f, 0.36f, 0.05f, 1};
constexpr Color kStop{0.70f, 0.16f, 0.12f, 1};

// A white rounded plate with the outline and shadow baked in; tinted by its colour. Drawn
// in nine pieces on screen (kPlateBorder), stretched as one in the world.
inline constexpr const char* kPlateSprite = "ui.plate";
// The dark board behind a group of buttons, painted in its own colours (tint it white).
inline constexpr const char* kBoardSprite = "ui.board";
constexpr float kPlateBorder = 26;
void RegisterStyleSprites(SpriteAtlas& atlas);

enum class Role { Title, Label, Number, Banner };
float SizeOf(Role role);

UIImage* AddPlate(Scene& scene, Transform& parent, const char* name, const Vec3& at, const Vec2& size,
                  const Color& fill);
// The dark card a panel's rows and buttons stand on.
UIImage* AddBoard(Scene& scene, Transform& parent, const char* name, const Vec3& at, const Vec2& size);
// Light words with a dark rim, readable over plates, boards and the dimmed screen.
UIText* AddText(Scene& scene, Transform& parent, const char* name, const Vec3& at, Role role,
                const Color& color, std::string_view words = {}, const Vec2& box = {0, 0});
struct Button {
    UIButton* button;
    UIImage* plate;
    UIText* label;
};
// A plate that takes taps and squeezes while held.
Button AddButton(Scene& scene, Transform& parent, const char* name, const Vec3& at, const Vec2& size,
                 std::string_view words, const Color& fill, std::function<void()> onClick,
                 Role role = Role::Label);
} // namespace isle::content::style
