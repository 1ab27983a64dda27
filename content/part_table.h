#pragma once
#include <span>

#include "platform/core/math.h"

namespace isle {
class Scene;
class SceneObject;
class Transform;
} // namespace isle

namespace isle::content {
// One visible part as a line of a table (what AddPart takes): a model drawn as numbers costs
// the browser a fraction of the same parts added call by call.
struct PartRow {
    const char* name;
    const char* mesh;
    Vec3 position;
    Vec3 scale;
    Color color;
    Vec3 eulerDegrees{0, 0, 0};
    bool castsShadow = true;
    Color emission{0, 0, 0, 1}; // the glow of its own, none by default
};

// Adds the rows' parts under parent, in order; returns the last.
SceneObject* AddParts(Scene& scene, Transform* parent, std::span<const PartRow> rows);
} // namespace isle::content
