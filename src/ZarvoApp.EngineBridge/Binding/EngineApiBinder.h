// EngineApiBinder: IEngineApi to EngineApiProvider, a cross-context singleton of the app context.
#pragma once

#include "engine/inject/Inject.h"

namespace ZarvoApp::EngineBridge::Binding {

class EngineApiBinder {
 public:
  void BindInjections(engine::inject::IInjectionBinder& binder);
};

}  // namespace ZarvoApp::EngineBridge::Binding
