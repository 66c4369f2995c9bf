/*
 * Creates and destroys OpenGL or OpenGL ES contexts that have no surface. Both public factories go
 * through Create, which takes the process-wide display from TheDisplay, picks an API and a config,
 * and makes the new context current before handing it out. A failing step returns null and puts a
 * short reason in the caller's string, if there is one.
 */
#include "engine/platform/gl/GlContext.h"

#include "engine/platform/gl/Gl.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

namespace engine::gl {

namespace {
// Matches whole names in a space-separated list. Looking for EGL_KHR_image in "EGL_KHR_image_base
// EGL_KHR_image", the first hit is followed by '_' and rejected, the second ends the list and
// counts. A null list, which EGL returns when a query is not supported, has no extensions.
bool HasExtension(const char* list, const char* name) {
  if (!list) return false;
  size_t n = std::strlen(name);
  for (const char* p = list; (p = std::strstr(p, name)); p += n)
    if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
  return false;
}

// The display is initialised once, by the first context, and stays initialised for the life of
// the process. Mesa unloads its driver when a display is terminated, and what the driver keeps for
// the whole process goes unfreed with it (a few hundred bytes at each termination, which
// LeakSanitizer reports at exit); a display kept open also spares each later context the driver's
// load. Each context is still destroyed with its GlContext.
struct ProcessDisplay {
  EGLDisplay display = EGL_NO_DISPLAY;
  const char* error = nullptr;
};

const ProcessDisplay& TheDisplay() {
  // The static is filled once, failures included: a later call gets the same error back without a
  // new attempt.
  static const ProcessDisplay shared = [] {
    ProcessDisplay d;
    const char* clientExt = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (HasExtension(clientExt, "EGL_MESA_platform_surfaceless")) {
      auto getPlatformDisplay =
          reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
      if (getPlatformDisplay) d.display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    }
    if (d.display == EGL_NO_DISPLAY) d.display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (d.display == EGL_NO_DISPLAY) {
      d.error = "no EGL display";
      return d;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(d.display, &major, &minor)) {
      // Clearing the display leaves Create one value to test, whichever step failed.
      d.display = EGL_NO_DISPLAY;
      d.error = "eglInitialize failed";
    }
    return d;
  }();
  return shared;
}
}  // namespace

std::unique_ptr<GlContext> GlContext::CreateOffscreen(std::string* error) { return Create(false, error); }
std::unique_ptr<GlContext> GlContext::CreateOffscreenGles(std::string* error) { return Create(true, error); }

std::unique_ptr<GlContext> GlContext::Create(bool gles, std::string* error) {
  auto fail = [&](const char* what) {
    if (error) *error = what;
    return std::unique_ptr<GlContext>();
  };
  const ProcessDisplay& shared = TheDisplay();
  if (shared.display == EGL_NO_DISPLAY) return fail(shared.error);
  EGLDisplay display = shared.display;
  // The bound API is per-thread state that eglCreateContext reads, so this has to come before the
  // context is made.
  if (!eglBindAPI(gles ? EGL_OPENGL_ES_API : EGL_OPENGL_API))
    return fail(gles ? "EGL has no OpenGL ES" : "EGL has no desktop OpenGL");
  // A surface type of 0 asks for no surface support. Left out, EGL would default to configs that
  // can draw to windows, which a surfaceless platform may not have.
  const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, gles ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT, EGL_SURFACE_TYPE, 0,
                                  EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  bool noConfig = HasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_no_config_context");
  // The call can succeed and still find nothing, hence the test of count.
  if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count == 0) {
    if (!noConfig) return fail("no EGL config for OpenGL");
    config = nullptr;  // EGL_NO_CONFIG_KHR
  }
  const EGLint glAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                              EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
  const EGLint esAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
  EGLContext ctx = eglCreateContext(display, config, EGL_NO_CONTEXT, gles ? esAttribs : glAttribs);
  if (ctx == EGL_NO_CONTEXT)
    return fail(gles ? "eglCreateContext (OpenGL ES 3.0) failed" : "eglCreateContext (OpenGL 3.3 core) failed");
  if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx)) {
    // No GlContext owns the handle yet, so it has to be destroyed by hand here.
    eglDestroyContext(display, ctx);
    return fail("eglMakeCurrent without a surface failed");
  }
  std::unique_ptr<GlContext> c(new GlContext());
  c->_display = display;
  c->_context = ctx;
  return c;
}

GlContext::~GlContext() {
  if (_display) {
    // A context that is still current is only marked for deletion, so it is released first.
    eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (_context) eglDestroyContext(_display, _context);
  }
}

bool GlContext::MakeCurrent() { return eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, _context) == EGL_TRUE; }

std::string GlContext::rendererName() const {
  // The string describes the context current on the calling thread and is null without one, which
  // becomes an empty name.
  const auto* s = glGetString(GL_RENDERER);
  return s ? reinterpret_cast<const char*>(s) : "";
}

}  // namespace engine::gl
