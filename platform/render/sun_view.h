#pragma once
// The sun's view for the shadow map. It looks along the sun at the environment's shadow
// centre and covers no more than the environment's shadowed square; within it, only the
// part where the camera sees something that takes a shadow, so the map's texels are spent
// on the screen. The covered size grows and shrinks in steps and its corner sits on whole
// texels, so shadows keep still while the camera moves or shakes.
#include "platform/core/math.h"
#include "platform/render/light.h"

namespace isle {
// From behind the shadow centre, looking along the sun.
Mat4 SunView(Vec3 sunDirection, const WorldLook& env);

// The rectangle across the sun's view (x and y of SunView space) holding every point the
// camera sees between the heights low and high; false when it sees nothing there.
bool SeenFromSun(const Mat4& sunView, const Mat4& cameraViewProjection, float low, float high, Vec2& lo,
                 Vec2& hi);

// The projection covering lo..hi of the sun's view within the shadowed square, for a map of
// mapSize texels across. lo > hi: the whole square.
Mat4 SunProjection(const WorldLook& env, Vec2 lo, Vec2 hi, int mapSize);
} // namespace isle
