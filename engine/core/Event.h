// Event<Args...>: a list of listeners called in the order they were added, as controls and
// models raise them (Button::onClick, a window service's OnWindowOpen, an input manager's touches). Run-time listeners come and go with
// AddListener / RemoveListener / RemoveAllListeners; persistent listeners (wired once by the
// object that owns the control, like editor-set calls) survive RemoveAllListeners.
// Listeners may add or remove listeners while the event is raised: a listener removed during
// Invoke is not called afterwards; one added during Invoke is first called by the next Invoke.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  /// Adds a run-time listener; the id removes it again.
  int32_t AddListener(Listener fn) { return Add(std::move(fn), false); }
  /// Adds a listener that RemoveAllListeners keeps.
  int32_t AddPersistentListener(Listener fn) { return Add(std::move(fn), true); }
  /// False when no listener has that id (already removed, or never added).
  bool RemoveListener(int32_t id) {
    for (size_t i = 0; i < _entries.size(); ++i)
      if (_entries[i]->id == id) {
        _entries[i]->removed = true;
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
      }
    return false;
  }
  /// Removes the run-time listeners; persistent ones stay.
  void RemoveAllListeners() {
    for (auto& e : _entries)
      if (!e->persistent) e->removed = true;
    std::erase_if(_entries, [](const std::shared_ptr<Entry>& e) { return e->removed; });
  }
  int32_t listenerCount() const { return static_cast<int32_t>(_entries.size()); }

  void Invoke(Args... args) {
    if (_entries.empty()) return;
    // A snapshot keeps the walk valid when listeners change the list.
    std::vector<std::shared_ptr<Entry>> snapshot = _entries;
    for (auto& e : snapshot)
      if (!e->removed) e->fn(args...);
  }

 private:
  struct Entry {
    int32_t id;
    Listener fn;
    bool persistent;
    bool removed = false;
  };
  int32_t Add(Listener fn, bool persistent) {
    int32_t id = _nextId++;
    _entries.push_back(std::make_shared<Entry>(Entry{id, std::move(fn), persistent}));
    return id;
  }
  std::vector<std::shared_ptr<Entry>> _entries;
  int32_t _nextId = 1;
};

}  // namespace engine
