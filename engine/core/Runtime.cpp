#include "engine/core/Runtime.h"
#include "engine/core/Assert.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

namespace {
Runtime* g_runtime = nullptr;
constexpr int kFixed = 0, kUpdate = 1, kLate = 2;
constexpr size_t kPrefetchAhead = 32;
}  // namespace

Runtime::Runtime() : Runtime(Options{}) {}

Runtime::Runtime(Options options) : _clock(std::move(options.clock)) {
  ENGINE_ASSERT(!g_runtime, "Only one Runtime may exist at a time; destroy the previous one first");
  g_runtime = this;
  if (!_clock) _clock = std::make_unique<SimulatedClock>(60);
  Time::state() = TimeState{};
  Application::ResetQuitRequest();
  if (options.loadProjectSettings) ProjectSettings::Load();
  else ProjectSettings::Reset();
  PlayerPrefs::Reload();  // a new run reads the preferences from disk
  _ddolScene = std::make_unique<Scene>("DontDestroyOnLoad", Scene::Kind::DontDestroyOnLoad);
  _assetScene = std::make_unique<Scene>("Assets", Scene::Kind::Assets);
  _routines = std::make_unique<RoutineScheduler>();
  _scenes.push_back(std::make_unique<Scene>("Untitled"));
}

namespace {
SceneStorage g_sceneStorage;
}  // namespace

void Runtime::SetSceneStorage(SceneStorage storage) { g_sceneStorage = storage; }

Runtime::~Runtime() {
  Shutdown();
  if (g_sceneStorage.unloadAll) g_sceneStorage.unloadAll();
  _routines->Clear();
  _scenes.clear();
  _ddolScene.reset();
  _assetScene.reset();
  g_runtime = nullptr;
  DestroyServices();
}

void Runtime::AdoptService(RuntimeService slot, ServicePtr service) {
  ServicePtr& held = _services[static_cast<size_t>(slot)];
  ENGINE_ASSERT(!held, "AdoptService: this Runtime already has that service; look it up with FindService first");
  held = std::move(service);
}

void Runtime::DestroyServices() {
  // In slot order (RuntimeService). Each slot is emptied before its service goes, so a lookup
  // from inside a destructor finds nothing rather than a half-destroyed service.
  for (ServicePtr& held : _services) {
    ServicePtr service = std::move(held);  // leaves the slot empty
    service.reset();
  }
}

Runtime& Runtime::Get() {
  ENGINE_ASSERT(g_runtime, "No Runtime: create an engine::Runtime before using scenes, objects or routines");
  return *g_runtime;
}

bool Runtime::Exists() { return g_runtime != nullptr; }

// ---- frame ---------------------------------------------------------------------------------------

void Runtime::Tick() {
  if (_shutdown) return;
  TimeState& t = Time::state();
  t.inFrame = true;

  // 1. clock: frame 0 starts at time 0 and reports one frame of delta
  double unscaled = std::min(_clock->NextFrameDelta(), t.maximumDeltaTime);
  t.unscaledDeltaTime = unscaled;
  t.deltaTime = unscaled * t.timeScale;
  if (t.frameCount > 0) {
    t.unscaledTime += unscaled;
    t.time += t.deltaTime;
  }
  t.realtime = _clock->Realtime();

  // 2. input
  RunHooks(FramePhase::Input);

  // 3. starts
  RunPendingStarts();

  // 4. fixed steps, caught up to the frame's time
  while (t.fixedTime + t.fixedDeltaTime <= t.time + 1e-9) {
    t.fixedTime += t.fixedDeltaTime;
    t.inFixedStep = true;
    double savedDelta = t.deltaTime;
    t.deltaTime = t.fixedDeltaTime;
    Walk(kFixed, Component::kHasFixedUpdate, [](Component* c) { c->FixedUpdate(); });
    RunHooks(FramePhase::Physics);
    RunHooks(FramePhase::FixedTweens);
    ++t.fixedStepCount;
    _routines->ResumeFixed();
    t.deltaTime = savedDelta;
    t.inFixedStep = false;
  }

  // 5. starts of components enabled during the fixed steps
  RunPendingStarts();

  // 6. update
  Walk(kUpdate, Component::kHasUpdate, [](Component* c) { c->Update(); });

  // 7. routines
  _routines->ResumeFrame();

  // 8. tweens
  RunHooks(FramePhase::Tweens);

  // 9. late update
  Walk(kLate, Component::kHasLateUpdate, [](Component* c) { c->LateUpdate(); });
  RunHooks(FramePhase::LateUpdate);

  // 10. render
  RunHooks(FramePhase::Render);

  // 11. end of frame
  RunHooks(FramePhase::EndOfFrame);
  ProcessDestroyQueue();
  if (!_pendingScene.empty()) {
    std::string name = std::move(_pendingScene);
    _pendingScene.clear();
    DoSceneLoad(name);
  }
  ++t.frameCount;
  t.inFrame = false;
}

