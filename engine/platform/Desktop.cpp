/*
 * Plays the game in an SDL window with OpenGL, and turns SDL events into the engine's input events
 * and notifications. RunDesktop brings up SDL, the window, the renderer, the runtime and the audio
 * sink in that order, then loads the start scene. Each pass of its loop drains the event queue,
 * updates the screen size, ticks the game, closes the input frame, and draws and swaps unless
 * minimised. Positions reach the game in drawable pixels with the origin at the bottom left,
 * whatever units SDL used.
 */
#include "engine/platform/Desktop.h"

#include "engine/anim/PoseCulling.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/core/Time.h"
#include "engine/platform/Headless.h"
#include "engine/input/PlatformEvents.h"
#include "engine/platform/QuitPath.h"
#include "engine/platform/gl/GlRenderer.h"
#include "engine/platform/gl/UiDraw.h"
#include "engine/platform/sdl/SdlAudioDevice.h"
#include "engine/platform/sdl/SdlGlContext.h"

#include <SDL.h>

#include <cmath>
#include <unordered_map>

namespace engine {

namespace {

// Letters, digits and the listed control codes are cast straight across, which relies on Key using
// the same values as SDL's keycodes. A key with no mapping becomes Key::None, which Handle drops.
Key MapKey(SDL_Keycode k) {
  if ((k >= 'a' && k <= 'z') || (k >= '0' && k <= '9') || k == ' ' || k == '\r' || k == '\t' || k == 27 || k == 8 || k == 127)
    return static_cast<Key>(k);
  switch (k) {
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftControl;
    case SDLK_RCTRL: return Key::RightControl;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_RALT: return Key::RightAlt;
    case SDLK_AC_BACK: return Key::Escape;  // a phone's Back key reads as Esc
    default: break;
  }
  // Relies on both enums numbering F1 to F12 without gaps: F3 is Key::F1 plus 2.
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int32_t>(Key::F1) + (k - SDLK_F1));
  return Key::None;
}

/// Sound on and off (named in UsageText).
constexpr SDL_Keycode kMuteKey = SDLK_m;

/// Turns SDL events into PlatformEvents and engine notifications.
class EventPump {
 public:
  // Keeps references, so the window and the runtime must outlive the pump.
  EventPump(SdlGlContext& window, Runtime& rt) : _window(window), _rt(rt) {}

  void Pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
  }
  bool paused() const { return _paused; }

 private:
  // Window points to drawable pixels, y flipped so (0,0) is the bottom left.
  Vector2 ToScreen(float x, float y) const {
    // In an 800x600 window with a 1600x1200 drawable both scales are 2, so the point (100, 50)
    // becomes (200, 1100). The max guards against dividing by a zero window size.
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(_window.window(), &ww, &wh);
    _window.DrawableSize(dw, dh);
    float sx = static_cast<float>(dw) / std::max(1, ww), sy = static_cast<float>(dh) / std::max(1, wh);
    return {x * sx, static_cast<float>(dh) - y * sy};
  }
  // SDL gives finger positions as fractions of the window, so the window size isn't needed: ny
  // 0.25 on a height of 1200 is 900.
  Vector2 FingerToScreen(float nx, float ny) const {
    int dw = 1, dh = 1;
    _window.DrawableSize(dw, dh);
    return {nx * dw, (1.0f - ny) * dh};
  }
  PlatformEvent Make(PlatformEvent::Type t) const {
    PlatformEvent p;
    p.type = t;
    // The time of handling, not SDL's own timestamp for the event.
    p.time = Time::realtimeSinceStartupAsDouble();
    return p;
  }
  // Gives each finger that is down the smallest free number from 1. With 1 and 2 down, lifting 1
  // frees it for the next finger. Only a finger-down passes create; a move or lift of an unknown
  // finger gets -1 and is dropped.
  int32_t FingerId(SDL_FingerID f, bool create) {
    auto it = _fingers.find(f);
    if (it != _fingers.end()) return it->second;
    if (!create) return -1;
    int32_t id = 1;
    // The map has no order, so an entry already passed may hold the raised id; scanning repeats
    // until a full pass finds no match. With 2 visited before 1, the first pass ends at 2, the
    // second at 3, and the third confirms 3.
    for (bool used = true; used; ) {
      used = false;
      for (auto& [k, v] : _fingers)
        if (v == id) {
          used = true;
          ++id;
        }
    }
    _fingers[f] = id;
    return id;
  }

