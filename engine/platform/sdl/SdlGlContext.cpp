/*
 * Creates an SDL window together with its GL context and owns both. CreateWindow and CreateHidden
 * differ only in the title and the hidden flag they hand to Create, which tries each context
 * profile in turn and returns null with an error text when none works. Create leaves the new
 * context current on the calling thread. The other methods act on the window or on the current
 * context, so they rely on Create having succeeded.
 */
#include "engine/platform/sdl/SdlGlContext.h"

#include <SDL.h>

namespace engine {

std::unique_ptr<SdlGlContext> SdlGlContext::CreateWindow(const std::string& title, int width, int height,
                                                         std::string* error) {
  return Create(title, width, height, false, error);
}

std::unique_ptr<SdlGlContext> SdlGlContext::CreateHidden(int width, int height, std::string* error) {
  return Create("Snackora", width, height, true, error);
}

std::unique_ptr<SdlGlContext> SdlGlContext::Create(const std::string& title, int width, int height, bool hidden,
                                                   std::string* error) {
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = std::string("SDL video: ") + SDL_GetError();
    return nullptr;
  }
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  struct Attempt { int profile, major, minor; };
  const Attempt attempts[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3}, {SDL_GL_CONTEXT_PROFILE_ES, 3, 0}};
  std::unique_ptr<SdlGlContext> c(new SdlGlContext());
  // SDL takes the pixel format from these attributes when it creates the window, so they are set
  // first, and each attempt needs a new window. The reset stops multisampling settings of a failed
  // attempt from leaking into the next.
  for (const Attempt& a : attempts) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    // Multisampling only when asked (SNACKORA_MSAA=4): on the software rasteriser it costs more
    // than half the frame.
    const char* msaa = SDL_getenv("SNACKORA_MSAA");
    // Text that is not a number reads as 0, and both 0 and 1 leave multisampling off.
    int samples = msaa ? SDL_atoi(msaa) : 0;
    if (!hidden && samples > 1) {
      SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
      SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    }
    c->_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!c->_window && !hidden) {
      // No multisampled visual: try again without it.
      SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
      SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
      c->_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    }
    if (!c->_window) continue;
    c->_context = SDL_GL_CreateContext(c->_window);
    if (c->_context) break;
    // A window without a context is no use to the next profile; clearing the pointer also keeps
    // the destructor from destroying it twice.
    SDL_DestroyWindow(c->_window);
    c->_window = nullptr;
  }
  if (!c->_context) {
    if (error) *error = std::string("SDL OpenGL context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(c->_window, c->_context);
  return c;
}

SdlGlContext::~SdlGlContext() {
  // The context goes before the window it was created for.
  if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
  if (_window) SDL_DestroyWindow(_window);
}

void SdlGlContext::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(_window, &width, &height); }

void SdlGlContext::Swap() { SDL_GL_SwapWindow(_window); }

bool SdlGlContext::SetVsync(bool on) {
  if (!on) return SDL_GL_SetSwapInterval(0) == 0;
  // An interval of -1 asks for adaptive vsync, which drivers may refuse; plain vsync is then
  // tried, and false means both failed.
  return SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
}

void SdlGlContext::ToggleFullscreen() {
  _fullscreen = !_fullscreen;
  // The desktop variant covers the screen at its current resolution instead of switching the video
  // mode.
  SDL_SetWindowFullscreen(_window, _fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

}  // namespace engine