void Runtime::RunFrames(int64_t frames) {
  for (int64_t i = 0; i < frames && !Application::isQuitRequested(); ++i) Tick();
}

void Runtime::RunSeconds(double seconds) {
  double end = Time::unscaledTimeAsDouble() + seconds;
  while (Time::unscaledTimeAsDouble() + 1e-9 < end && !Application::isQuitRequested()) Tick();
}

void Runtime::Shutdown() {
  if (_shutdown) return;
  SendApplicationQuit();
  _shutdown = true;
  for (auto& s : _scenes) UnloadScene(s.get());
  UnloadScene(_ddolScene.get());
  ProcessDestroyQueue();
  _routines->Clear();
}

template <class Fn>
void Runtime::Walk(int which, uint8_t flag, Fn&& call) {
  UpdateList& list = _lists[which];
  ++_walkDepth;
  // Entries appended during the walk (re-enabled components) wait for the next frame. The list
  // may grow (and move) inside a call, so it is indexed afresh each time.
  const size_t n = list.items.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list.items[i];
    if (!c) continue;
    // Components sit in creation order in their size's blocks, but reused slots and other
    // types break the order: fetch the ones a few places ahead while this one runs (the first
    // two cache lines: the vtable pointer and the subclass's first fields).
    if (i + kPrefetchAhead < n)
      if (const Component* ahead = list.items[i + kPrefetchAhead]) {
        __builtin_prefetch(ahead);
        __builtin_prefetch(reinterpret_cast<const char*>(ahead) + 64);
      }
    // A type without this handler ran the base version once (which cleared the flag): drop it
    // now. Checking before the call never touches c after it, when it may have been freed.
    if (!(c->_updateFlags & flag)) {
      ListRemove(which, c);
      continue;
    }
    call(c);
  }
  --_walkDepth;
  Compact(which);
}

void Runtime::RunHooks(FramePhase phase) { _hooks[static_cast<size_t>(phase)].Invoke(); }

// A hook's id names its phase and its listener in that phase's list.
constexpr int32_t kPhaseCount = static_cast<int32_t>(FramePhase::Count);

int32_t Runtime::AddHook(FramePhase phase, std::function<void()> fn) {
  if (!fn) return 0;
  const int32_t p = static_cast<int32_t>(phase);
  return _hooks[static_cast<size_t>(p)].AddListener(std::move(fn)) * kPhaseCount + p;
}

void Runtime::RemoveHook(int32_t id) {
  if (id <= 0) return;
  _hooks[static_cast<size_t>(id % kPhaseCount)].RemoveListener(id / kPhaseCount);
}

// ---- component state -----------------------------------------------------------------------------

namespace {
/// The component, its object or an ancestor waits for destruction at the end of this frame.
bool LeavingAtEndOfFrame(const Component* c) {
  if (c->life()->pendingDestroy) return true;
  for (const Transform* t = c->transform(); t; t = t->parent())
    if (t->gameObject()->life()->pendingDestroy) return true;
  return false;
}
}  // namespace

