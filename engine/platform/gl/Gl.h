// The OpenGL entry points: GL 3.3 core names straight from the system library (GLVND's
// libOpenGL exports every core function, so no loader is needed).
#pragma once

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
