/*
 * Shows a floating gain sign: it sets the icon and the "+n" text, then moves the sign to its start
 * point and animates it. The icon is left as it was when the type has no entry in the collection.
 */
#include "game/resources/resource_counter.h"

#include "game/motion/vesk_library.h"
#include "platform/core/engine.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text3d.h"

namespace isle {
void ResourceCounter::RemapReferences(const CloneMap& map) {
    map.Remap(_counterText);
    map.Remap(_resourceIcon);
}

void ResourceCounter::ShowResourcePanel(ResourceType _type, Vec3 startPosition, int count) {
    const auto index = static_cast<size_t>(Index(_type));
    if (_resourceIcon && index < _resourcesCollection.size())
        _resourceIcon->sprite = _resourcesCollection[index];
    if (_counterText) _counterText->text = "+" + std::to_string(count);

    Transform& t = GetTransform();
    t.SetPosition(startPosition);
    t.SetLocalScale(Vec3(0));
    StartRoutine(VeskLibrary::LocalScaleWithDelay(0, &t, Vec3(1), 0.3f));
    StartRoutine(VeskLibrary::LocalLinearMovement(&t, t.LocalPosition() + Vec3(0, 3, 0), 1.0f));
    StartRoutine(VeskLibrary::LocalScaleWithDelay(0.7f, &t, Vec3(0), 0.3f));
    // The sign grows until 0.3 s, rises for 1.0 s and shrinks from 0.7 to 1.0 s, so the return at
    // 1.1 s comes after the last animation has ended.
    GetEngine().GetPool().ReturnAfter(&Object(), 1.1f);
}
} // namespace isle
