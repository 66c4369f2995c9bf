// The OpenGL entry points: GL 3.3 core names straight from the system library (GLVND's
// libOpenGL exports every core function, so no loader is needed); OpenGL ES 3.0 in the browser.
#pragma once

#ifdef __EMSCRIPTEN__
// The browser build: OpenGL ES 3.0 on a WebGL 2 context (the renderer's shaders build for both).
#include <GLES3/gl3.h>
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
#endif
