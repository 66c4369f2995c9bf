// SdlGlContext: an SDL2 window with an OpenGL 3.3 core context (OpenGL ES 3.0 as a fallback),
// current on the calling thread while it lives. The desktop run shows it; the screenshot run
// uses a hidden one when EGL cannot make a context. Main thread only.
#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

class SdlGlContext {
 public:
  /// A visible, resizable, high-DPI aware window.
  static std::unique_ptr<SdlGlContext> CreateWindow(const std::string& title, int width, int height, std::string* error);
  /// A hidden window (for off-screen rendering into framebuffer objects).
  static std::unique_ptr<SdlGlContext> CreateHidden(int width, int height, std::string* error);
  ~SdlGlContext();
  SdlGlContext(const SdlGlContext&) = delete;
  SdlGlContext& operator=(const SdlGlContext&) = delete;

  SDL_Window* window() const { return _window; }
  /// Drawable size in pixels (larger than the window size on high-DPI screens).
  void DrawableSize(int& width, int& height) const;
  void Swap();
  /// 1 vsync, 0 none; adaptive vsync is tried first for 1.
  bool SetVsync(bool on);
  void ToggleFullscreen();

 private:
  static std::unique_ptr<SdlGlContext> Create(const std::string& title, int width, int height, bool hidden,
                                              std::string* error);
  SdlGlContext() = default;
  SDL_Window* _window = nullptr;
  void* _context = nullptr;
  bool _fullscreen = false;
};

}  // namespace engine
