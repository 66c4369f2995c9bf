// The cheat menu's commands.
//   InitializeCheatsCommand      first in the app's start sequence. Without a connected cheat
//                                service (a release build) it does nothing. Otherwise it builds
//                                the cheat screen under GetCheatRoot from "CheatViewConfig",
//                                binds it as IMainCheatView (shared by every context), sets it as
//                                the cheat panel and shows the classes of the absent key.
//   ReleaseContextCheatsCommand  takes the absent key's classes off the screen again.
// Main thread only.
#pragma once

#include "ZarvoApp.Cheats/Api/ICheatService.h"
#include "engine/core/ClassName.h"
#include "engine/inject/Command.h"

#include "ZarvoApp.Cheats/Impl/View/CheatScreenViews.h"

namespace engine {
class RectTransform;
}

namespace ZarvoApp::Cheats::Binding {

/// The cheat screen as the contexts see it: forwards to the screen while it exists, so a late
/// caller (a context going away after the screen) finds nothing instead of a destroyed object.
class MainCheatViewHandle final : public Api::IMainCheatView {
 public:
  explicit MainCheatViewHandle(Impl::View::CheatScreenView* screen);
  void DisplayCheats(const Api::CheatClassGroups& cheats) override;
  void HideCheats(const Api::CheatClassGroups& cheats) override;

 private:
  engine::Ref<Impl::View::CheatScreenView> _screen;
};

class InitializeCheatsCommand : public engine::inject::Command {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.Cheats.Binding.InitializeCheatsCommand")
  static constexpr const char* SCREEN_TEMPLATE_NOTE = "the CheatScreenView template of CheatViewConfig";

  engine::inject::Inject<Api::ICheatService> Service{this, engine::inject::Optional};

  void Execute() override;
  /// The rectangle that hosts the cheat screen: the scene's CheatsRoot, else the first canvas
  /// under the context's view object, else that object's own rectangle, else nothing.
  engine::RectTransform* GetCheatRoot();
};

class ReleaseContextCheatsCommand : public engine::inject::Command {
 public:
  engine::inject::Inject<Api::ICheatService> Service{this, engine::inject::Optional};
  engine::inject::Inject<Api::IMainCheatView> CheatView{this, engine::inject::Optional};
  void Execute() override;
};

}  // namespace ZarvoApp::Cheats::Binding
