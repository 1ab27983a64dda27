/*
 * Holds the GLSL sources for five programs, each a vertex and fragment pair: lit meshes, their
 * shadow depth, the sky, the water and textured quads. The shadow program writes depth from the
 * light's view, and the mesh program compares against such a map to darken what the sun cannot
 * reach. Meshes and water fade into the fog by the same formula. The attribute locations and
 * uniform names are a contract with the code that sets them, so change both sides together. Each
 * string starts with its version line right after the parenthesis, because GLSL ES accepts nothing
 * before it.
 */
#include "platform/host/shaders.h"

namespace isle::shaders {
// The model matrix arrives per instance as four columns in locations 3 to 6. Normals use the
// inverse transpose, so they stay perpendicular to the surface under uneven scaling; the fragment
// shader normalizes them again. vShadow moves light clip space from -1..1 to the 0..1 of a texture
// lookup, depth included.
const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aTint;
layout(location = 8) in vec4 aEmission;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vNormal;
out vec4 vColor;
out vec3 vEmission;
out vec3 vWorld;
out vec3 vShadow;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vNormal = transpose(inverse(mat3(model))) * aNormal;
    vColor = aColor * aTint;
    vEmission = aEmission.rgb;
    vWorld = world.xyz;
    vec4 light = uLightViewProjection * world;
    vShadow = light.xyz / light.w * 0.5 + 0.5;
    gl_Position = uViewProjection * world;
}
)";

// SeeThrough gives each pixel of a 2 by 2 block its own threshold: 0.125, 0.625, 0.875 or 0.375.
// On the sight line open * 0.8 is 0.8, so three pixels of four are dropped and one keeps the crown
// readable. Sunlit averages four depth comparisons 0.75 texel off centre, with a bias growing from
// 0.0008 to 0.0033 at grazing light to stop surfaces shadowing themselves. Points outside the map
// count as lit. Fog runs from uFog.x to uFog.y, which must differ: with 50 and 150, a distance of
// 100 is half fog.
const char* const kMeshFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform int uShadows;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFog;
in vec3 vNormal;
in vec4 vColor;
in vec3 vEmission;
in vec3 vWorld;
in vec3 vShadow;
uniform vec4 uFocus; // xyz: the point to keep in sight; w: the radius around the sight line
uniform float uFocusClearAbove;
out vec4 outColor;

// Between the camera and the focus, high things thin out in a fine pattern, densest on the
// line of sight, so the character shows through a tree crown and the crown still reads.
void SeeThrough() {
    if (uFocus.w <= 0.0 || vWorld.y < uFocusClearAbove) return;
    vec3 toFocus = uFocus.xyz - uCameraPosition;
    float reach = length(toFocus);
    vec3 dir = toFocus / max(reach, 1e-4);
    vec3 rel = vWorld - uCameraPosition;
    float along = dot(rel, dir);
    if (along > reach - 0.8) return;
    float off = length(rel - dir * along);
    float open = 1.0 - smoothstep(uFocus.w * 0.55, uFocus.w, off);
    vec2 c = mod(floor(gl_FragCoord.xy), 2.0);
    float threshold = mod(c.x * 2.0 + c.y * 3.0, 4.0) * 0.25 + 0.125;
    if (open * 0.8 > threshold) discard;
}

float Sunlit(float facing) {
    if (uShadows == 0 || facing <= 0.0) return 1.0;
    if (any(lessThan(vShadow, vec3(0.0))) || any(greaterThan(vShadow, vec3(1.0)))) return 1.0;
    float bias = 0.0008 + 0.0025 * (1.0 - facing);
    float lit = 0.0;
    for (int i = 0; i < 4; ++i) {
        vec2 offset = vec2(float(i & 1) - 0.5, float(i >> 1) - 0.5) * 1.5 * uShadowTexel;
        lit += texture(uShadowMap, vec3(vShadow.xy + offset, vShadow.z - bias));
    }
    return lit * 0.25;
}

