#include "Game.Core.Public/InitializeGameWindowsCommand.h"

#include "Game.Core.Public/UI/SimpleWindows.h"
#include "ZarvoApp.Core/Commands/RoutineHost.h"
#include "engine/core/Debug.h"

namespace Game::Core::Public {

namespace WS = ZarvoApp::WindowSystem::Api;

namespace {
engine::Routine CacheThenRelease(std::shared_ptr<WS::IWindowService> service, std::vector<WS::WindowType> types,
                                 engine::inject::Command* command) {
  co_await service->CacheWindows(std::move(types));
  command->Release();
}
}  // namespace

void InitializeGameWindowsCommand::CacheWindows() {
  engine::Component* host = ZarvoApp::Core::RoutineHost(*this);
  if (!host) {
    engine::Debug::LogError(engine::LogPrefix(InitializeGameWindowsCommand::kShortName, "CacheWindows") + "no context view to run on!");
    return;
  }
  Retain();
  // The binder keeps a retained command alive until it releases, and the routine ends with the
  // context view, which owns the context and so the binder: the command outlives the routine.
  host->StartRoutine(CacheThenRelease(
      Service.ptr(), {WS::WindowTypeOf<UI::SimplePopup>(), WS::WindowTypeOf<UI::SimpleWindow>()}, this));
}

}  // namespace Game::Core::Public
