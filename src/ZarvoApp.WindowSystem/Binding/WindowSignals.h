// The signals through which views and commands reach the window service. All four are
// cross-context singletons bound in the app context, so a dispatch from the game scene runs the
// commands there, against the one WindowService of the run.
#pragma once

#include "ZarvoApp.WindowSystem/Api/IWindowContainer.h"
#include "ZarvoApp.WindowSystem/Api/OpenWindowRequest.h"
#include "ZarvoApp.WindowSystem/Api/WindowLayers.h"

#include "engine/inject/Signal.h"

#include <memory>

namespace ZarvoApp::WindowSystem::Binding {

class OpenWindowSignal : public engine::inject::Signal<std::shared_ptr<Api::OpenWindowRequest>> {};
class CloseWindowSignal : public engine::inject::Signal<Api::WindowLayers> {};
/// The container is a scene component: it is passed, and injected, without ownership.
class RegisterWindowContainerSignal : public engine::inject::Signal<Api::IWindowContainer*> {};
class UnregisterWindowContainerSignal : public engine::inject::Signal<Api::IWindowContainer*> {};

}  // namespace ZarvoApp::WindowSystem::Binding