void main() {
    SeeThrough();
    vec3 n = normalize(vNormal);
    float facing = dot(n, -uSunDirection);
    float sun = max(facing, 0.0) * Sunlit(facing);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec3 color = vColor.rgb * (ambient + uSunColor * sun) + vEmission;
    float fog = clamp((length(vWorld - uCameraPosition) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
    outColor = vec4(mix(color, uFogColor, fog), 1.0);
}
)";

// Keeps the mesh shader's locations for position and model columns, so the same vertex layout can
// feed both. The light matrix must be the one the mesh pass uses, or shadows drift off their
// casters.
const char* const kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

// Empty because the depth is written without it, yet an ES 3 program still needs a fragment stage.
const char* const kShadowFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// One oversized triangle covers the whole screen, its corners reaching out to 3 where the screen
// ends at 1. It reads no attributes, just vertex numbers 0 to 2. With z equal to w the depth comes
// out as 1.0, the far plane.
const char* const kSkyVertex = R"(#version 300 es
const vec2 kCorners[3] = vec2[3](vec2(-1.0, -1.0), vec2(3.0, -1.0), vec2(-1.0, 3.0));
out vec2 vNdc;
void main() {
    vNdc = kCorners[gl_VertexID];
    gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

// Unprojects the pixel at the near and far planes; the difference is the view ray. Rays below the
// horizon keep the plain horizon colour. The power of 64 keeps the sun's glow tight: 10 degrees
// away it is down to about 0.37 of its peak.
const char* const kSkyFragment = R"(#version 300 es
precision highp float;
uniform mat4 uInverseViewProjection;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uSunDirection;
in vec2 vNdc;
out vec4 outColor;
void main() {
    vec4 a = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    float up = clamp(dir.y, 0.0, 1.0);
    vec3 color = mix(uHorizon, uZenith, pow(up, 0.6));
    float sun = max(dot(dir, -uSunDirection), 0.0);
    color += vec3(1.0, 0.9, 0.7) * pow(sun, 64.0) * 0.6;
    outColor = vec4(color, 1.0);
}
)";

// The grid moves with uCentre, but the wave is computed from world position, so the swell does not
// slide along with it. The four amplitudes add up to 1.37, so the surface stays within 1.37 times
// uWaveHeight of uLevel.
const char* const kWaterVertex = R"(#version 300 es
layout(location = 0) in vec2 aGrid;
uniform mat4 uViewProjection;
uniform vec3 uCentre;
uniform float uLevel;
uniform float uWaveHeight;
uniform float uTime;
out vec3 vWorld;
float Wave(vec2 p, float t) {
    return sin(p.x * 0.35 + t * 1.3) * 0.55 + sin(p.y * 0.42 - t * 1.05) * 0.45 +
           sin((p.x + p.y) * 0.9 + t * 2.1) * 0.25 + sin((p.x - p.y) * 1.7 - t * 2.7) * 0.12;
}
void main() {
    vec2 p = uCentre.xz + aGrid;
    vec3 world = vec3(p.x, uLevel + Wave(p, uTime) * uWaveHeight, p.y);
    vWorld = world;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The sign of the derivative normal depends on screen orientation, so it is flipped to point up.
// With a shallow radius of 10 the shallow tint is full up to 6 from the centre and gone at 16.
const char* const kWaterFragment = R"(#version 300 es
precision highp float;
uniform vec3 uCentre;
uniform vec3 uCameraPosition;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uDeep;
uniform vec3 uShallow;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform float uShallowRadius;
in vec3 vWorld;
out vec4 outColor;
void main() {
    // Faceted like everything else: one normal per little triangle of the swell.
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    if (n.y < 0.0) n = -n;
    // Low swells, but facets that catch the light as if they were steeper.
    n = normalize(vec3(n.x * 3.0, n.y, n.z * 3.0));
    vec3 view = normalize(uCameraPosition - vWorld);
    float near = 1.0 - smoothstep(uShallowRadius * 0.6, uShallowRadius * 1.6, length(vWorld.xz - uCentre.xz));
    vec3 base = mix(uDeep, uShallow, near * 0.8);
    float light = 0.62 + 0.45 * max(dot(n, -uSunDirection), 0.0);
    vec3 halfway = normalize(view - uSunDirection);
    float glint = pow(max(dot(n, halfway), 0.0), 80.0);
    float fresnel = pow(1.0 - max(dot(n, view), 0.0), 4.0);
    vec3 color = base * light + uSunColor * glint * 0.5 + vec3(0.85, 0.93, 1.0) * fresnel * 0.25;
    float fog = clamp((length(vWorld - uCameraPosition) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
    outColor = vec4(mix(color, uFogColor, fog), 1.0);
}
)";

// vField is interpolated like the rest, so all corners of a quad need the same value for a steady
// threshold.
const char* const kQuadVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aField;
uniform mat4 uMatrix;
out vec2 vUV;
out vec4 vColor;
out float vField;
void main() {
    vUV = aUV;
    vColor = aColor;
    vField = aField;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// A positive vField is the distance value where a letter's edge lies: at 0.5 with an edge of 0.1,
// alpha 0.4 gives nothing, 0.5 half and 0.6 full cover. The 0.01 floor keeps smoothstep's two
// limits apart, as equal ones are undefined. Cover scales all four channels, which suits
// premultiplied colour.
const char* const kQuadFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uAtlas;
in vec2 vUV;
in vec4 vColor;
in float vField;
out vec4 outColor;
void main() {
    vec4 texel = texture(uAtlas, vUV);
    if (vField > 0.0) {
        // Letters: the alpha is a distance to the edge; smooth it over about one pixel.
        float edge = max(fwidth(texel.a) * 0.7, 0.01);
        outColor = vColor * smoothstep(vField - edge, vField + edge, texel.a);
    } else {
        outColor = vColor * texel;
    }
}
)";
} // namespace isle::shaders
