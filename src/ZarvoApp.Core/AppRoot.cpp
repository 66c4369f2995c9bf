/*
 * Applies the screen and frame rate settings, then splits creating the context from launching it
 * across two engine callbacks.
 */
#include "ZarvoApp.Core/AppRoot.h"

#include "ZarvoApp.Core/AppContext.h"
#include "engine/core/Application.h"

namespace ZarvoApp::Core {

void AppRoot::Awake() {
  engine::Screen::set_sleepTimeout(engine::Screen::NeverSleep);
  engine::Application::set_targetFrameRate(TARGET_FRAME_RATE);
  context = engine::inject::Context::Create<AppContext>(this, engine::inject::ContextStartupFlags::MANUAL_LAUNCH);
}

void AppRoot::OnEnable() {
  // Disabling and enabling the object again must not repeat the start sequence.
  if (_launched || !context) return;
  _launched = true;
  context->Launch();
}

}  // namespace ZarvoApp::Core
