// ObserverList: an ordered list of observers with delegate-like identity. An observer is a
// shared callable; adding the same one twice notifies it twice, removing takes out one
// occurrence. Notification walks by index and reads the size before every call, so an observer
// may add or remove observers while it is notified without invalidating the walk.
// Main thread only.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>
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
    if (observer) _items.push_back(std::move(observer));
  }
  void Remove(const Observer<Args...>& observer) {
    auto it = std::find(_items.begin(), _items.end(), observer);
    if (it != _items.end()) _items.erase(it);
  }
  bool empty() const { return _items.empty(); }
  size_t size() const { return _items.size(); }
  void Notify(Args... args) const {
    for (size_t i = 0; i < _items.size(); ++i) {
      Observer<Args...> keep = _items[i];  // survives its own removal during the call
      (*keep)(args...);
    }
  }

 private:
  std::vector<Observer<Args...>> _items;
};

}  // namespace ZarvoApp::Utils
