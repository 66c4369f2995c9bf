// IAnalytics: named events with parameters for the analytics networks. Events before the user's
// consent are dropped by the bundle. Main thread only, after ISDKInitialization.
#pragma once

#include "Core.API/Api/SDKObject.h"

#include <string>

namespace core::api::Runtime::SDKBundle {

class IAnalytics {
 public:
  virtual ~IAnalytics() = default;
  virtual void TrackEvent(const std::string& eventName, const SDKObjectMap& eventParameters) = 0;
  virtual void SendCustomEvent(const std::string& eventName, const std::string& parameter, const SDKObject& value) = 0;
  virtual void SendCustomEvent(const std::string& eventName, const SDKObjectMap& data) = 0;
};

}  // namespace core::api::Runtime::SDKBundle