  void Handle(const SDL_Event& e) {
    using T = PlatformEvent::Type;
    switch (e.type) {
      // Only asks to quit; the run loop sees the request after the pump returns.
      case SDL_QUIT: Application::Quit(); break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED: _rt.SendApplicationFocus(true); break;
          case SDL_WINDOWEVENT_FOCUS_LOST: _rt.SendApplicationFocus(false); break;
          case SDL_WINDOWEVENT_MINIMIZED:
            // The flag is set inside the call and tested before it, so each change is sent once,
            // even when RESTORED and SHOWN both arrive.
            if (!_paused) _rt.SendApplicationPause(_paused = true);
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
            if (_paused) _rt.SendApplicationPause(_paused = false);
            break;
          default: break;
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // Key repeats are skipped here and for mute, or holding the key would toggle over and
        // over. Both keys still go on to the game as ordinary key events.
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) _window.ToggleFullscreen();
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == kMuteKey && !e.key.repeat) AudioSystem::Get().ToggleMute();
        PlatformEvent p = Make(e.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp);
        p.key = MapKey(e.key.keysym.sym);
        p.repeat = e.key.repeat != 0;
        if (p.key != Key::None) PlatformEvents::Push(p);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;  // already delivered as a finger
        PlatformEvent p = Make(e.type == SDL_MOUSEBUTTONDOWN ? T::PointerDown : T::PointerUp);
        // Any button other than left or right is reported as 2, the side buttons included.
        p.button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
        p.position = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        PlatformEvents::Push(p);
        break;
      }
      case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        PlatformEvent p = Make(T::PointerMove);
        p.position = ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        // Converting the origin and the movement as two points, then subtracting, cancels the
        // height offset of the flip. At scale 2 on a height of 1200, a movement of (10, 5) gives
        // (20, 1190) minus (0, 1200), so (20, -10).
        Vector2 o = ToScreen(0, 0), d = ToScreen(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel));
        p.delta = Vector2(d.x - o.x, d.y - o.y);
        PlatformEvents::Push(p);
        break;
      }
      case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
        bool ctrl = (SDL_GetModState() & KMOD_CTRL) != 0;
        // SDL marks wheels whose direction the system has flipped; the sign undoes that for the
        // vertical part. With Ctrl held the wheel becomes a pinch, one notch giving 0.1.
        float dy = e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
        PlatformEvent p = Make(ctrl ? T::Pinch : T::Wheel);
        p.position = ToScreen(static_cast<float>(mx), static_cast<float>(my));
        if (ctrl) p.pinchDelta = dy * 0.1f;
        else p.delta = Vector2(e.wheel.preciseX, dy);
        PlatformEvents::Push(p);
        break;
      }
      case SDL_MULTIGESTURE: {
        // SDL sends this event for any movement of several fingers, so a drag with hardly any
        // change of distance is not passed on as a pinch.
        if (std::abs(e.mgesture.dDist) < 1e-5f) break;
        PlatformEvent p = Make(T::Pinch);
        p.isMouse = false;
        p.position = FingerToScreen(e.mgesture.x, e.mgesture.y);
        p.pinchDelta = e.mgesture.dDist * 4.0f;  // normalised distance change to a relative one
        PlatformEvents::Push(p);
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Touchpads also report fingers; only direct (screen) touches are touches.
        if (SDL_GetTouchDeviceType(e.tfinger.touchId) == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE) break;
        int32_t id = FingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (id < 0) break;
        PlatformEvent p = Make(e.type == SDL_FINGERDOWN ? T::PointerDown : e.type == SDL_FINGERUP ? T::PointerUp : T::PointerMove);
        p.isMouse = false;
        p.pointerId = id;
        p.position = FingerToScreen(e.tfinger.x, e.tfinger.y);
        int dw = 1, dh = 1;
        _window.DrawableSize(dw, dh);
        // A movement is scaled but not offset; y only changes sign, because SDL's y grows
        // downwards.
        p.delta = Vector2(e.tfinger.dx * dw, -e.tfinger.dy * dh);
        PlatformEvents::Push(p);
        // Erased after the push, so the lift still carries its id and the number is then free.
        if (e.type == SDL_FINGERUP) _fingers.erase(e.tfinger.fingerId);
        break;
      }
      default: break;
    }
  }

  SdlGlContext& _window;
  Runtime& _rt;
  // The last pause state sent to the runtime; the run loop reads it to skip drawing.
  bool _paused = false;
  std::unordered_map<SDL_FingerID, int32_t> _fingers;
};

}  // namespace

void ShowErrorDialog(const std::string& title, const std::string& text) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

