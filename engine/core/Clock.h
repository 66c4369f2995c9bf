// Clocks that drive the frame loop: a real one for the desktop window and a simulated one for
// headless runs and tests, where a frame always lasts exactly 1/fps seconds and a simulated hour
// runs as fast as the machine allows.
#pragma once

#include <chrono>

namespace engine {

class IClock {
 public:
  virtual ~IClock() = default;
  /// Unscaled seconds since the previous call (the first call gives one nominal frame).
  virtual double NextFrameDelta() = 0;
  /// Seconds since the clock was made.
  virtual double Realtime() const = 0;
  /// Holds the caller so frames do not come faster than `fps` (<= 0: no limit).
  virtual void Throttle(int fps) {}
  virtual bool simulated() const = 0;
};

class SimulatedClock final : public IClock {
 public:
  explicit SimulatedClock(int fps = 60) : _step(1.0 / (fps > 0 ? fps : 60)) {}
  double NextFrameDelta() override {
    ++_frames;
    return _step;
  }
  double Realtime() const override { return static_cast<double>(_frames > 0 ? _frames - 1 : 0) * _step; }
  bool simulated() const override { return true; }
  double step() const { return _step; }

 private:
  double _step;
  long long _frames = 0;
};

class RealClock final : public IClock {
 public:
  RealClock();
  double NextFrameDelta() override;
  double Realtime() const override;
  void Throttle(int fps) override;
  bool simulated() const override { return false; }

 private:
  using clock = std::chrono::steady_clock;
  clock::time_point _start, _last, _frameStart;
  bool _first = true;
};

}  // namespace engine
