/*
 * Runs the two overridable hooks in a fixed order, modules before windows.
 */
#include "ZarvoApp.Core/Commands/InitializeWindowServiceCommand.h"

#include "engine/core/Debug.h"

namespace ZarvoApp::Core {

void InitializeWindowServiceCommand::Execute() {
  engine::Debug::Log("Initializing window service...");
  SetWindowModules();
  CacheWindows();
}

}  // namespace ZarvoApp::Core
