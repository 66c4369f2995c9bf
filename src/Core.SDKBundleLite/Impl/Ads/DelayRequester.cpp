/*
 * Spaces out ad loads by running the stored request from a host routine, after a wait taken from a
 * power of two.
 */
#include "Core.SDKBundleLite/Impl/Ads/DelayRequester.h"

#include "Core.SDKBundleLite/Api/ZvLog.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"

#include <cmath>

namespace ZarvoSDK {

// -2 stands for no wait; -1 gives 0.5 s, 0 gives 1 s, 3 gives 8 s.
float DelayRequester::NextWait() const { return powerOfTwo == -2 ? 0.0f : std::ldexp(1.0f, powerOfTwo); }

void DelayRequester::Ask(std::function<void()> r) {
  request = std::move(r);
  if (!host || !host->gameObject()->activeInHierarchy()) {
    ZvLog::Log(engine::LogPrefix(DelayRequester::kShortName, "Ask") + "no active host for " + ToString(format) + "; the request is not run", ZvLogLevel::WARNING);
    return;
  }
  host->StartRoutine(Wait());
}

engine::Routine DelayRequester::Wait() {
  float wait = NextWait();
  ZvLog::Log("Waiting " + engine::Str::ToString(wait) + " seconds before requesting " + ToString(format), ZvLogLevel::DEBUG);
  co_await engine::WaitForSeconds{wait};
  // Raised on waking, so an Ask made during this wait reads the same power.
  ++powerOfTwo;
  if (request) request();
}

void DelayRequester::Reset() {
  ZvLog::Log(std::string("Ad request delayer reset for ") + ToString(format), ZvLogLevel::DEBUG);
  powerOfTwo = -2;
}

}  // namespace ZarvoSDK