void Runtime::RunPendingStarts() {
  while (!_pendingStart.empty()) {
    auto batch = std::move(_pendingStart);
    _pendingStart.clear();
    for (auto& ref : batch) {
      Component* c = ref.get();
      if (!c || c->_started || !c->_enabledCalled) continue;  // disabled again: starts when re-enabled
      if (LeavingAtEndOfFrame(c)) continue;                     // destroyed before it ever ran
      c->_started = true;
      c->Start();
      if (c->_enabledCalled && c->alive()) {
        ListAdd(kFixed, c);
        ListAdd(kUpdate, c);
        ListAdd(kLate, c);
      }
    }
  }
}

void Runtime::ListAdd(int which, Component* c) {
  uint8_t flag = which == kFixed ? Component::kHasFixedUpdate : which == kUpdate ? Component::kHasUpdate
                                                                                 : Component::kHasLateUpdate;
  if (!(c->_updateFlags & flag) || c->_slots[which] >= 0) return;
  c->_slots[which] = static_cast<int32_t>(_lists[which].items.size());
  _lists[which].items.push_back(c);
}

void Runtime::ListRemove(int which, Component* c) {
  int32_t slot = c->_slots[which];
  if (slot < 0) return;
  _lists[which].items[static_cast<size_t>(slot)] = nullptr;
  ++_lists[which].holes;
  c->_slots[which] = -1;
}

void Runtime::Compact(int which) {
  UpdateList& list = _lists[which];
  if (list.holes == 0 || _walkDepth > 0) return;
  size_t w = 0;
  for (size_t r = 0; r < list.items.size(); ++r) {
    Component* c = list.items[r];
    if (!c) continue;
    c->_slots[which] = static_cast<int32_t>(w);
    list.items[w++] = c;
  }
  list.items.resize(w);
  list.holes = 0;
}

void Runtime::EnableComponent(Component* c) {
  c->_enabledCalled = true;
  if (!c->_started) _pendingStart.emplace_back(c);
  else {
    ListAdd(kFixed, c);
    ListAdd(kUpdate, c);
    ListAdd(kLate, c);
  }
  c->OnEnable();
}

void Runtime::DisableComponent(Component* c) {
  c->_enabledCalled = false;
  ListRemove(kFixed, c);
  ListRemove(kUpdate, c);
  ListRemove(kLate, c);
  c->OnDisable();
}

void Runtime::UpdateComponentState(Component* c) {
  GameObject* go = c->_gameObject;
  bool want = c->_enabled && go->_activeInHierarchy && !c->life()->destroyed && !c->_destroyCalled;
  if (want == c->_enabledCalled) return;
  if (want) {
    if (!c->_awoken) {
      c->_awoken = true;
      c->Awake();
      if (!(c->_enabled && go->_activeInHierarchy) || c->_enabledCalled) return;
    }
    EnableComponent(c);
  } else {
    DisableComponent(c);
  }
}

// ---- destruction ---------------------------------------------------------------------------------

void Runtime::QueueDestroy(Object* obj) {
  obj->life()->pendingDestroy = true;
  _destroyQueue.push_back(obj);
}

void Runtime::DestroyNow(Object* obj) {
  obj->life()->pendingDestroy = true;
  if (auto* go = dynamic_cast<GameObject*>(obj)) DestroyGameObjectTree(go, true);
  else if (auto* c = dynamic_cast<Component*>(obj)) DestroyComponentNow(c);
}

void Runtime::ProcessDestroyQueue() {
  // OnDestroy may destroy more; keep going until the queue is empty.
  while (!_destroyQueue.empty()) {
    auto batch = std::move(_destroyQueue);
    _destroyQueue.clear();
    // Resolve liveness through the life flags: an earlier entry may have freed a later one.
    std::vector<std::pair<Object*, std::shared_ptr<LifeFlag>>> items;
    items.reserve(batch.size());
    for (Object* o : batch) items.emplace_back(o, o->life());
    for (auto& [o, life] : items) {
      if (life->destroyed) continue;
      o->life()->pendingDestroy = true;
      if (auto* go = dynamic_cast<GameObject*>(o)) DestroyGameObjectTree(go, false);
      else if (auto* c = dynamic_cast<Component*>(o)) DestroyComponentNow(c);
    }
  }
  FreeDestroyedObjects();
}

