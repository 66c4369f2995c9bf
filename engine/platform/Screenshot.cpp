/*
 * Plays the game headlessly up to a chosen frame, draws that frame into an off-screen framebuffer
 * and stores it as a PNG. The target path is checked before anything costly starts, then a GL
 * context and a renderer are made, and a callback after each simulated frame counts up to the one
 * to draw. The path is checked again when writing, because the disk can change during the run.
 */
#include "engine/platform/Screenshot.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Headless.h"
#include "engine/platform/gl/UiDraw.h"
#include "engine/platform/gl/GlContext.h"
#include "engine/platform/gl/GlRenderer.h"
#include "engine/platform/sdl/SdlGlContext.h"
#include "engine/render/StbImage.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <memory>

namespace engine {

std::string ScreenshotTargetRefusal(const std::string& file) {
  if (file.empty()) return "no file named";
  struct stat st {};
  // lstat looks at the link itself, so even a link to a regular file is refused instead of being
  // followed.
  if (::lstat(file.c_str(), &st) == 0) {
    if (S_ISLNK(st.st_mode)) return "it is a symbolic link";
    if (S_ISDIR(st.st_mode)) return "it is a folder";
    if (!S_ISREG(st.st_mode)) return "it is not a regular file";
    return {};
  }
  // ENOENT leaves the name free to create; other errors, such as a denied permission, become the
  // reason.
  if (errno != ENOENT) return std::strerror(errno);
  const std::filesystem::path folder = std::filesystem::path(file).parent_path();
  std::error_code ec;
  // A bare file name has an empty parent path, meaning the current folder, and passes.
  if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) return "the folder " + folder.string() + " does not exist";
  return {};
}

bool WritePng(const std::string& file, int width, int height, const std::vector<uint8_t>& rgba) {
  if (std::string why = ScreenshotTargetRefusal(file); !why.empty()) {
    Debug::LogError("Screenshot: couldn't write '" + file + "': " + why);
    return false;
  }
  std::string png = stb::EncodePng(width, height, rgba.data());
  std::string error;
  if (png.empty() || !FileSystem::WriteFileAtomic(file, png, FileSystem::Flush::None, &error)) {
    Debug::LogError("Screenshot: couldn't write '" + file + "': " + (png.empty() ? "encoding failed" : error));
    return false;
  }
  return true;
}

int RunScreenshot(const LaunchOptions& options) {
  // Before the run: a target that cannot take the picture is told at once.
  if (std::string why = ScreenshotTargetRefusal(options.screenshot); !why.empty()) {
    Debug::LogError("Screenshot: couldn't write '" + options.screenshot + "': " + why);
    return 1;
  }
  // The context first: without one there is nothing to run for.
  std::string eglError;
  std::unique_ptr<gl::GlContext> egl = gl::GlContext::CreateOffscreen(&eglError);
  std::unique_ptr<SdlGlContext> sdl;
  if (!egl) {
    std::string sdlError;
    sdl = SdlGlContext::CreateHidden(options.width, options.height, &sdlError);
    if (!sdl) {
      Debug::LogError("Screenshot: no OpenGL context (EGL: " + eglError + "; SDL: " + sdlError + ")");
      return 1;
    }
  }
  auto renderer = std::make_unique<gl::GlRenderer>();
  std::string error;
  if (!renderer->Init(&error)) {
    Debug::LogError("Screenshot: renderer failed: " + error);
    return 1;
  }
  UiDraw ui;
  renderer->overlayPass = [&ui](gl::GlRenderer& r, int w, int h) { ui.Draw(r, w, h); };

  LaunchOptions run = options;
  // 2.5 s at 30 fps gives 75 frames. Time 0 still gives 1, because the picture is taken after a
  // frame has run.
  run.frames = std::max<int64_t>(1, std::llround(options.screenshotAt * options.fps));
  run.seconds = -1;
  int64_t ran = 0;
  bool written = false;
  auto after = [&](Runtime&) {
    // A quit before the planned frame also lets the picture through, so a game that ends early
    // still leaves its last state.
    if (++ran < run.frames && !Application::isQuitRequested()) return;
    if (written) return;
    gl::GlRenderTarget target(options.width, options.height, 4);
    if (!target.ok()) {
      Debug::LogError("Screenshot: couldn't make a framebuffer of the window size");
      return;
    }
    renderer->RenderFrame(options.width, options.height, target.fbo());
    written = WritePng(options.screenshot, options.width, options.height, target.ReadRgbaTopDown());
    if (written)
      Debug::Log("Screenshot: wrote '" + options.screenshot + "' (" + std::to_string(options.width) + "x" +
                 std::to_string(options.height) + ", " + std::to_string(ran) + " frames, renderer " +
                 reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ")");
  };
  int rc = RunHeadless(run, {}, after);
  // `ui` is declared after the renderer and would be destroyed first, while overlayPass still
  // refers to it. Resetting here ends the renderer before `ui` and while the GL context still
  // exists.
  renderer.reset();
  // A failing run keeps its own exit code; a missing picture turns a good run into 1.
  return rc != 0 ? rc : (written ? 0 : 1);
}

}  // namespace engine
