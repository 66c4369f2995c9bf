// Observers: a small observer list. Add returns an id for Remove. Notify walks a copy, so an
// observer may add or remove observers (itself included) while it is notified. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace ZarvoApp::WindowSystem::Api {

template <class... Args>
class Observers {
 public:
  using Fn = std::function<void(Args...)>;

  int32_t Add(Fn fn) {
    _items.emplace_back(++_lastId, std::move(fn));
    return _lastId;
  }
  void Remove(int32_t id) {
    for (auto it = _items.begin(); it != _items.end(); ++it)
      if (it->first == id) {
        _items.erase(it);
        return;
      }
  }
  void Notify(Args... args) const {
    auto items = _items;
    for (auto& [id, fn] : items)
      if (fn) fn(args...);
  }
  bool empty() const { return _items.empty(); }
  size_t size() const { return _items.size(); }

 private:
  std::vector<std::pair<int32_t, Fn>> _items;
  int32_t _lastId = 0;
};

}  // namespace ZarvoApp::WindowSystem::Api