void Runtime::FreeDestroyedObjects() {
  if (_unfreedScenes.empty()) return;
  auto scenes = std::move(_unfreedScenes);
  _unfreedScenes.clear();
  // Objects leave their scene in one pass per scene; their destructors run after the scene's
  // lists are consistent again.
  std::vector<std::unique_ptr<GameObject>> dead;
  auto sweep = [&dead](Scene* s) {
    std::erase_if(s->_roots, [](GameObject* g) { return g->life()->destroyed; });
    auto& objs = s->_objects;
    auto keep = std::stable_partition(objs.begin(), objs.end(), [](auto& g) { return !g->life()->destroyed; });
    for (auto it = keep; it != objs.end(); ++it) dead.push_back(std::move(*it));
    objs.erase(keep, objs.end());
  };
  for (Scene* s : scenes) sweep(s);
  for (auto& g : dead) g->_scene = nullptr;
  dead.clear();
}

void Runtime::DestroyComponentNow(Component* c) {
  if (c->life()->destroyed) return;
  GameObject* go = c->_gameObject;
  if (c == go->_transform) {
    Debug::LogError("Can't destroy Transform component of '" + go->name() + "'. Destroy the GameObject instead.");
    c->life()->pendingDestroy = false;
    return;
  }
  c->_destroyCalled = true;
  if (c->_enabledCalled) DisableComponent(c);
  if (c->_routineCount > 0) _routines->StopAllOwnedBy(c);
  if (c->_awoken) c->OnDestroy();
  auto& comps = go->_components;
  auto it = std::find_if(comps.begin(), comps.end(), [c](auto& p) { return p.get() == c; });
  if (it != comps.end()) comps.erase(it);  // frees it; its life flag reads destroyed
}

void Runtime::DestroyGameObjectTree(GameObject* go, bool freeNow) {
  if (go->life()->destroyed) return;
  go->life()->pendingDestroy = true;
  if (go->_activeInHierarchy) go->PropagateDeactivation();
  // OnDestroy: this object's components, then the children's (depth first).
  std::vector<GameObject*> order;
  std::vector<GameObject*> stack{go};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    order.push_back(g);
    for (auto it = g->_transform->_children.rbegin(); it != g->_transform->_children.rend(); ++it)
      stack.push_back((*it)->gameObject());
  }
  for (GameObject* g : order) {
    g->life()->pendingDestroy = true;
    for (size_t i = 0; i < g->_components.size(); ++i) {
      Component* c = g->_components[i].get();
      c->life()->pendingDestroy = true;
      if (c->_routineCount > 0) _routines->StopAllOwnedBy(c);
      if (c->_awoken && !c->_destroyCalled) {
        c->_destroyCalled = true;
        c->OnDestroy();
      }
    }
  }
  // Detach from the parent, then free the whole subtree from its scene.
  Transform* t = go->_transform;
  Scene* scene = go->_scene;
  if (t->_parent) std::erase(t->_parent->_children, t);
  else if (scene && freeNow) std::erase(scene->_roots, go);  // else swept with the objects
  t->_parent = nullptr;
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    GameObject* g = *it;
    g->life()->destroyed = true;
    for (auto& c : g->_components) c->life()->destroyed = true;
    for (int w = 0; w < 3; ++w)
      for (auto& c : g->_components) ListRemove(w, c.get());
    if (!freeNow) {
      // Freed by FreeDestroyedObjects, one pass over the scene.
      if (g->_scene && std::find(_unfreedScenes.begin(), _unfreedScenes.end(), g->_scene) == _unfreedScenes.end())
        _unfreedScenes.push_back(g->_scene);
    } else if (g->_scene) {
      auto owned = g->_scene->Take(g);
      owned.reset();
    }
  }
}

