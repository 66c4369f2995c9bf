/*
 * Logs, then runs the two hooks in a fixed order, so caching can rely on what SetWindowModules
 * prepared.
 */
#include "ZarvoApp.WindowSystem/Binding/InitializeWindowServiceCommand.h"

#include "engine/core/Debug.h"

namespace ZarvoApp::WindowSystem::Binding {

void InitializeWindowServiceCommand::Execute() {
  engine::Debug::Log("Initializing window service...");
  SetWindowModules();
  CacheWindows();
}

}  // namespace ZarvoApp::WindowSystem::Binding
