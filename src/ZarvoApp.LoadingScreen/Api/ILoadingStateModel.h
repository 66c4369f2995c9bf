// ILoadingStateModel: the loading progress shared by the app's start steps and the loading
// screens; a cross-context singleton. Writes are clamped to 0..1 and always notified.
#pragma once

#include <cstdint>
#include <functional>

namespace ZarvoApp::LoadingScreen::Api {

class ILoadingStateModel {
 public:
  using ProgressObserver = std::function<void(float)>;
  virtual ~ILoadingStateModel() = default;
  /// Notified with the stored value after every write. Returns an id for the removal.
  virtual int32_t AddOnProgressChange(ProgressObserver observer) = 0;
  virtual void RemoveOnProgressChange(int32_t id) = 0;
  virtual float Progress() const = 0;
  virtual void SetProgress(float value) = 0;
};

}  // namespace ZarvoApp::LoadingScreen::Api
