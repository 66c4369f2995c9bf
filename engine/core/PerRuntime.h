// PerRuntime<T, Slot>: the live Runtime's one T, made on first use and owned by that Runtime
// (Runtime::AdoptService), which destroys it after its scenes in the order RuntimeService lists.
// The frame hooks that `install` adds may hold a plain reference: the service outlives every
// frame of its Runtime. A later Runtime (tests make one per test) gets a fresh one. Main thread
// only.
//
//   using Tweens = PerRuntime<TweenManager, RuntimeService::Tweens>;
//   TweenManager& TweenManager::Get() {
//     return Tweens::Get([](Runtime& rt, TweenManager& m) {
//       rt.AddHook(FramePhase::Tweens, [&m] { m.Update(); });
//     });
//   }
#pragma once

#include "engine/core/Runtime.h"

#include <memory>

namespace engine {

template <class T, RuntimeService Slot>
class PerRuntime {
 public:
  /// The live Runtime's instance; made, given to the Runtime and handed to `install` to hook it
  /// in, when it has none.
  template <class Install>
  static T& Get(Install&& install) {
    Runtime& rt = Runtime::Get();
    if (void* p = rt.FindService(Slot)) return *static_cast<T*>(p);
    auto made = std::make_unique<T>();
    T& service = *made;
    rt.AdoptService(Slot, Runtime::ServicePtr(made.release(), {[](void* p) { std::default_delete<T>()(static_cast<T*>(p)); }}));
    install(rt, service);
    return service;
  }
  /// The instance, or null when the live Runtime has none (or no Runtime exists). While a
  /// Runtime tears its scenes down its services are still found.
  static T* Find() { return Runtime::Exists() ? static_cast<T*>(Runtime::Get().FindService(Slot)) : nullptr; }
};

}  // namespace engine
