// LoadingStateModel: the default loading progress, 0 when created.
#pragma once

#include "ZarvoApp.LoadingScreen/Api/ILoadingStateModel.h"

#include <utility>
#include <vector>

namespace ZarvoApp::LoadingScreen::Impl {

class LoadingStateModel final : public Api::ILoadingStateModel {
 public:
  int32_t AddOnProgressChange(ProgressObserver observer) override;
  void RemoveOnProgressChange(int32_t id) override;
  float Progress() const override { return _progress; }
  /// Clamps to 0..1, stores, then notifies every observer, even when the value is unchanged.
  void SetProgress(float value) override;

 private:
  float _progress = 0.0f;
  std::vector<std::pair<int32_t, ProgressObserver>> OnProgressChange;
  int32_t _lastId = 0;
};

}  // namespace ZarvoApp::LoadingScreen::Impl
