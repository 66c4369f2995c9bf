/*
 * Decides whether a window type may show by looking it up in a list that blocking and unblocking
 * rebuild without duplicates.
 */
#include "ZarvoApp.WindowSystem/Impl/DefaultWindowFilter.h"

#include "engine/core/Debug.h"

#include <algorithm>

namespace ZarvoApp::WindowSystem::Impl {

using namespace Api;

namespace {
bool Contains(const std::vector<WindowType>& list, const WindowType& t) {
  return std::find(list.begin(), list.end(), t) != list.end();
}
}  // namespace

bool DefaultWindowFilter::IsWindowBlocked(const WindowType& type) const {
  // With the flag true, a listed type compares true == true and is blocked, an unlisted one false
  // == true and is not.
  bool blocked = Contains(_blockedWindowIds, type) == _blockSelectedWindows;
  if (blocked)
    engine::Debug::Log("Window " + type.FullName() +
                       " is blocked from showing\nCall BlockWindowSignal.Dispatch(null, false) to unblock all windows");
  return blocked;
}

void DefaultWindowFilter::BlockWindows(const std::vector<WindowType>& windowTypes) {
  std::vector<WindowType> merged;
  // The braces copy both lists, existing types first. Blocking {B, C} on top of {A, B} gives {A,
  // B, C}.
  for (const auto& list : {_blockedWindowIds, windowTypes})
    for (const WindowType& t : list)
      if (!Contains(merged, t)) merged.push_back(t);
  _blockedWindowIds = std::move(merged);
}

void DefaultWindowFilter::UnblockWindows(const std::vector<WindowType>& windowTypes) {
  std::vector<WindowType> kept;
  for (const WindowType& t : _blockedWindowIds)
    if (!Contains(windowTypes, t) && !Contains(kept, t)) kept.push_back(t);
  _blockedWindowIds = std::move(kept);
}

}  // namespace ZarvoApp::WindowSystem::Impl
