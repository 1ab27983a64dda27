#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace isle {
// A flat picture standing in the world (icons on signs, health bars).
class SpriteRenderer : public ComponentOf<SpriteRenderer> {
public:
    std::string sprite;
    Color color{1, 1, 1, 1};
    Vec2 size{1, 1}; // world units
};
} // namespace isle
