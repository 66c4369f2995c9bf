// PerRuntime<T>: one T for the live Runtime, made on first use. The frame hooks that `install`
// adds hold the instance, so it ends with the Runtime that runs them; a later Runtime (tests
// make one per test) gets a fresh one. Main thread only.
//
//   namespace { PerRuntime<TweenManager> g_manager; }
//   TweenManager& TweenManager::Get() {
//     return g_manager.Get([](Runtime& rt, const std::shared_ptr<TweenManager>& m) {
//       rt.AddHook(FramePhase::Tweens, [m] { m->Update(); });
//     });
//   }
#pragma once

#include "engine/core/Runtime.h"

#include <memory>

namespace engine {

template <class T>
class PerRuntime {
 public:
  /// The live Runtime's instance; made, and handed to `install` to hook it in, when it has none.
  template <class Install>
  T& Get(Install&& install) {
    Runtime& rt = Runtime::Get();
    if (auto p = _instance.lock(); p && _runtime == &rt) return *p;
    auto p = std::make_shared<T>();
    _instance = p;
    _runtime = &rt;
    install(rt, p);
    return *p;
  }
  /// The instance, or null when none is alive. One that belongs to an earlier Runtime is not
  /// handed to a later one; while a Runtime tears down, its own instance is still found.
  T* Find() const {
    auto p = _instance.lock();
    if (!p || (Runtime::Exists() && _runtime != &Runtime::Get())) return nullptr;
    return p.get();
  }

 private:
  std::weak_ptr<T> _instance;
  const Runtime* _runtime = nullptr;
};

}  // namespace engine
