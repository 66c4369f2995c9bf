// ILoadingScreen: a full-screen cover shown while the app loads. Show and Hide fade it; a Show
// on a shown screen and a Hide on a hidden one are ignored (their callbacks are not called).
#pragma once

#include <functional>

namespace ZarvoApp::LoadingScreen::Api {

class ILoadingScreen {
 public:
  virtual ~ILoadingScreen() = default;
  virtual void Show(std::function<void()> onShown) = 0;
  virtual void Hide(std::function<void()> onHidden) = 0;
  /// [Limit: 0..1] the bar's fill.
  virtual void UpdateProgress(float progress) = 0;
};

}  // namespace ZarvoApp::LoadingScreen::Api