int RunDesktop(const LaunchOptions& options) {
  // These hints go before SDL_Init so that they hold from the start. The first two stop SDL from
  // making touches out of mouse events and the reverse, which would deliver one press twice; the
  // third lets the screen saver run.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Debug::LogError(std::string("Desktop: SDL could not start: ") + SDL_GetError() +
                    " (no display? try --headless, or xvfb-run)");
    return 1;
  }
  // Without a display SDL may fall back to an invisible driver; a window nobody sees would run
  // forever, so refuse unless that driver was asked for.
  const char* driver = SDL_GetCurrentVideoDriver();
  std::string driverName = driver ? driver : "";
  if ((driverName == "offscreen" || driverName == "dummy" || driverName == "evdev") && !SDL_getenv("SDL_VIDEODRIVER")) {
    Debug::LogError("Desktop: no display (SDL video driver '" + driverName +
                    "'); run with --headless or --screenshot, or under xvfb-run");
    SDL_Quit();
    return 1;
  }
  std::string error;
  auto window = SdlGlContext::CreateWindow("Snackora", options.width, options.height, &error);
  if (!window) {
    Debug::LogError("Desktop: " + error);
    SDL_Quit();
    return 1;
  }
  bool vsync = window->SetVsync(true);
  {
    // The renderer, the runtime and the pump live in this inner scope so that, after a normal run,
    // they are gone before the window and its GL context are released below.
    gl::GlRenderer renderer;
    if (!renderer.Init(&error)) {
      Debug::LogError("Desktop: renderer failed: " + error);
      window.reset();
      SDL_Quit();
      return 1;
    }
    UiDraw ui;
    renderer.overlayPass = [&ui](gl::GlRenderer& r, int w, int h) { ui.Draw(r, w, h); };

    Debug::Log("Desktop: SDL video driver '" + driverName + "', renderer " +
               reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + (vsync ? ", vsync" : ""));
    Application::SetHeadless(false);
    Application::SetPlatform("LinuxPlayer");
    SetPoseCulling(PoseCulling::Unseen);  // characters off screen keep stepping, unposed
    Application::set_targetFrameRate(options.fps);
    float dpi = 96.0f;
    SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr);
    int dw = options.width, dh = options.height;
    window->DrawableSize(dw, dh);
    // Set before the runtime exists, so the start scene loads with the real drawable size, which
    // can differ from the requested one on a high-density display.
    Screen::SetSize(dw, dh, dpi > 0 ? dpi : 96.0f);

    Runtime::Options ro;
    ro.clock = std::make_unique<RealClock>();
    Runtime rt(std::move(ro));
    Input::Attach(rt);  // window events from the first frame on, not only once the camera rig wakes
    // The audio device opens beside the start (its line is logged once it has): sounds of the
    // first frames wait in the mixer meanwhile.
    SdlAudioSink* opening = nullptr;
    {
      auto audio = std::make_unique<SdlAudioSink>();
      // AudioSystem owns the sink from the next line on; this pointer only watches it until the
      // result is logged.
      opening = audio.get();
      AudioSystem::Get().SetSink(std::move(audio));
      if (options.mute) AudioSystem::Get().SetSessionMute(true);
    }
    // Called every frame. It does nothing until the sink has finished opening, then logs one line
    // and clears the pointer so that the line isn't repeated.
    auto reportAudio = [&opening] {
      if (!opening || !opening->opened()) return;
      if (opening->hasDevice()) Debug::Log("Desktop: audio on " + opening->description());
      else Debug::LogWarning("Desktop: " + opening->description() + "; the game plays silently.");
      opening = nullptr;
    };
    std::string scene = StartSceneName(options);
    if (scene.empty() || !rt.LoadSceneNow(scene)) {
      Debug::LogError("Desktop: couldn't load the start scene '" + scene + "'");
      return 1;
    }
    Application::SetFocused(true);
    EventPump pump(*window, rt);
    while (!Application::isQuitRequested()) {
      // 1. platform events of this frame, 2. the game's frame, 3. draw and present
      pump.Pump();
      // Without this second test, closing the window would still run and draw one more frame.
      if (Application::isQuitRequested()) break;
      // The pump handles no resize event, so the size is read afresh each frame; this also picks
      // up a switch to full screen.
      window->DrawableSize(dw, dh);
      Screen::SetSize(dw, dh, dpi > 0 ? dpi : 96.0f);
      rt.Tick();
      reportAudio();
      // Placed before the minimised branch, whose continue would otherwise skip it.
      PlatformEvents::EndFrame();
      if (pump.paused()) {
        // Minimised: the game keeps its clock but nothing is drawn; idle at about 10 frames a second.
        SDL_Delay(100);
        continue;
      }
      renderer.RenderFrame(dw, dh, 0);
      window->Swap();
      // vsync paces at the display's rate; a lower target (or no vsync) is held by the clock.
      int target = Application::targetFrameRate();
      // With vsync, a target of 30 is throttled to 30, while 60 or more is left to the display.
      // Without vsync the target itself is held, or 60 when none is set.
      if (!vsync || (target > 0 && target < 60)) rt.clock().Throttle(target > 0 ? target : 60);
    }
    if (opening) (void)opening->hasDevice();  // a run shorter than the opening still says how it went
    reportAudio();
    // Still inside the scope, because it needs the live runtime.
    QuitLikePause(rt);
  }
  window.reset();
  SDL_Quit();
  return 0;
}

}  // namespace engine
