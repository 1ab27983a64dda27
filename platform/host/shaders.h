#pragma once

namespace isle::shaders {
// GLSL ES 3.00: the same sources run under OpenGL ES 3 natively and WebGL2 in the browser.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kWaterVertex;
extern const char* const kWaterFragment;
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;
} // namespace isle::shaders
