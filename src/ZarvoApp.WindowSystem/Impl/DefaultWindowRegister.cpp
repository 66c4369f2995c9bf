/*
 * Tracks the open windows in three views that change together: the current window of each layer,
 * the open types and the windows themselves. Opening and closing update all three. Queries prune
 * before they read, so a window destroyed without being closed drops out at the next query instead
 * of keeping its layer or type occupied.
 */
#include "ZarvoApp.WindowSystem/Impl/DefaultWindowRegister.h"

#include "engine/core/Debug.h"
#include "engine/core/Format.h"

#include <algorithm>

namespace ZarvoApp::WindowSystem::Impl {

using namespace Api;

// Const because the const queries call it, which is why the three views are mutable.
void DefaultWindowRegister::Prune() const {
  for (auto it = _openWindowsRegister.begin(); it != _openWindowsRegister.end();)
    it = it->second.window ? std::next(it) : _openWindowsRegister.erase(it);
  auto dead = std::remove_if(_openWindowsList.begin(), _openWindowsList.end(), [](const Entry& e) { return !e.window; });
  // If no listed window died, no type can have lost its last window, so the type list needs no
  // check.
  if (dead == _openWindowsList.end()) return;
  // The dead entries must go before the types are tested, as the test looks for a remaining window
  // of each type.
  _openWindowsList.erase(dead, _openWindowsList.end());
  // A type stays listed while any live window of it is open.
  _openWindowTypes.erase(std::remove_if(_openWindowTypes.begin(), _openWindowTypes.end(),
                                        [this](const WindowType& t) {
                                          return std::none_of(_openWindowsList.begin(), _openWindowsList.end(),
                                                              [&](const Entry& e) { return e.type == t; });
                                        }),
                         _openWindowTypes.end());
}

void DefaultWindowRegister::RegisterWindowOpen(IWindow* window) {
  if (!window) return;
  // Done first so that a destroyed window does not raise the busy warning below.
  Prune();
  WindowLayers layer = window->WindowLayer();
  WindowType type = window->GetWindowType();
  if (auto it = _openWindowsRegister.find(layer); it != _openWindowsRegister.end())
    engine::Debug::LogWarning(engine::Str::Format("Window layer {0} is busy with {1} window while registering {2}",
                                                  ToString(layer), it->second.type.Name(), type.Name()));
  // On a busy layer the new window replaces the entry, while the earlier one stays in the other
  // two views. With types A and B registered on one layer, that layer counts 1 and All counts 2.
  _openWindowsRegister[layer] = Entry{window, type};
  if (std::find(_openWindowTypes.begin(), _openWindowTypes.end(), type) == _openWindowTypes.end())
    _openWindowTypes.push_back(type);
  // Compares the window, not its type, so registering the same window twice lists it once.
  if (std::none_of(_openWindowsList.begin(), _openWindowsList.end(), [&](const Entry& e) { return e.window.Is(window); }))
    _openWindowsList.push_back(Entry{window, type});
}

void DefaultWindowRegister::RegisterWindowClosed(IWindow* window) {
  if (!window) return;
  WindowLayers layer = window->WindowLayer();
  WindowType type = window->GetWindowType();
  // An empty layer only causes a warning; the type and the window are still removed below.
  if (_openWindowsRegister.erase(layer) == 0)
    engine::Debug::LogWarning(engine::Str::Format("Window layer {0} is already empty while unregistering {1}",
                                                  ToString(layer), type.Name()));
  _openWindowTypes.erase(std::remove(_openWindowTypes.begin(), _openWindowTypes.end(), type), _openWindowTypes.end());
  _openWindowsList.erase(std::remove_if(_openWindowsList.begin(), _openWindowsList.end(),
                                        [&](const Entry& e) { return e.window.Is(window); }),
                         _openWindowsList.end());
}

bool DefaultWindowRegister::IsWindowOpen(const WindowType& type) const {
  Prune();
  return std::find(_openWindowTypes.begin(), _openWindowTypes.end(), type) != _openWindowTypes.end();
}

int32_t DefaultWindowRegister::GetOpenWindowsCount(WindowLayers layer) const {
  Prune();
  // All counts distinct types, not windows: two windows of one type count as 1.
  if (layer == WindowLayers::All) return static_cast<int32_t>(_openWindowTypes.size());
  return _openWindowsRegister.count(layer) ? 1 : 0;
}

IWindow* DefaultWindowRegister::GetOpenWindow(WindowLayers layer) const {
  // Asking for None is logged as an error, while an empty layer just gives null.
  if (layer == WindowLayers::None) {
    engine::Debug::LogError(engine::Str::Format("Cannot get window for layer {0}.", ToString(layer)));
    return nullptr;
  }
  Prune();
  auto it = _openWindowsRegister.find(layer);
  return it == _openWindowsRegister.end() ? nullptr : it->second.window.get();
}

std::vector<IWindow*> DefaultWindowRegister::GetAllOpenWindows() const {
  // Pruning first keeps null pointers out of the result, which follows registration order.
  Prune();
  std::vector<IWindow*> out;
  for (auto& e : _openWindowsList) out.push_back(e.window.get());
  return out;
}

}  // namespace ZarvoApp::WindowSystem::Impl
