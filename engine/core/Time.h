// Time: the clock values of the current frame, as the frame loop sets them. Read anywhere on the
// main thread. Scaled values follow timeScale; unscaled ones do not.
#pragma once

#include <cstdint>

namespace engine {

struct TimeState {
  double deltaTime = 0.0;
  double unscaledDeltaTime = 0.0;
  double time = 0.0;
  double unscaledTime = 0.0;
  double realtime = 0.0;
  double fixedDeltaTime = 0.02;
  double fixedTime = 0.0;
  double timeScale = 1.0;
  double maximumDeltaTime = 1.0 / 3.0;
  int64_t frameCount = 0;
  int64_t fixedStepCount = 0;
  bool inFixedStep = false;
  bool inFrame = false;  ///< inside Runtime::Tick (between frames a wait counts from the frame just ended)
};

class Time {
 public:
  static float deltaTime() { return static_cast<float>(_s.deltaTime); }
  static float unscaledDeltaTime() { return static_cast<float>(_s.unscaledDeltaTime); }
  static float time() { return static_cast<float>(_s.time); }
  static double timeAsDouble() { return _s.time; }
  static float unscaledTime() { return static_cast<float>(_s.unscaledTime); }
  static double unscaledTimeAsDouble() { return _s.unscaledTime; }
  static float realtimeSinceStartup() { return static_cast<float>(_s.realtime); }
  static double realtimeSinceStartupAsDouble() { return _s.realtime; }
  static float fixedDeltaTime() { return static_cast<float>(_s.fixedDeltaTime); }
  static void set_fixedDeltaTime(float v) { _s.fixedDeltaTime = v > 0.0001f ? v : 0.0001f; }
  static float fixedTime() { return static_cast<float>(_s.fixedTime); }
  static float timeScale() { return static_cast<float>(_s.timeScale); }
  /// Clamped to >= 0.
  static void set_timeScale(float v) { _s.timeScale = v < 0.0f ? 0.0 : v; }
  static int64_t frameCount() { return _s.frameCount; }
  static int64_t fixedStepCount() { return _s.fixedStepCount; }
  static bool inFixedTimeStep() { return _s.inFixedStep; }
  /// The longest frame the loop accounts for (fixed-step catch-up cap), seconds.
  static float maximumDeltaTime() { return static_cast<float>(_s.maximumDeltaTime); }

  /// Frame loop only.
  static TimeState& state() { return _s; }

 private:
  static inline TimeState _s;
};

}  // namespace engine
