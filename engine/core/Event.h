// Event<Args...>: the engine's one list of listeners. Controls and models raise them
// (Button::onClick, a window service's OnWindowOpen, an input manager's touches); the injection
// signals (engine/inject/Signal.h), the game's observer lists (ZarvoApp.Utils/ObserverList.h),
// the scene-loaded and scripted-action listeners are all made of it.
//
// Listeners are called in the order they were added. Run-time listeners come and go with
// AddListener / RemoveListener / RemoveAllListeners; persistent listeners (wired once by the
// object that owns the control, like editor-set calls) survive RemoveAllListeners; a once
// listener is called by the next Invoke only.
//
// The rule while the event is raised (listeners may add and remove listeners, and raise the
// event again):
//   - a listener removed during Invoke is not called afterwards, in this Invoke or a later one;
//   - a listener added during Invoke is first called by the next Invoke;
//   - a once listener leaves the list when the Invoke that calls it starts, so a nested Invoke
//     does not call it a second time (and removing it during that Invoke changes nothing);
//   - the event may be destroyed by one of its listeners: the walk keeps what it needs.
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
  int32_t AddListener(Listener fn) { return Add(std::move(fn), Kind::RunTime); }
  /// Adds a listener that RemoveAllListeners keeps.
  int32_t AddPersistentListener(Listener fn) { return Add(std::move(fn), Kind::Persistent); }
  /// Adds a listener that the next Invoke calls once and then drops.
  int32_t AddOnceListener(Listener fn) { return Add(std::move(fn), Kind::Once); }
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
  /// Removes the run-time and once listeners; persistent ones stay.
  void RemoveAllListeners() {
    for (auto& e : _entries)
      if (e->kind != Kind::Persistent) e->removed = true;
    std::erase_if(_entries, [](const std::shared_ptr<Entry>& e) { return e->removed; });
  }
  int32_t listenerCount() const { return static_cast<int32_t>(_entries.size()); }
  bool empty() const { return _entries.empty(); }

  void Invoke(Args... args) {
    if (_entries.empty()) return;
    // The walk goes over a snapshot of the entries: the list may change (or go) under it; an
    // entry's own flag says whether it was removed meanwhile.
    std::vector<std::shared_ptr<Entry>> snapshot = _entries;
    std::erase_if(_entries, [](const std::shared_ptr<Entry>& e) { return e->kind == Kind::Once; });
    for (auto& e : snapshot)
      if (!e->removed) e->fn(args...);
  }

 private:
  enum class Kind : uint8_t { RunTime, Persistent, Once };
  struct Entry {
    int32_t id;
    Listener fn;
    Kind kind;
    bool removed = false;
  };
  int32_t Add(Listener fn, Kind kind) {
    int32_t id = _nextId++;
    _entries.push_back(std::make_shared<Entry>(Entry{id, std::move(fn), kind}));
    return id;
  }
  std::vector<std::shared_ptr<Entry>> _entries;
  int32_t _nextId = 1;
};

}  // namespace engine
