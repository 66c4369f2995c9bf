// SDKBundleBinder: binds the SDK bundle's four game-facing interfaces to one
// SDKBundleLiteService binding, neither singleton nor cross-context (each injection gets its
// own service; the start sequence's InitializeSDKBundleCommand is the only consumer).
#pragma once

#include "engine/inject/InjectionBinder.h"

namespace core::Runtime::Services::Binding {

class SDKBundleBinder {
 public:
  void BindInjections(engine::inject::IInjectionBinder& binder);
};

}  // namespace core::Runtime::Services::Binding
