// ObserverList: the observer lists of the balance models (OnAmountChange, OnLevelChange, ...).
// Observers are called in the order they were added; an observer added during a notification
// is first called by the next one, one removed during a notification is not called again.
// Owned by the object that raises it. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace ZarvoApp::Balance::Api {

template <class... Args>
class ObserverList {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = uint64_t;

  ObserverList() = default;
  ObserverList(const ObserverList&) = delete;
  ObserverList& operator=(const ObserverList&) = delete;

  /// Adds an observer; the token removes it again.
  Token Add(Handler handler) {
    Token t = ++_next;
    _entries.push_back({t, std::make_shared<Handler>(std::move(handler))});
    return t;
  }
  bool Remove(Token token) {
    for (size_t i = 0; i < _entries.size(); ++i)
      if (_entries[i].token == token) {
        *_entries[i].handler = nullptr;  // a running notification skips it
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
      }
    return false;
  }
  void Invoke(Args... args) const {
    if (_entries.empty()) return;
    // A snapshot keeps the walk valid while observers add or remove observers.
    std::vector<std::shared_ptr<Handler>> snapshot;
    snapshot.reserve(_entries.size());
    for (auto& e : _entries) snapshot.push_back(e.handler);
    for (auto& h : snapshot)
      if (*h) (*h)(args...);
  }
  size_t size() const { return _entries.size(); }
  bool empty() const { return _entries.empty(); }

 private:
  struct Entry {
    Token token;
    std::shared_ptr<Handler> handler;
  };
  std::vector<Entry> _entries;
  Token _next = 0;
};

}  // namespace ZarvoApp::Balance::Api
