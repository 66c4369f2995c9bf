// LoadingScreen: the full-screen cover with a progress bar that follows the shared loading-state
// model. Its template is authored visible, so a new screen counts as shown without a fade; Show
// and Hide fade the canvas group on its own object over _animDuration, and a hidden screen is
// inactive, transparent and not interactable. A Hide followed by a Show before the fade-out ends
// leaves it hidden (the Show sees it still shown). Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "ZarvoApp.LoadingScreen/Api/ILoadingScreen.h"
#include "ZarvoApp.LoadingScreen/Api/ILoadingStateModel.h"

#include "engine/inject/View.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

namespace ZarvoApp::LoadingScreen::Impl {

class LoadingScreen final : public engine::inject::View, public Api::ILoadingScreen {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.LoadingScreen.Impl.LoadingScreen")

  engine::inject::Inject<Api::ILoadingStateModel> LoadingState{this};

  engine::Ref<engine::Image> _progressBar;  ///< editable: a filled image
  float _animDuration = 0.15f;              ///< editable [Limit: >= 0] [Units: s]

  void Start() override;
  void OnDestroy() override;

  void Show(std::function<void()> onShown) override;
  void Hide(std::function<void()> onHidden) override;
  void UpdateProgress(float progress) override;

  bool isShown() const { return _isShown; }

 private:
  engine::CanvasGroup* Group();

  engine::CanvasGroup* _canvasGroupCached = nullptr;  ///< on this object: lives as long as this
  bool _isShown = true;
  int32_t _progressListener = 0;
};

}  // namespace ZarvoApp::LoadingScreen::Impl
