/*
 * Runs the game on a page's canvas: it makes the WebGL 2 context, the renderer, the Runtime and
 * the audio sink, loads the start scene and then hands the frames to the browser. Browser
 * callbacks run between frames and turn touches, mouse, wheel and keys into PlatformEvent records,
 * which the next tick can read. One heap-allocated WebGame, reached through g_game, holds the
 * state that callbacks and frames share, above all the canvas size used to convert positions. The
 * setup order matters: context before renderer, Runtime before scene, and input callbacks only
 * once the scene is loaded.
 */
#include "engine/platform/web/WebPlatform.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/PlatformEvents.h"
#include "engine/platform/Desktop.h"
#include "engine/platform/Headless.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/gl/GlRenderer.h"
#include "engine/platform/gl/UiDraw.h"
#include "engine/platform/web/WebAudio.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace engine {

namespace {

constexpr const char* kCanvas = "#canvas";

// The page's message box (web/shell.html); the console always gets the text too.
EM_JS(void, snackora_show_message, (const char* title, const char* text), {
  var t = UTF8ToString(title), m = UTF8ToString(text);
  if (Module.snackoraShowMessage) Module.snackoraShowMessage(t, m);
  else console.error(t + ': ' + m);
});

// visibilitychange and pagehide (html5.h has the first but not the second) call back into the
// game; so does the page's "freeze" (a phone putting the tab to sleep).
EM_JS(void, snackora_watch_page, (), {
  var send = function(hidden) { _snackora_web_page_hidden(hidden ? 1 : 0); };
  document.addEventListener('visibilitychange', function() { send(document.visibilityState === 'hidden'); });
  window.addEventListener('pagehide', function() { send(true); });
  window.addEventListener('pageshow', function(e) { if (e.persisted) send(false); });
  document.addEventListener('freeze', function() { send(true); });
  document.addEventListener('resume', function() { send(document.visibilityState === 'hidden'); });
});

// Optional hook of the page, skipped when the page does not define it. RunBrowser calls it only
// after the steps that can fail.
EM_JS(void, snackora_loading_done, (), {
  if (Module.snackoraLoaded) Module.snackoraLoaded();
});

// Letters fold to lower case, so "A" with Shift (65) and "a" (97) give the same Key; this relies
// on Key using the ASCII code for letters, digits and space. Key::None tells KeyEvent to leave the
// key to the browser.
Key MapKey(const EmscriptenKeyboardEvent& e) {
  const char* k = e.key;
  if (std::strlen(k) == 1) {
    char c = k[0];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ') return static_cast<Key>(c);
    // Punctuation ends here. A character outside ASCII takes more than one byte in UTF-8, so it
    // skips this branch and falls through the named keys instead.
    return Key::None;
  }
  static const std::map<std::string, Key> named = {
      {"Enter", Key::Return},          {"Tab", Key::Tab},           {"Escape", Key::Escape},
      {"Backspace", Key::Backspace},   {"Delete", Key::Delete},     {"ArrowUp", Key::Up},
      {"ArrowDown", Key::Down},        {"ArrowLeft", Key::Left},    {"ArrowRight", Key::Right},
      {"Home", Key::Home},             {"End", Key::End},           {"PageUp", Key::PageUp},
      {"PageDown", Key::PageDown},
  };
  if (auto it = named.find(k); it != named.end()) return it->second;
  // The browser's key text is the same for the left and the right modifier ("Shift"); only the
  // code tells the sides apart.
  std::string code = e.code;
  if (code == "ShiftLeft") return Key::LeftShift;
  if (code == "ShiftRight") return Key::RightShift;
  if (code == "ControlLeft") return Key::LeftControl;
  if (code == "ControlRight") return Key::RightControl;
  if (code == "AltLeft") return Key::LeftAlt;
  if (code == "AltRight") return Key::RightAlt;
  // A plain "F" has length 1 and was handled above, so k[1] is a real character here. "F12" gives
  // n = 12 and Key::F1 + 11, which needs F1 to F12 to be consecutive in Key; "F13" passes this
  // test but fails the range check and ends as None.
  if (k[0] == 'F' && k[1] >= '1' && k[1] <= '9') {
    int n = std::atoi(k + 1);
    if (n >= 1 && n <= 12) return static_cast<Key>(static_cast<int32_t>(Key::F1) + n - 1);
  }
  return Key::None;
}

/// Everything the page's game needs between frames; made once, never destroyed (the page ends
/// with it).
struct WebGame {
  Runtime* rt = nullptr;
  gl::GlRenderer renderer;
  UiDraw ui;
  WebAudioSink* audio = nullptr;  ///< owned by the AudioSystem
  int width = 1, height = 1;      ///< canvas pixels
  double cssWidth = 1, cssHeight = 1;
  float dpi = 96.0f;
  bool hidden = false;
  bool firstGameFrameLogged = false;
  std::string gameScene = "MainScene";
  std::map<long, int32_t> fingers;  ///< the page's touch identifiers to pointer ids 1, 2, ...
  // Last position by pointer id, the base for the next delta. Touch erases an id here and in
  // fingers together, so a reused id does not inherit an old position.
  std::map<int32_t, Vector2> fingerAt;
  Vector2 mouseAt;

