/*
 * Maps the interface to its provider as one shared instance, so observers and routines from
 * different contexts meet in the same object.
 */
#include "ZarvoApp.EngineBridge/Binding/EngineApiBinder.h"

#include "ZarvoApp.EngineBridge/Impl/EngineApiProvider.h"

namespace ZarvoApp::EngineBridge::Binding {

void EngineApiBinder::BindInjections(engine::inject::IInjectionBinder& binder) {
  binder.Bind<Api::IEngineApi>().To<Impl::EngineApiProvider>().ToSingleton().CrossContext();
}

}  // namespace ZarvoApp::EngineBridge::Binding
