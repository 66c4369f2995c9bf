// Buttons that open the sample windows: each sits on an object with a UI Button and, on every
// click, dispatches OpenWindowSignal with a fresh request for its window type and queue mode.
#pragma once

#include "engine/core/ClassName.h"
#include "ZarvoApp.WindowSystem/Binding/WindowSignals.h"

#include "engine/inject/View.h"

namespace Game::Core::Public::UI::Buttons {

namespace WS = ZarvoApp::WindowSystem::Api;

class OpenWindowButtonBase : public engine::inject::View {
 public:
  engine::inject::Inject<ZarvoApp::WindowSystem::Binding::OpenWindowSignal> OpenSignal{this};

  void Start() override;
  void OnDestroy() override;
  /// What a click does.
  void Open();

 protected:
  virtual WS::WindowType RequestType() const = 0;
  virtual WS::QueueTypes RequestQueueType() const = 0;

 private:
  int32_t _listener = 0;
};

class OpenPopupBtn final : public OpenWindowButtonBase {
 public:
  ENGINE_CLASS_NAME("Game.Core.Public.UI.Buttons.OpenPopupBtn")

 protected:
  WS::WindowType RequestType() const override;
  WS::QueueTypes RequestQueueType() const override { return WS::QueueTypes::None; }
};

class OpenWindowBtn final : public OpenWindowButtonBase {
 public:
  ENGINE_CLASS_NAME("Game.Core.Public.UI.Buttons.OpenWindowBtn")

 protected:
  WS::WindowType RequestType() const override;
  WS::QueueTypes RequestQueueType() const override { return WS::QueueTypes::None; }
};

class OpenAnotherPopupBtn final : public OpenWindowButtonBase {
 public:
  ENGINE_CLASS_NAME("Game.Core.Public.UI.Buttons.OpenAnotherPopupBtn")

 protected:
  WS::WindowType RequestType() const override;
  WS::QueueTypes RequestQueueType() const override { return WS::QueueTypes::Force; }
};

}  // namespace Game::Core::Public::UI::Buttons