  /// The canvas follows its place on the page times the device pixel ratio.
  void FollowCanvas() {
    double w = 0, h = 0;
    emscripten_get_element_css_size(kCanvas, &w, &h);
    double ratio = emscripten_get_device_pixel_ratio();
    // A canvas without layout reports no size. Keeping the last good one also keeps cssWidth and
    // cssHeight at 1 or more, so ToScreen never divides by zero.
    if (w < 1 || h < 1) return;
    cssWidth = w;
    cssHeight = h;
    // A canvas 390 CSS pixels wide at a ratio of 3 gets 1170 pixels.
    int pw = std::max(1, static_cast<int>(std::lround(w * ratio)));
    int ph = std::max(1, static_cast<int>(std::lround(h * ratio)));
    // Setting a canvas's size clears it and reallocates its drawing buffer even when the numbers
    // are the same, so it is done only on a real change.
    if (pw != width || ph != height) {
      emscripten_set_canvas_element_size(kCanvas, pw, ph);
      width = pw;
      height = ph;
    }
    // CSS counts 96 pixels to the inch, so a ratio of 2 gives 192. This stays outside the size
    // check because the ratio can change while the rounded pixel size does not.
    dpi = static_cast<float>(96.0 * ratio);
    Screen::SetSize(width, height, dpi);
  }

  /// Page coordinates of the canvas (CSS pixels, top left) to screen pixels (bottom left).
  Vector2 ToScreen(double x, double y) const {
    // With a canvas of 800 x 600 CSS pixels and 1600 x 1200 real ones, the page's (100, 50)
    // becomes (200, 1100): both axes scale by 2 and y is flipped.
    return {static_cast<float>(x * width / cssWidth), static_cast<float>(height - y * height / cssHeight)};
  }

  PlatformEvent Make(PlatformEvent::Type t) const {
    PlatformEvent p;
    p.type = t;
    // The time is when the callback runs, on the engine's clock, not the browser's own event
    // timestamp.
    p.time = Time::realtimeSinceStartupAsDouble();
    return p;
  }

  // Gives a touch the lowest pointer id not in use, starting at 1. Without create, an unknown
  // touch yields -1 and the map stays as it was.
  int32_t FingerId(long touch, bool create) {
    if (auto it = fingers.find(touch); it != fingers.end()) return it->second;
    if (!create) return -1;
    int32_t id = 1;
    // The map is ordered by touch identifier, not by pointer id, so the scan repeats until a whole
    // pass finds no clash. With ids 2 and 1 in map order, the first pass moves 1 to 2, the second
    // 2 to 3, and the third confirms 3.
    for (bool used = true; used;) {
      used = false;
      for (auto& [k, v] : fingers)
        if (v == id) {
          used = true;
          ++id;
        }
    }
    fingers[touch] = id;
    return id;
  }

