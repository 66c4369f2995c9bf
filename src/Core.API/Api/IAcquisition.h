// IAcquisition: events for the install-attribution service. Main thread only, after
// ISDKInitialization.
#pragma once

#include "Core.API/Api/SDKObject.h"

#include <string>

namespace core::api::Runtime::SDKBundle {

class IAcquisition {
 public:
  virtual ~IAcquisition() = default;
  virtual void AcquisitionTrackEvent(const std::string& eventName, const std::string& parameter, const std::string& value) = 0;
  virtual void AcquisitionTrackEvent(const std::string& eventName, const SDKStringMap& eventParameters) = 0;
};

}  // namespace core::api::Runtime::SDKBundle
