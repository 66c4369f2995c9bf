// Observers: a list of callbacks raised synchronously, in the order they were added. Added and
// removed at any time (also while being raised: the change counts from the next raise).
// Raising with no observers does nothing. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace ZarvoApp::TopDownCamera::Imp::Default {

template <class... Args>
class Observers {
 public:
  using Fn = std::function<void(Args...)>;
  int32_t Add(Fn fn) {
    _items.push_back({++_nextId, std::move(fn)});
    return _nextId;
  }
  void Remove(int32_t id) {
    std::erase_if(_items, [id](const Item& i) { return i.id == id; });
  }
  void Invoke(Args... args) const {
    if (_items.empty()) return;
    auto snapshot = _items;
    for (auto& i : snapshot) i.fn(args...);
  }
  size_t count() const { return _items.size(); }

 private:
  struct Item {
    int32_t id;
    Fn fn;
  };
  std::vector<Item> _items;
  int32_t _nextId = 0;
};

}  // namespace ZarvoApp::TopDownCamera::Imp::Default
