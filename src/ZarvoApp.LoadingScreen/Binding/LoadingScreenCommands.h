// ShowLoadingScreenCommand shows the screen bound under its key, creating it from the template
// at that resource path on the first request (under the LoadingScreenRoot, else the first
// canvas). The unnamed ILoadingScreen binding then points at the screen created last, which is
// the one HideLoadingScreenCommand hides. Both run in the app context, with its binder.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/inject/Command.h"

#include <string>

namespace ZarvoApp::LoadingScreen::Binding {

class ShowLoadingScreenCommand final : public engine::inject::Command {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.LoadingScreen.Binding.ShowLoadingScreenCommand")
  engine::inject::Inject<std::string> Key{this};
  void Execute() override;

 private:
  void CreateScreen(const std::string& key);
};

class HideLoadingScreenCommand final : public engine::inject::Command {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.LoadingScreen.Binding.HideLoadingScreenCommand")
  void Execute() override;
};

}  // namespace ZarvoApp::LoadingScreen::Binding
