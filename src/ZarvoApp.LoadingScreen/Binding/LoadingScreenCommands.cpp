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

using engine::inject::InjectionException;

namespace {

/// What the binder holds for a screen: the screen is a scene component, so a call after it was
/// destroyed fails with a message instead of reaching freed memory.
class BoundLoadingScreen final : public Api::ILoadingScreen {
 public:
  BoundLoadingScreen(Api::ILoadingScreen* screen, engine::Object* object) : _screen(screen), _object(object) {}
  void Show(std::function<void()> onShown) override { Live()->Show(std::move(onShown)); }
  void Hide(std::function<void()> onHidden) override { Live()->Hide(std::move(onHidden)); }
  void UpdateProgress(float progress) override { Live()->UpdateProgress(progress); }

 private:
  Api::ILoadingScreen* Live() const {
    if (!_object) throw std::runtime_error("the loading screen was destroyed");
    return _screen;
  }
  Api::ILoadingScreen* _screen;
  engine::Ref<engine::Object> _object;
};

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
    LogFailure(kName, "a loading screen key cannot be empty");
    return;
  }
  try {
    injectionBinder().GetInstance<Api::ILoadingScreen>(key)->Show(nullptr);
  } catch (const InjectionException& e) {
    if (e.code == InjectionException::Code::NoBinding) CreateScreen(key);
    else LogFailure(kName, e.what());
  } catch (const std::exception& e) {
    LogFailure(kName, e.what());
  }
}

void ShowLoadingScreenCommand::CreateScreen(const std::string& key) {
  engine::GameObject* screenTemplate = engine::Resources::Load<engine::GameObject>(key);
  if (!screenTemplate) {
    LogFailure(kName, "no loading screen template at '" + key + "'");
    return;
  }
  engine::Transform* parent = nullptr;
  if (auto* root = FindInLoadedScenes<Api::LoadingScreenRoot>()) parent = root->transform();
  else if (auto* canvas = FindInLoadedScenes<engine::Canvas>()) parent = canvas->transform();
  if (!parent) {
    LogFailure(kName, "no LoadingScreenRoot and no canvas to place the screen under");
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
    LogFailure(kName, "the template '" + key + "' carries no loading screen");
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
  try {
    injectionBinder().GetInstance<Api::ILoadingScreen>()->Hide(nullptr);
  } catch (const std::exception& e) {
    LogFailure(kName, e.what());
  }
}

}  // namespace ZarvoApp::LoadingScreen::Binding
