#include "ZarvoApp.LoadingScreen/Impl/LoadingStateModel.h"

#include <algorithm>
#include <cmath>

namespace ZarvoApp::LoadingScreen::Impl {

int32_t LoadingStateModel::AddOnProgressChange(ProgressObserver observer) {
  OnProgressChange.emplace_back(++_lastId, std::move(observer));
  return _lastId;
}

void LoadingStateModel::RemoveOnProgressChange(int32_t id) {
  std::erase_if(OnProgressChange, [id](const auto& e) { return e.first == id; });
}

void LoadingStateModel::SetProgress(float value) {
  // A NaN would otherwise pass the clamp and reach the bar.
  _progress = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
  auto observers = OnProgressChange;  // an observer may remove itself
  for (auto& [id, fn] : observers)
    if (fn) fn(_progress);
}

}  // namespace ZarvoApp::LoadingScreen::Impl