  void Touch(int type, const EmscriptenTouchEvent& e) {
    using T = PlatformEvent::Type;
    for (int i = 0; i < e.numTouches; ++i) {
      const EmscriptenTouchPoint& t = e.touches[i];
      // The browser lists fingers that merely rest on the screen too; without this check they
      // would send events of their own.
      if (!t.isChanged) continue;
      bool down = type == EMSCRIPTEN_EVENT_TOUCHSTART;
      // Only a touch start may claim an id. A move or end of a finger whose start was not seen
      // here gets -1 and is dropped.
      int32_t id = FingerId(t.identifier, down);
      if (id < 0) continue;
      PlatformEvent p = Make(down                                   ? T::PointerDown
                             : type == EMSCRIPTEN_EVENT_TOUCHMOVE   ? T::PointerMove
                             : type == EMSCRIPTEN_EVENT_TOUCHEND    ? T::PointerUp
                                                                    : T::PointerCancel);
      p.isMouse = false;
      p.pointerId = id;
      p.position = ToScreen(t.targetX, t.targetY);
      auto last = fingerAt.find(id);
      // A finger that has just gone down has no earlier position to measure from, so its delta is
      // zero.
      p.delta = last == fingerAt.end() || down ? Vector2() : Vector2(p.position.x - last->second.x, p.position.y - last->second.y);
      PlatformEvents::Push(p);
      // The id is released after its last event is pushed, so the next finger down can take it: if
      // finger 1 lifts while 2 stays, the next one is 1 again.
      if (p.type == T::PointerUp || p.type == T::PointerCancel) {
        fingers.erase(t.identifier);
        fingerAt.erase(id);
      } else {
        fingerAt[id] = p.position;
      }
    }
  }

  void Mouse(int type, const EmscriptenMouseEvent& e) {
    using T = PlatformEvent::Type;
    PlatformEvent p = Make(type == EMSCRIPTEN_EVENT_MOUSEDOWN ? T::PointerDown
                           : type == EMSCRIPTEN_EVENT_MOUSEUP ? T::PointerUp
                                                              : T::PointerMove);
    // The browser numbers left, middle and right as 0, 1, 2; the engine gets left 0, right 1,
    // middle 2. Extra side buttons also become 2.
    p.button = e.button == 0 ? 0 : e.button == 2 ? 1 : 2;
    p.position = ToScreen(e.targetX, e.targetY);
    p.delta = Vector2(p.position.x - mouseAt.x, p.position.y - mouseAt.y);
    mouseAt = p.position;
    PlatformEvents::Push(p);
  }

  void Wheel(const EmscriptenWheelEvent& e) {
    // Pixels, lines or pages to the desktop's wheel notches (a notch is about 100 px or 3 lines);
    // the page's deltaY grows downwards, a notch up zooms in.
    double unit = e.deltaMode == DOM_DELTA_PIXEL ? 100.0 : e.deltaMode == DOM_DELTA_LINE ? 3.0 : 1.0;
    // Scrolling up by 100 pixels arrives as deltaY = -100 and becomes +1 notch. The horizontal
    // direction keeps its sign.
    float dy = static_cast<float>(-e.deltaY / unit), dx = static_cast<float>(e.deltaX / unit);
    PlatformEvent p = Make(e.mouse.ctrlKey ? PlatformEvent::Type::Pinch : PlatformEvent::Type::Wheel);
    p.position = ToScreen(e.mouse.targetX, e.mouse.targetY);
    // One notch is a pinch of 0.1, so a deltaY of -50 pixels gives 0.5 notches and a pinchDelta of
    // 0.05.
    if (e.mouse.ctrlKey) p.pinchDelta = dy * 0.1f;
    else p.delta = Vector2(dx, dy);
    PlatformEvents::Push(p);
  }

  // The result tells the browser whether to suppress its own action for the key. Keys such as Tab
  // or Backspace reach the game and still return false.
  bool KeyEvent(int type, const EmscriptenKeyboardEvent& e) {
    Key key = MapKey(e);
    if (key == Key::None) return false;
    bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    // Auto-repeat is excluded, or holding the key would flip the mute over and over. The event is
    // still pushed below like any other key.
    if (down && !e.repeat && key == static_cast<Key>('m')) AudioSystem::Get().ToggleMute();
    PlatformEvent p = Make(down ? PlatformEvent::Type::KeyDown : PlatformEvent::Type::KeyUp);
    p.key = key;
    p.repeat = e.repeat != 0;
    PlatformEvents::Push(p);
    // The page must not scroll with the arrows or the space bar; other keys stay the browser's.
    return key == Key::Space || key == Key::Up || key == Key::Down || key == Key::Left || key == Key::Right;
  }

