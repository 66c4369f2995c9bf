// InterfaceRef: a checked pointer to an interface that a scene object implements. It compares as
// absent once the object behind it has been destroyed (scene unload, Release), so the service
// never calls into a window or container that is gone. Pointers to objects that are not engine
// objects (plain test doubles) are taken as always alive.
#pragma once

#include "engine/core/Object.h"

#include <memory>

namespace ZarvoApp::WindowSystem::Api {

template <class T>
class InterfaceRef {
 public:
  InterfaceRef() = default;
  InterfaceRef(T* p) : _ptr(p) {  // NOLINT: implicit by design
    if (auto* o = dynamic_cast<engine::Object*>(p)) _life = o->life();
  }
  T* get() const { return (_ptr && !(_life && _life->destroyed)) ? _ptr : nullptr; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  /// Same target, alive or not (for removal from lists).
  bool Is(const T* p) const { return _ptr == p; }

 private:
  T* _ptr = nullptr;
  std::shared_ptr<engine::LifeFlag> _life;
};

}  // namespace ZarvoApp::WindowSystem::Api
