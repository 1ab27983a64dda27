#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace isle {
// The sun: it shines along its object's forward axis and casts the shadows.
class DirectionalLight : public ComponentOf<DirectionalLight> {
public:
    Color color{1.0f, 0.95f, 0.86f, 1};
    float intensity = 0.8f;
};

// The look of the world around the island: ambient light, sky, sea and where shadows fall.
struct WorldLook {
    Color skyAmbient{0.44f, 0.50f, 0.60f, 1};
    Color groundAmbient{0.26f, 0.24f, 0.22f, 1};
    Color skyZenith{0.36f, 0.62f, 0.92f, 1};
    Color skyHorizon{0.80f, 0.90f, 0.97f, 1};
    bool water = true;
    float waterLevel = -1.6f;
    Color waterDeep{0.04f, 0.36f, 0.58f, 1};
    Color waterShallow{0.16f, 0.68f, 0.76f, 1};
    float waveHeight = 0.16f;
    // The sea turns shallow within this distance of the shadow centre.
    float shallowRadius = 24;
    float fogStart = 80, fogEnd = 260;
    // The shadows cover a square of this half-size around the centre.
    Vec3 shadowCentre{0, 0, 0};
    float shadowRadius = 40;
};

// Sets the world's look; the renderer takes the first active one, or the defaults.
class Environment : public ComponentOf<Environment> {
public:
    WorldLook look;
};
} // namespace isle
