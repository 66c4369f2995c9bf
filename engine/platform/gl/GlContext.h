// GlContext: an OpenGL context without a window, for screenshots, rendering tests and the
// benchmark. Made with EGL on Mesa's surfaceless platform (no X server, no GPU needed: llvmpipe
// renders), falling back to EGL's default display. The context is current on the calling thread
// from creation to destruction. Rendering goes to a framebuffer object (see GlRenderTarget).
// The contexts share the process's one EGL display, initialised with the first of them and left
// so until the process ends.
#pragma once

#include <memory>
#include <string>

namespace engine::gl {

class GlContext {
 public:
  /// nullptr (and `error` set) when no OpenGL 3.3 core or OpenGL ES 3.0 context can be made.
  static std::unique_ptr<GlContext> CreateOffscreen(std::string* error = nullptr);
  /// The same with an OpenGL ES 3.0 context (to check that the shaders also build there).
  static std::unique_ptr<GlContext> CreateOffscreenGles(std::string* error = nullptr);
  ~GlContext();
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  bool MakeCurrent();
  /// "llvmpipe (LLVM 15.0.6, 256 bits)" and the like.
  std::string rendererName() const;

 private:
  GlContext() = default;
  static std::unique_ptr<GlContext> Create(bool gles, std::string* error);
  void* _display = nullptr;
  void* _context = nullptr;
};

}  // namespace engine::gl
