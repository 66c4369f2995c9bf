/*
 * Looks for the SDK object in the loaded scenes, creates it from its template if absent, then
 * waits in a routine for the core instance and initialises the bundle. Execute only starts that
 * routine, so later commands may run before the bundle is initialised. The scene search decides
 * just whether to instantiate; the wait tests the core's own instance.
 */
#include "ZarvoApp.Core/Commands/InitializeSDKBundleCommand.h"

#include "Core.SDKBundleLite/Api/ZarvoSDKCore.h"
#include "ZarvoApp.Core/Commands/RoutineHost.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"

namespace ZarvoApp::Core {

namespace {
bool IsSDKCore(const engine::Component& c) {
  // Compares only what follows the last dot: "A.B.ZarvoSDKCore" matches, and so does a bare
  // "ZarvoSDKCore".
  std::string_view name = c.TypeName();
  size_t dot = name.rfind('.');
  return (dot == std::string_view::npos ? name : name.substr(dot + 1)) == InitializeSDKBundleCommand::SDK_CORE_TYPE;
}
}  // namespace

engine::Component* InitializeSDKBundleCommand::FindSDKCore() {
  for (engine::Scene* scene : engine::Runtime::Get().loadedScenes())
    for (auto& go : scene->allObjects())
      for (auto& c : go->components())
        if (c->alive() && IsSDKCore(*c)) return c.get();
  return nullptr;
}

void InitializeSDKBundleCommand::Execute() {
  engine::Component* host = RoutineHost(*this);
  if (!host) {
    engine::Debug::LogError(engine::LogPrefix(InitializeSDKBundleCommand::kShortName, "Execute") + "no context view to run on!");
    return;
  }
  // The routine takes its own shared pointer, so the bundle stays alive across the waits without
  // the command.
  host->StartRoutine(Run(SDKBundle.ptr()));
}

engine::Routine InitializeSDKBundleCommand::Run(std::shared_ptr<core::api::Runtime::SDKBundle::ISDKInitialization> bundle) {
  if (!FindSDKCore()) {
    engine::Debug::LogWarning("ZarvoSDK object not found, instantiating...");
    // Ends the routine before the wait below, which has no time limit and would poll on if no core
    // appeared.
    if (!engine::Resources::Exists(std::string(SDK_TEMPLATE) + ".json")) {
      engine::Debug::LogWarning(engine::LogPrefix(InitializeSDKBundleCommand::kShortName, "Run") + "no \"ZarvoSDK\" template in the resources; the SDK bundle is not started.");
      co_return;
    }
    engine::GameObject* original = engine::Resources::Load<engine::GameObject>(SDK_TEMPLATE);
    if (!original) co_return;  // Resources logged why
    engine::GameObject* copy = engine::Instantiate(original);
    if (copy) copy->set_name(original->name());  // the template's name, no clone suffix
  }
  // The first test runs at once, in this frame.
  while (true) {
    if (ZarvoSDK::ZarvoSDKCore::Instance()) {
      if (bundle) bundle->Initialize();
      else engine::Debug::LogWarning(engine::LogPrefix(InitializeSDKBundleCommand::kShortName, "Run") + "no ISDKInitialization bound; the SDK bundle is not initialised.");
      co_return;
    }
    co_await engine::WaitForSecondsRealtime{POLL_INTERVAL};
  }
}

}  // namespace ZarvoApp::Core
