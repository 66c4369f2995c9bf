// ObserverList: an observer list with delegate-like identity, made of the engine's one listener
// list (engine::Event) and so with its rule while it notifies: an observer removed during
// Notify is not called afterwards; one added during Notify is first called by the next Notify.
// An observer is a shared callable; adding the same one twice notifies it twice, removing takes
// out one occurrence (the earliest). An observer survives its own removal during its call.
// Main thread only.
#pragma once

#include "engine/core/Event.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace ZarvoApp::Utils {

template <class... Args>
using Observer = std::shared_ptr<const std::function<void(Args...)>>;

template <class... Args>
Observer<Args...> MakeObserver(std::type_identity_t<std::function<void(Args...)>> fn) {
  return std::make_shared<const std::function<void(Args...)>>(std::move(fn));
}

template <class... Args>
class ObserverList {
 public:
  void Add(Observer<Args...> observer) {
    if (!observer) return;
    int32_t id = _event.AddListener([observer](Args... args) { (*observer)(args...); });
    _ids.emplace_back(std::move(observer), id);
  }
  void Remove(const Observer<Args...>& observer) {
    auto it = std::find_if(_ids.begin(), _ids.end(), [&](const auto& entry) { return entry.first == observer; });
    if (it == _ids.end()) return;
    _event.RemoveListener(it->second);
    _ids.erase(it);
  }
  bool empty() const { return _ids.empty(); }
  size_t size() const { return _ids.size(); }
  void Notify(Args... args) const { _event.Invoke(args...); }

 private:
  mutable engine::Event<Args...> _event;  // notifying does not change the list itself
  std::vector<std::pair<Observer<Args...>, int32_t>> _ids;
};

}  // namespace ZarvoApp::Utils
