// The commands of the window signals: each hands its signal's argument to the window service.
#pragma once

#include "ZarvoApp.WindowSystem/Api/IWindowService.h"

#include "engine/inject/Command.h"

namespace ZarvoApp::WindowSystem::Binding {

class OpenWindowCommand final : public engine::inject::Command {
 public:
  engine::inject::Inject<Api::IWindowService> Service{this};
  engine::inject::Inject<Api::OpenWindowRequest> Request{this};
  // Passes the shared pointer rather than a raw one, so the service can keep the request after
  // this command has finished.
  void Execute() override { Service->OpenWindow(Request.ptr()); }
};

class CloseWindowCommand final : public engine::inject::Command {
 public:
  engine::inject::Inject<Api::IWindowService> Service{this};
  engine::inject::Inject<Api::WindowLayers> Layer{this};
  // The signal carries a layer and no window, so the close applies to whatever that layer shows
  // when the command runs.
  void Execute() override { Service->CloseWindow(*Layer); }
};

class RegisterWindowContainerCommand final : public engine::inject::Command {
 public:
  engine::inject::Inject<Api::IWindowService> Service{this};
  engine::inject::Inject<Api::IWindowContainer> Container{this};
  // Only a raw pointer is handed over; the scene keeps ownership, which is why a matching
  // unregister is needed.
  void Execute() override { Service->RegisterWindowContainer(Container.get()); }
};

class UnregisterWindowContainerCommand final : public engine::inject::Command {
 public:
  engine::inject::Inject<Api::IWindowService> Service{this};
  engine::inject::Inject<Api::IWindowContainer> Container{this};
  // Takes the container itself rather than its layer, so the service can tell which one is
  // leaving.
  void Execute() override { Service->UnregisterWindowContainer(Container.get()); }
};

}  // namespace ZarvoApp::WindowSystem::Binding