  // Several page events can report the same change, for example visibilitychange followed by
  // pagehide, so only a real change gets through. Hiding sends focus loss and then pause; showing
  // undoes them in reverse order.
  void SetHidden(bool value) {
    if (value == hidden) return;
    hidden = value;
    Debug::Log(std::string("Web: the page is ") + (hidden ? "hidden: pausing" : "shown again: resuming"));
    if (hidden) {
      rt->SendApplicationFocus(false);
      rt->SendApplicationPause(true);
    } else {
      rt->SendApplicationPause(false);
      rt->SendApplicationFocus(true);
    }
  }

  void Frame() {
    // A quit requested during a tick takes effect here on the next frame, after the current one
    // has finished. The loop is cancelled before Shutdown so that no further frame ticks a Runtime
    // that has ended.
    if (Application::isQuitRequested()) {
      emscripten_cancel_main_loop();
      rt->Shutdown();
      snackora_show_message("Snackora has ended", "Reload the page to play again.");
      return;
    }
    // Comes before the tick so that game code sees the same Screen size that this frame is drawn
    // with.
    FollowCanvas();
    rt->Tick();
    PlatformEvents::EndFrame();
    if (audio) audio->Idle(Time::realtimeSinceStartupAsDouble());
    // The tick above has already run, so a hidden page that still gets frames updates the game
    // without drawing it.
    if (hidden) return;  // a hidden page draws nothing (browsers hardly call it then anyway)
    renderer.RenderFrame(width, height, 0);
    if (!firstGameFrameLogged && rt->activeScene().name() == gameScene) {
      firstGameFrameLogged = true;
      char ms[32];
      std::snprintf(ms, sizeof ms, "%.0f", emscripten_get_now());
      Debug::Log("Web: first frame of " + gameScene + ", " + ms + " ms after the page's navigation");
    }
  }
};

// Null until RunBrowser sets it. The input callbacks use it unchecked because they are registered
// after that.
WebGame* g_game = nullptr;

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void*) {
  g_game->Touch(type, *e);
  return EM_TRUE;  // no scrolling, zooming or emulated mouse events
}
// Presses and releases are kept from the browser's default handling; plain moves are left to it.
EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*) {
  g_game->Mouse(type, *e);
  return type != EMSCRIPTEN_EVENT_MOUSEMOVE;
}
EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void*) {
  g_game->Wheel(*e);
  return EM_TRUE;
}
EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void*) { return g_game->KeyEvent(type, *e); }
EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void*) {
  // While the page is hidden, SetHidden has already sent the focus loss and will send the focus
  // gain when the page is shown, so window focus events in between are ignored.
  if (!g_game->hidden) g_game->rt->SendApplicationFocus(type == EMSCRIPTEN_EVENT_FOCUS);
  return EM_FALSE;
}
EM_BOOL OnContextLost(int, const void*, void*) {
  snackora_show_message("Snackora has stopped", "The browser took the graphics away from this page. Reload it to go on playing.");
  return EM_TRUE;
}
void OnFrame(void* game) { static_cast<WebGame*>(game)->Frame(); }

}  // namespace

// The page's script calls this by name: C linkage keeps the name unmangled, and
// EMSCRIPTEN_KEEPALIVE stops the linker from dropping a function that no C++ code calls.
extern "C" EMSCRIPTEN_KEEPALIVE void snackora_web_page_hidden(int hidden) {
  if (g_game) g_game->SetHidden(hidden != 0);
}

void ShowErrorDialog(const std::string& title, const std::string& text) { snackora_show_message(title.c_str(), text.c_str()); }

int RunScreenshot(const LaunchOptions&) {
  Debug::LogError("Web: --screenshot is not available in the browser build (take one of the page)");
  return 2;
}

