// DelayRequester: runs an ad load after a wait that doubles with each failure: 0 s after a
// reset, then 0.5, 1, 2, 4 ... seconds of game time, without a cap. Every Ask starts its own
// routine on the host, which runs the request stored when it wakes. Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "Core.SDKBundleLite/Api/SDKEnums.h"
#include "engine/core/Component.h"

#include <functional>

namespace ZarvoSDK {

class DelayRequester {
 public:
  ENGINE_CLASS_NAME("ZarvoSDK.DelayRequester")
  DelayRequester(engine::Component* host, AdFormat format) : host(host), format(format) {}
  void Ask(std::function<void()> request);
  void Reset();
  /// Seconds the next Ask waits.
  float NextWait() const;

  std::function<void()> request;
  engine::Ref<engine::Component> host;
  int powerOfTwo = -2;
  AdFormat format;

 private:
  engine::Routine Wait();
};

}  // namespace ZarvoSDK
