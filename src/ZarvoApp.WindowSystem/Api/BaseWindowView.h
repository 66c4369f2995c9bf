// BaseWindowView: base of the windows and pop-ups the window service shows. A window type is its
// component class (declare kFullName and TypeName() in each one); its template lives under the
// resource folder "Windows/" with exactly one IWindowAnimation component beside it. Input is
// locked while the show or hide animation runs, so a close during an animation is ignored.
// Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "ZarvoApp.WindowSystem/Api/IWindow.h"
#include "ZarvoApp.WindowSystem/Api/Window/IWindowAnimation.h"
#include "ZarvoApp.WindowSystem/Binding/WindowSignals.h"

#include "engine/inject/Injectable.h"
#include "engine/inject/View.h"

namespace ZarvoApp::WindowSystem::Api {

class BaseWindowView : public engine::inject::View, public IWindow {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.WindowSystem.Api.BaseWindowView")
  /// The name a window's refused close goes by in the log ("Window.Close: ..."), whatever its class.
  static constexpr std::string_view kLogName = "Window";
  engine::inject::Inject<Binding::CloseWindowSignal> CloseSignal{this};

  /// True when created; false while a show or hide animation runs, and after a hide.
  bool IsInputAllowed() const { return _isInputAllowed; }
  void SetIsInputAllowed(bool value) { _isInputAllowed = value; }

  engine::RectTransform* Rect() override;
  std::shared_ptr<WindowOptions> Options() const override { return _options; }
  void SetOptions(std::shared_ptr<WindowOptions> options) override { _options = std::move(options); }
  bool IsClosable() const override { return true; }
  void Show(AnimationTypes animType, std::function<void()> onShown) override;
  void Hide(AnimationTypes animType, std::function<void()> onHidden) override;
  void Release() override;
  WindowType GetWindowType() const override { return WindowType(std::string(TypeName())); }

  /// What the window's close button calls: asks the service to close the window's layer.
  virtual void Close();

 private:
  Window::IWindowAnimation* Animation();

  bool _isInputAllowed = true;
  bool _isHiding = false;  ///< from the start of a hide until the window is released
  std::shared_ptr<WindowOptions> _options;
  Window::IWindowAnimation* _animCached = nullptr;  ///< on the same object: lives as long as this
  engine::RectTransform* _cachedTransform = nullptr;
};

}  // namespace ZarvoApp::WindowSystem::Api
