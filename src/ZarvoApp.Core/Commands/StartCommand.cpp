#include "ZarvoApp.Core/Commands/StartCommand.h"

#include "engine/core/Debug.h"

namespace ZarvoApp::Core {

void StartCommand::Execute() {
  engine::Debug::Log("Initializing app...");
  s->Dispatch(LOADING_SCREEN_KEY);  // the screen is created and shown before the dispatch returns
}

}  // namespace ZarvoApp::Core