int RunBrowser(const LaunchOptions& options) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  // An opaque canvas: alpha values left in the frame do not let the page behind show through.
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_TRUE;
  attributes.antialias = EM_TRUE;
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
  if (context <= 0) {
    Debug::LogError("Web: this browser gives the page no WebGL 2 context");
    ShowErrorDialog("Snackora needs WebGL 2",
                    "This browser cannot draw the game: it has no WebGL 2. Try a recent Chrome, Firefox or Safari, "
                    "or turn on hardware acceleration in the browser's settings.");
    return 1;
  }
  // Must come before the renderer's Init, since GL calls go to the current context.
  emscripten_webgl_make_context_current(context);

  // On the heap because main's stack is given up when the loop starts, while the callbacks and the
  // overlay pass keep using this pointer.
  auto* game = new WebGame();
  g_game = game;
  std::string error;
  if (!game->renderer.Init(&error)) {
    Debug::LogError("Web: renderer failed: " + error);
    ShowErrorDialog("Snackora cannot draw", "The game's shaders did not build on this browser: " + error);
    return 1;
  }
  game->renderer.overlayPass = [game](gl::GlRenderer& r, int w, int h) { game->ui.Draw(r, w, h); };
  Debug::Log(std::string("Web: WebGL 2 context, renderer ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) +
             " (" + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ")");

  Application::SetHeadless(false);
  Application::SetPlatform("WebGLPlayer");
  Application::set_targetFrameRate(options.fps);
  // Gives Screen its real size before the Runtime exists and the first scene loads; otherwise that
  // would wait for the first frame.
  game->FollowCanvas();

  Runtime::Options ro;
  ro.clock = std::make_unique<RealClock>();
  game->rt = new Runtime(std::move(ro));
  Input::Attach(*game->rt);
  {
    auto audio = std::make_unique<WebAudioSink>();
    if (audio->hasDevice()) Debug::Log("Web: audio on " + audio->description());
    else Debug::LogWarning("Web: " + audio->description() + "; the game plays silently.");
    // The plain pointer is taken before SetSink moves the ownership away; Frame uses it
    // afterwards. A sink without a device is installed all the same.
    game->audio = audio.get();
    AudioSystem::Get().SetSink(std::move(audio));
    if (options.mute) AudioSystem::Get().SetSessionMute(true);
  }
  std::string scene = StartSceneName(options);
  // An empty scene name fails here without a load being tried.
  if (scene.empty() || !game->rt->LoadSceneNow(scene)) {
    Debug::LogError("Web: couldn't load the start scene '" + scene + "'");
    ShowErrorDialog("Snackora cannot start", "The game's start scene did not load ('" + scene + "').");
    return 1;
  }
  Application::SetFocused(true);

  // Registered only now because the handlers use the game and its Runtime without checking that
  // they exist.
  emscripten_set_touchstart_callback(kCanvas, game, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(kCanvas, game, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(kCanvas, game, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, game, EM_TRUE, OnTouch);
  emscripten_set_mousedown_callback(kCanvas, game, EM_TRUE, OnMouse);
  emscripten_set_mousemove_callback(kCanvas, game, EM_TRUE, OnMouse);
  emscripten_set_mouseup_callback(kCanvas, game, EM_TRUE, OnMouse);
  emscripten_set_wheel_callback(kCanvas, game, EM_TRUE, OnWheel);
  // Keys and focus are watched on the window, since a canvas gets key events only while it has the
  // focus itself.
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, game, EM_TRUE, OnKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, game, EM_TRUE, OnKey);
  emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, game, EM_TRUE, OnFocus);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, game, EM_TRUE, OnFocus);
  emscripten_set_webglcontextlost_callback(kCanvas, game, EM_TRUE,
                                           OnContextLost);
  snackora_watch_page();
  snackora_loading_done();
  // The browser's animation frames from here on; main's stack is given up.
  emscripten_set_main_loop_arg(OnFrame, game, 0, EM_TRUE);
  // Not reached in practice: with the last argument EM_TRUE the call above leaves main by throwing
  // a JavaScript exception.
  return 0;
}

}  // namespace engine
