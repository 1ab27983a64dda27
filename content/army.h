#pragma once
#include "content/art/models.h"
#include "game/core/resource_type.h"
#include "platform/core/math.h"

namespace isle {
class ArmyController;
class Healthbar;
class Scene;
class SceneObject;
class Transform;
} // namespace isle

namespace isle::content {
// Our side's colours: teal warriors with steel helmets, green archers with hoods, blue
// bars. The wave's enemies wear their own colours and red-orange bars under a pointed
// marker, so the two sides differ by shape and by hue, not by red against green alone.
CharacterLook WarriorLook();
CharacterLook ArcherLook();
inline constexpr Color kOurBarFill{0.25f, 0.62f, 1.0f, 1};
inline constexpr Color kEnemyBarFill{0.96f, 0.40f, 0.12f, 1};

// The pooled arrow that archers and towers shoot.
SceneObject* BuildArrowTemplate(Scene& scene);
// A bar floating `height` above its owner's origin, `width` wide, filled with `fill`; theirs
// carries a marker pointing down at its owner.
Healthbar* AddHealthbar(Scene& scene, Transform* owner, float height, float width, const Color& fill,
                        bool theirs = false);
// A fighter template: a figure with a Soldier, its navigation agent, animator, body
// collider (tagged "Enemy" for enemies), hit spark and bar. A Warrior carries a sword and
// a shield, any other type a bow and a quiver and shoots `arrow`.
SceneObject* BuildSoldierTemplate(Scene& scene, const char* name, ResourceType type, bool isEnemy,
                                  const CharacterLook& look, Color barFill, const SceneObject* arrow);
// The army registry of the island with both templates and the idle places of the
// starting island (clear of the +z front where the enemies land).
ArmyController& BuildArmy(Scene& scene, const SceneObject* arrow);
} // namespace isle::content
