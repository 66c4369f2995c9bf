/*
 * Starts the cheat menu and later takes its context-free classes off the screen. The start command
 * prepares the service, builds the screen, publishes it to other contexts and to the static panel
 * pointer, then registers and displays the classes of the absent key. The release command
 * unregisters that same key and passes the removed groups to the bound view. Both commands return
 * early when no service is injected.
 */
#include "ZarvoApp.Cheats/Binding/CheatCommands.h"

#include "ZarvoApp.Cheats/Binding/CheatsRoot.h"
#include "ZarvoApp.Cheats/Binding/ExtendedCheatService.h"
#include "ZarvoApp.Cheats/Impl/View/CheatScreenViews.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/inject/Context.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace ZarvoApp::Cheats::Binding {

using namespace Impl::View;

MainCheatViewHandle::MainCheatViewHandle(CheatScreenView* screen) : _screen(screen) {}

void MainCheatViewHandle::DisplayCheats(const Api::CheatClassGroups& cheats) {
  if (_screen) _screen->DisplayCheats(cheats);
}

void MainCheatViewHandle::HideCheats(const Api::CheatClassGroups& cheats) {
  if (_screen) _screen->HideCheats(cheats);
}

engine::RectTransform* InitializeCheatsCommand::GetCheatRoot() {
  // A CheatsRoot whose transform is not a RectTransform does not end the search; control falls
  // through to the canvas lookup.
  if (auto* root = engine::Object::FindObjectOfType<CheatsRoot>(true))
    if (auto* rect = dynamic_cast<engine::RectTransform*>(root->transform())) return rect;
  auto view = injectionBinder().TryGetInstance<engine::GameObject>(engine::inject::ContextKeys::CONTEXT_VIEW);
  if (!view) return nullptr;
  for (engine::Transform* child : view->transform()->children())
    if (auto* canvas = child->gameObject()->GetComponentInChildren<engine::Canvas>(true))
      if (auto* rect = canvas->rectTransform()) return rect;
  return dynamic_cast<engine::RectTransform*>(view->transform());
}

void InitializeCheatsCommand::Execute() {
  auto* service = dynamic_cast<ExtendedCheatService*>(Service.get());
  if (!service) return;  // the cheat menu is not connected
  // Must precede RegisterCheats below: without a binder, ClassInstanceHandler leaves new cheat
  // objects uninjected.
  service->SetInjectionBinder(&injectionBinder());

  auto builder = CheatViewBuilder::Create();
  if (!builder) return;
  engine::RectTransform* root = GetCheatRoot();
  CheatScreenView* screen = builder->BuildView<CheatScreenView>(root);
  if (!screen) {
    engine::Debug::LogError(std::string(kShortName) + ".Execute: no cheat screen built: CheatViewConfig holds no CheatScreenView template");
    return;
  }
  // Ownership of the builder moves into the screen here, so BuildView has to run before this call
  // and the local builder must not be used after it.
  screen->Initialize(service->QuickAccessRegister(), std::make_unique<DefaultCheatViewActivator>(), std::move(builder),
                     service->ShowOnStart());
  injectionBinder().Bind<Api::IMainCheatView>().ToValue(std::make_shared<MainCheatViewHandle>(screen)).CrossContext();
  Api::Cheats::CheatPanel = screen;
  screen->DisplayCheats(service->RegisterCheats(std::nullopt));
}

void ReleaseContextCheatsCommand::Execute() {
  if (!Service) return;
  // Unregistering does not depend on the view, so the groups leave the registry even when no
  // screen is bound.
  auto removed = Service->UnregisterCheats(std::nullopt);
  if (CheatView) CheatView->HideCheats(removed);
}

}  // namespace ZarvoApp::Cheats::Binding
