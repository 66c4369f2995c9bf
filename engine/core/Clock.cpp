/*
 * Measures real frame times on the steady clock, which never jumps back, and sleeps to hold a
 * frame rate.
 */
#include "engine/core/Clock.h"

#include <thread>

namespace engine {

RealClock::RealClock() : _start(clock::now()), _last(_start), _frameStart(_start) {}

double RealClock::NextFrameDelta() {
  auto now = clock::now();
  double d = _first ? 1.0 / 60.0 : std::chrono::duration<double>(now - _last).count();
  _first = false;
  _last = now;
  return d;
}

double RealClock::Realtime() const { return std::chrono::duration<double>(clock::now() - _start).count(); }

void RealClock::Throttle(int fps) {
  if (fps <= 0) {
    // Restarting here means a limit switched on later counts from the latest unlimited frame, not
    // from an old one.
    _frameStart = clock::now();
    return;
  }
  // At 50 fps the period is 20 ms.
  auto period = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
  auto next = _frameStart + period;
  auto now = clock::now();
  if (next > now) std::this_thread::sleep_until(next);
  // Keep the cadence unless we fell far behind (then start counting afresh).
  _frameStart = (clock::now() - next > period) ? clock::now() : next;
}

}  // namespace engine
