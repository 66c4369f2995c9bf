// The browser run (engine/platform/web): the game on the page's canvas, on the real clock.
//   - frames follow the browser's animation frames (requestAnimationFrame);
//   - the canvas fills the page and follows its size, the phone's orientation and the device
//     pixel ratio (screen pixels are device pixels, as on the desktop's high-DPI windows);
//   - touches (start, move, end, cancel; fingers 1, 2, ... in the order they went down), the
//     mouse (pointer 0), the wheel (Ctrl + wheel, a trackpad's pinch, pinches) and keys go to
//     PlatformEvents exactly as the desktop's SDL window sends them;
//   - drawing is the same GlRenderer on a WebGL 2 context (its OpenGL ES 3.0 shaders);
//   - sound is WebAudioSink (the game's mixer through Web Audio, from the first touch on);
//   - a page hidden (visibilitychange) or left (pagehide) loses the focus and pauses, which
//     runs the game's pause path (saves); it resumes when shown again.
// The data folder's storage in IndexedDB and the one-tab rule are the page's (web/pre.js):
// they are settled before main() runs.
#pragma once

#include "engine/platform/CommandLine.h"

namespace engine {

/// Starts the game on the page. On success the browser drives the frames from then on and this
/// does not return to its caller (main's stack is given up, as Emscripten's loop does); on a
/// failure it shows the reason on the page and returns non-zero.
int RunBrowser(const LaunchOptions& options);

}  // namespace engine
