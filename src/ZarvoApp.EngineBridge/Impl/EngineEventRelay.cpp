/*
 * Passes each engine callback to the matching observer list of the provider; the null tests cover
 * the time before SetProvider and after the provider's destructor has cleared the pointer.
 */
#include "ZarvoApp.EngineBridge/Impl/EngineEventRelay.h"

#include "ZarvoApp.EngineBridge/Impl/EngineApiProvider.h"

namespace ZarvoApp::EngineBridge::Impl {

void EngineEventRelay::Update() {
  if (_provider) _provider->NotifyUpdate();
}
void EngineEventRelay::OnApplicationFocus(bool hasFocus) {
  if (_provider) _provider->NotifyFocus(hasFocus);
}
void EngineEventRelay::OnApplicationPause(bool paused) {
  if (_provider) _provider->NotifyPause(paused);
}
void EngineEventRelay::OnApplicationQuit() {
  if (_provider) _provider->NotifyQuit();
}

}  // namespace ZarvoApp::EngineBridge::Impl
