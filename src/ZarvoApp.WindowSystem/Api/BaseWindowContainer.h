// BaseWindowContainer: the scene node of one window layer. It registers with the window service
// when it starts and unregisters when destroyed, parents the layer's windows, and owns the
// layer's shading (an IWindowShading on its object or below). While the container is
// interactable a click on the shading closes the layer's window. Main thread only.
#pragma once

#include "ZarvoApp.WindowSystem/Api/IWindowContainer.h"
#include "ZarvoApp.WindowSystem/Api/IWindowShading.h"
#include "ZarvoApp.WindowSystem/Binding/WindowSignals.h"

#include "engine/inject/Injectable.h"
#include "engine/inject/View.h"

namespace ZarvoApp::WindowSystem::Api {

class BaseWindowContainer : public engine::inject::View, public IWindowContainer {
 public:
  engine::inject::Inject<Binding::CloseWindowSignal> CloseSignal{this};
  engine::inject::Inject<Binding::RegisterWindowContainerSignal> RegisterSignal{this};
  engine::inject::Inject<Binding::UnregisterWindowContainerSignal> UnregisterSignal{this};

  void Start() override;
  void OnDestroy() override;

  engine::Transform* Root() override { return transform(); }
  bool Interactable() const override { return _interactable; }
  /// Attaches the shading's click listener while true, detaches it while false.
  void SetInteractable(bool value) override;
  void ShadeIn() override;
  void ShadeOut() override;

 private:
  /// Looked up once, on first use.
  IWindowShading* Shading();
  void OnShadingClick();

  bool _interactable = false;
  bool _registered = false;  ///< sent the register signal in Start
  IWindowShading* _shadingCached = nullptr;
  engine::Ref<engine::Object> _shadingObject;  ///< the shading may sit on a child destroyed first
  bool _getShading = true;
  int32_t _clickListener = 0;
};

}  // namespace ZarvoApp::WindowSystem::Api