void Runtime::MarkDontDestroyOnLoad(GameObject* go) {
  if (go->_transform->parent()) {
    Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
    return;
  }
  if (go->_scene == _ddolScene.get()) return;
  Scene* from = go->_scene;
  std::vector<Transform*> stack{go->_transform};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    GameObject* g = t->gameObject();
    g->_dontDestroyOnLoad = true;
    if (from) _ddolScene->Adopt(from->Take(g));
    for (Transform* c : t->_children) stack.push_back(c);
  }
}

// ---- scenes --------------------------------------------------------------------------------------

Scene& Runtime::activeScene() { return *_scenes.front(); }

std::vector<Scene*> Runtime::loadedScenes() {
  std::vector<Scene*> out;
  for (auto& s : _scenes) out.push_back(s.get());
  out.push_back(_ddolScene.get());
  return out;
}

Scene& Runtime::CreateScene(const std::string& name) {
  for (auto& s : _scenes) UnloadScene(s.get());
  ProcessDestroyQueue();
  _scenes.clear();
  _scenes.push_back(std::make_unique<Scene>(name));
  return *_scenes.front();
}

void Runtime::RequestSceneLoad(const std::string& name) {
  const auto& list = ProjectSettings::scenes();
  if (std::find(list.begin(), list.end(), name) == list.end()) {
    Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been added to the scene list.");
    return;
  }
  _pendingScene = name;
}

LoadResult Runtime::LoadSceneNow(const std::string& name) {
  const auto& list = ProjectSettings::scenes();
  if (std::find(list.begin(), list.end(), name) == list.end()) {
    std::string message = "Scene '" + name + "' couldn't be loaded because it has not been added to the scene list.";
    Debug::LogError(message);
    return LoadResult::Missing(message);
  }
  return DoSceneLoad(name);
}

void Runtime::UnloadScene(Scene* scene) {
  // OnDestroy handlers may destroy other roots at once: hold them by Ref.
  std::vector<Ref<GameObject>> roots(scene->_roots.begin(), scene->_roots.end());
  for (auto& go : roots)
    if (go) DestroyGameObjectTree(go.get(), false);
}

LoadResult Runtime::DoSceneLoad(const std::string& name) {
  for (auto& s : _scenes) UnloadScene(s.get());
  ProcessDestroyQueue();
  _scenes.clear();
  _scenes.push_back(std::make_unique<Scene>(name));
  Scene& scene = *_scenes.front();
  const auto& list = ProjectSettings::scenes();
  scene._buildIndex = static_cast<int32_t>(std::find(list.begin(), list.end(), name) - list.begin());
  LoadResult loaded = g_sceneStorage.loadInto ? g_sceneStorage.loadInto(scene, "Scenes/" + name)
                                              : LoadResult::Missing("no scene loader is installed");
  _sceneLoaded.Invoke(scene);
  return loaded;
}

int32_t Runtime::AddSceneLoadedListener(std::function<void(Scene&)> fn) { return _sceneLoaded.AddListener(std::move(fn)); }

void Runtime::RemoveSceneLoadedListener(int32_t id) { _sceneLoaded.RemoveListener(id); }

// ---- app notifications ---------------------------------------------------------------------------

namespace {
template <class Fn>
void Broadcast(Runtime& rt, Fn&& fn) {
  std::vector<Ref<Component>> targets;
  for (Scene* s : rt.loadedScenes())
    for (auto& go : s->allObjects())
      if (go->activeInHierarchy())
        for (auto& c : go->components())
          if (c->isActiveAndEnabled()) targets.emplace_back(c.get());
  for (auto& r : targets)
    if (Component* c = r.get()) fn(c);
}
}  // namespace

void Runtime::SendApplicationFocus(bool focus) {
  Application::SetFocused(focus);
  Broadcast(*this, [focus](Component* c) { c->OnApplicationFocus(focus); });
}

void Runtime::SendApplicationPause(bool paused) {
  Application::SetPaused(paused);
  Broadcast(*this, [paused](Component* c) { c->OnApplicationPause(paused); });
}

void Runtime::SendApplicationQuit() {
  if (_shutdown) return;
  Broadcast(*this, [](Component* c) { c->OnApplicationQuit(); });
}

}  // namespace engine
