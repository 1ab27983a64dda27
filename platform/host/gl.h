#pragma once
// OpenGL ES 3 natively, WebGL2 in the browser: the same header and the same calls.
#include <GLES3/gl3.h>
