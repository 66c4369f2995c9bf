/*
 * Requests the game scene, then raises the loading progress from a routine on the context view
 * rather than on anything in the launcher scene being replaced.
 */
#include "ZarvoApp.Core/Commands/FinalizeStartCommand.h"

#include "ZarvoApp.Core/Commands/RoutineHost.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"

namespace ZarvoApp::Core {

void FinalizeStartCommand::Execute() {
  engine::Component* host = RoutineHost(*this);
  if (!host) {
    engine::Debug::LogError(engine::LogPrefix(FinalizeStartCommand::kShortName, "Execute") + "no context view to run on!");
    return;
  }
  host->StartRoutine(Run([m = LoadingState.ptr()] { return m->Progress(); },
                         [m = LoadingState.ptr()](float v) { m->SetProgress(v); }));
}

engine::Routine FinalizeStartCommand::Run(std::function<float()> get, std::function<void(float)> set) {
  engine::Debug::Log("App initialized, loading project scene...");
  engine::SceneManager::LoadScene(GAME_SCENE);
  float progress = 0.0f;
  do {
    progress += STEP;
    // Reads the model afresh each step, so progress set elsewhere meanwhile is kept. The loop
    // counts only its own steps: a start at 0.2 heads for about 0.7.
    if (get && set) set(get() + STEP);
    co_await engine::WaitForSecondsRealtime{DELAY};
  } while (progress < MAX_PROGRESS);
}

}  // namespace ZarvoApp::Core
