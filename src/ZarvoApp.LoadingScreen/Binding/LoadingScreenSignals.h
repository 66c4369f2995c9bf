// Signals of the loading screen; cross-context singletons bound in the app context.
#pragma once

#include "engine/inject/Signal.h"

#include <string>

namespace ZarvoApp::LoadingScreen::Binding {

/// Carries the key: the screen's template path and its binding name.
class ShowLoadingScreenSignal : public engine::inject::Signal<std::string> {};
/// Hides the screen created last.
class HideLoadingScreenSignal : public engine::inject::Signal<> {};

}  // namespace ZarvoApp::LoadingScreen::Binding
