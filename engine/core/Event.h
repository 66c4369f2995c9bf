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
//   - the event may be destroyed by one of its listeners: the walk goes on over what it held.
// Invoke allocates nothing (the frame hooks raise events every frame): it walks the list in
// place, and entries removed meanwhile only leave the list once the outermost Invoke ends.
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

  Event() = default;
  // A copy takes the listeners, not the walks under way over the original.
  Event(const Event& other) : _entries(other._entries), _nextId(other._nextId), _nextWalk(other._nextWalk) {}
  Event& operator=(const Event& other) {
    _entries = other._entries;
    _nextId = other._nextId;
    _nextWalk = other._nextWalk;
    return *this;
  }
  ~Event() {
    if (!_walk) return;
    // Destroyed by a listener: the walks under way go on over the list, which they now keep.
    auto orphan = std::make_shared<Entries>(std::move(_entries));
    for (Walk* w = _walk; w; w = w->outer) {
      w->list = orphan.get();
      w->kept = orphan;
    }
  }

  /// Adds a run-time listener; the id removes it again.
  int32_t AddListener(Listener fn) { return Add(std::move(fn), Kind::RunTime); }
  /// Adds a listener that RemoveAllListeners keeps.
  int32_t AddPersistentListener(Listener fn) { return Add(std::move(fn), Kind::Persistent); }
  /// Adds a listener that the next Invoke calls once and then drops.
  int32_t AddOnceListener(Listener fn) { return Add(std::move(fn), Kind::Once); }
  /// False when no listener has that id (already removed, or never added).
  bool RemoveListener(int32_t id) {
    for (size_t i = 0; i < _entries.size(); ++i) {
      Entry& e = *_entries[i];
      if (e.id != id || !InList(e)) continue;
      e.removed = true;
      if (!_walk) _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(i));
      return true;
    }
    return false;
  }
  /// Removes the run-time and once listeners; persistent ones stay.
  void RemoveAllListeners() {
    for (auto& e : _entries)
      if (e->kind != Kind::Persistent && InList(*e)) e->removed = true;
    if (!_walk) Compact();
  }
  int32_t listenerCount() const {
    if (!_walk) return static_cast<int32_t>(_entries.size());
    int32_t n = 0;
    for (const auto& e : _entries) n += InList(*e) ? 1 : 0;
    return n;
  }
  bool empty() const { return listenerCount() == 0; }

  void Invoke(Args... args) {
    if (_entries.empty()) return;
    Walk walk{&_entries, _nextId, _nextWalk, _walk};
    if (++_nextWalk == 0) _nextWalk = 1;  // 0 marks a once listener no walk has taken
    _walk = &walk;
    // The once listeners in the list now are this walk's: a nested Invoke no longer sees them.
    for (auto& e : _entries)
      if (e->kind == Kind::Once && InList(*e)) e->takenBy = walk.serial;
    // By index: the list may grow during the walk (entries added now are skipped by their id),
    // and it keeps its removed entries until the outermost walk ends.
    for (size_t i = 0; i < walk.list->size(); ++i) {
      std::shared_ptr<Entry> e = (*walk.list)[i];  // keeps the listener alive while it runs
      if (e->removed || e->id >= walk.firstNewId) continue;
      if (e->kind == Kind::Once && e->takenBy != walk.serial) continue;
      e->fn(args...);
    }
    if (walk.kept) return;  // the event is gone
    _walk = walk.outer;
    if (!_walk) Compact();
  }

 private:
  enum class Kind : uint8_t { RunTime, Persistent, Once };
  struct Entry {
    int32_t id;
    Listener fn;
    Kind kind;
    bool removed = false;
    uint32_t takenBy = 0;  ///< the walk a once listener belongs to (0: none yet)
  };
  using Entries = std::vector<std::shared_ptr<Entry>>;
  /// One Invoke under way, on its stack; the event links them, innermost first.
  struct Walk {
    Entries* list;
    int32_t firstNewId;
    uint32_t serial;
    Walk* outer;
    std::shared_ptr<Entries> kept;  ///< the list, once the event is destroyed during the walk
  };

  static bool InList(const Entry& e) { return !e.removed && e.takenBy == 0; }
  void Compact() {
    std::erase_if(_entries, [](const std::shared_ptr<Entry>& e) { return !InList(*e); });
  }
  int32_t Add(Listener fn, Kind kind) {
    int32_t id = _nextId++;
    _entries.push_back(std::make_shared<Entry>(Entry{id, std::move(fn), kind}));
    return id;
  }

  Entries _entries;
  int32_t _nextId = 1;
  uint32_t _nextWalk = 1;
  Walk* _walk = nullptr;
};

}  // namespace engine
