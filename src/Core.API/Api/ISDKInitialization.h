// ISDKInitialization: the one call the start sequence makes into the SDK bundle. Call it once,
// on the main thread, after the bundle's core exists; the bundle then settles consent and
// starts its modules on its own.
#pragma once

namespace core::api::Runtime::SDKBundle {

class ISDKInitialization {
 public:
  virtual ~ISDKInitialization() = default;
  virtual void Initialize() = 0;
};

}  // namespace core::api::Runtime::SDKBundle
