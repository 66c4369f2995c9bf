#include "ZarvoApp.LoadingScreen/Binding/LoadingScreenCommands.h"

#include "ZarvoApp.LoadingScreen/Api/ILoadingScreen.h"
#include "ZarvoApp.LoadingScreen/Api/LoadingScreenRoot.h"

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/Runtime.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"
#include "engine/inject/InjectionBinder.h"
#include "engine/ui/Canvas.h"

namespace ZarvoApp::LoadingScreen::Binding {

namespace {

/// What the binder holds for a screen: the screen is a scene component, so once it is destroyed
/// calls do nothing instead of reaching freed memory (the commands test `destroyed` and say so).
class BoundLoadingScreen final : public Api::ILoadingScreen {
 public:
  BoundLoadingScreen(Api::ILoadingScreen* screen, engine::Object* object) : _screen(screen), _object(object) {}
  void Show(std::function<void()> onShown) override {
    if (_object) _screen->Show(std::move(onShown));
  }
  void Hide(std::function<void()> onHidden) override {
    if (_object) _screen->Hide(std::move(onHidden));
  }
  void UpdateProgress(float progress) override {
    if (_object) _screen->UpdateProgress(progress);
  }
  bool destroyed() const { return !_object; }

 private:
  Api::ILoadingScreen* _screen;
  engine::Ref<engine::Object> _object;
};

constexpr const char* kDestroyed = "the loading screen was destroyed";

bool Destroyed(const std::shared_ptr<Api::ILoadingScreen>& screen) {
  auto* bound = dynamic_cast<const BoundLoadingScreen*>(screen.get());
  return bound && bound->destroyed();
}

/// Active itself and through every parent. Tested by the flags, not by activeInHierarchy, because
/// the first request comes while the launcher scene is still being activated (parents first).
bool ActiveBySelf(const engine::GameObject* go) {
  for (const engine::Transform* t = go->transform(); t; t = t->parent())
    if (!t->gameObject()->activeSelf()) return false;
  return true;
}

template <class T>
T* FindInLoadedScenes() {
  for (engine::Scene* scene : engine::Runtime::Get().loadedScenes())
    for (auto& go : scene->allObjects())
      if (T* found = go->GetComponent<T>(); found && go->alive() && ActiveBySelf(go.get())) return found;
  return nullptr;
}

void LogFailure(std::string_view command, std::string_view what) {
  engine::Debug::LogError(engine::Str::Format("{0}: {1}", command, what));
}

}  // namespace

void ShowLoadingScreenCommand::Execute() {
  const std::string key = Key ? *Key : std::string();
  if (key.empty()) {
    // The binder takes an empty name for the unnamed binding, which is the screen created last.
    LogFailure(kShortName, "a loading screen key cannot be empty");
    return;
  }
  // A screen not created yet is the expected first case, not a failure.
  auto& binder = injectionBinder();
  if (!binder.HasBinding<Api::ILoadingScreen>(key)) {
    CreateScreen(key);
    return;
  }
  auto screen = binder.GetInstance<Api::ILoadingScreen>(key);
  if (Destroyed(screen)) LogFailure(kShortName, kDestroyed);
  else screen->Show(nullptr);
}

void ShowLoadingScreenCommand::CreateScreen(const std::string& key) {
  engine::GameObject* screenTemplate = engine::Resources::Load<engine::GameObject>(key);
  if (!screenTemplate) {
    LogFailure(kShortName, "no loading screen template at '" + key + "'");
    return;
  }
  engine::Transform* parent = nullptr;
  if (auto* root = FindInLoadedScenes<Api::LoadingScreenRoot>()) parent = root->transform();
  else if (auto* canvas = FindInLoadedScenes<engine::Canvas>()) parent = canvas->transform();
  if (!parent) {
    LogFailure(kShortName, "no LoadingScreenRoot and no canvas to place the screen under");
    return;
  }
  engine::GameObject* copy = engine::Instantiate(screenTemplate, parent);
  Api::ILoadingScreen* screen = nullptr;
  engine::Component* screenComponent = nullptr;
  for (auto& c : copy->components())
    if ((screen = dynamic_cast<Api::ILoadingScreen*>(c.get()))) {
      screenComponent = c.get();
      break;
    }
  if (!screen) {
    engine::Object::Destroy(copy);
    LogFailure(kShortName, "the template '" + key + "' carries no loading screen");
    return;
  }
  auto& binder = injectionBinder();
  std::shared_ptr<Api::ILoadingScreen> value = std::make_shared<BoundLoadingScreen>(screen, screenComponent);
  binder.Bind<Api::ILoadingScreen>().ToValue(value).ToName(key);
  binder.Unbind<Api::ILoadingScreen>();
  binder.Bind<Api::ILoadingScreen>().ToValue(value);
  value->Show(nullptr);  // a new screen is already shown: this changes nothing
}

void HideLoadingScreenCommand::Execute() {
  auto& binder = injectionBinder();
  if (!binder.HasBinding<Api::ILoadingScreen>()) {
    LogFailure(kShortName, engine::inject::InjectionBinder::NoBindingMessage(typeid(Api::ILoadingScreen)));
    return;
  }
  auto screen = binder.GetInstance<Api::ILoadingScreen>();
  if (Destroyed(screen)) LogFailure(kShortName, kDestroyed);
  else screen->Hide(nullptr);
}

}  // namespace ZarvoApp::LoadingScreen::Binding
