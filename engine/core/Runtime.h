// Runtime: the frame loop and the registry of live scenes, components and routines.
//
// One Runtime exists at a time (tests make one per test); it owns the scenes. Tick() runs one
// frame in this order:
//   1. clock      advance Time from the clock (scaled, unscaled, real)
//   2. input      FramePhase::Input hooks (platform events, scripted input)
//   3. starts     Start() of components enabled since the last pass
//   4. fixed      while a fixed step is due: FixedUpdate walk, FramePhase::Physics hooks,
//                 FramePhase::FixedTweens hooks, WaitForFixedUpdate routines (catch-up capped
//                 by Time::maximumDeltaTime)
//   5. starts     again, for components enabled during the fixed steps
//   6. update     Update walk
//   7. routines   resume routines whose wait is over
//   8. tweens     FramePhase::Tweens hooks
//   9. late       LateUpdate walk, FramePhase::LateUpdate hooks
//  10. render     FramePhase::Render hooks
//  11. end        deferred destruction, then a requested scene load, then frameCount + 1
#pragma once

#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "engine/core/LoadResult.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class FramePhase { Input, Physics, FixedTweens, Tweens, LateUpdate, Render, EndOfFrame, Count };

/// The one-per-Runtime services of the layers above the core (see PerRuntime.h). Each is made on
/// its first use, when it also adds its frame hooks, and belongs to the Runtime: the Runtime
/// destroys them after every scene has been torn down (so components still unregister from them
/// in OnDisable and OnDestroy), in this order:
///   1. Network     aborts its requests and joins their workers, so no late answer arrives
///   2. Tweens      drops the running tweens (their callbacks may point into anything below)
///   3. Animation   animators and timeline directors
///   4. Audio       the voices and the sink, after the tweens and timelines that may start sounds
///   5. Navigation  the Detour crowd and the current navigation mesh
///   6. Physics     the Bullet world, last: nothing above keeps a pointer into it
enum class RuntimeService : uint8_t { Network, Tweens, Animation, Audio, Navigation, Physics, Count };

/// How the Runtime destroys a service it was given without knowing its type.
struct RuntimeServiceDeleter {
  void (*destroy)(void*) = nullptr;
  void operator()(void* service) const { destroy(service); }
};

class RoutineScheduler;

/// The data layer's side of scene loading, which the core does not include: reading a scene file
/// into a scene, and dropping every cached resource when a Runtime ends. engine/data installs its
/// SceneLoader and Resources here before main and again on registration; without it a scene
/// load gives an empty scene and reports failure.
struct SceneStorage {
  LoadResult (*loadInto)(Scene& scene, const std::string& path) = nullptr;
  void (*unloadAll)() = nullptr;
};

class Runtime {
 public:
  struct Options {
    std::unique_ptr<IClock> clock;     ///< default: simulated at 60 fps
    bool loadProjectSettings = true;   ///< false: built-in tags and layers, no scene list
  };

  explicit Runtime(Options options);
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  /// The live runtime; asserts when none exists.
  static Runtime& Get();
  static bool Exists();
  static void SetSceneStorage(SceneStorage storage);

  void Tick();
  /// Runs frames until `frames` have run or Application::Quit was called.
  void RunFrames(int64_t frames);
  /// Runs frames until the simulated time has advanced by `seconds`.
  void RunSeconds(double seconds);
  /// Sends the quit notification and tears every scene down (OnDisable, OnDestroy).
  void Shutdown();

  IClock& clock() { return *_clock; }

  // ---- scenes ----
  Scene& activeScene();
  Scene& dontDestroyScene() { return *_ddolScene; }
  Scene& assetScene() { return *_assetScene; }
  /// Loaded normal scenes first, then the kept scene (never the asset scene).
  std::vector<Scene*> loadedScenes();
  /// Makes an empty scene the active one (tests build scenes in code).
  Scene& CreateScene(const std::string& name);
  void RequestSceneLoad(const std::string& name);
  /// Loads a scene by name now (replacing the current ones). Missing when it is not in the scene
  /// list or has no file, Unreadable when its file is not a scene, Partial when entries were
  /// refused; the scene is replaced (by an empty one when nothing could be read) in every case
  /// but a name outside the scene list.
  LoadResult LoadSceneNow(const std::string& name);
  int32_t AddSceneLoadedListener(std::function<void(Scene&)> fn);
  void RemoveSceneLoadedListener(int32_t id);

  // ---- frame hooks for engine systems (tweens, physics, input, renderer) ----
  /// Hooks of a phase run in the order added, with engine::Event's rule: a hook removed while
  /// its phase runs is not called afterwards; one added then first runs in the phase's next run.
  int32_t AddHook(FramePhase phase, std::function<void()> fn);
  void RemoveHook(int32_t id);

  // ---- per-Runtime services (PerRuntime.h) ----
  using ServicePtr = std::unique_ptr<void, RuntimeServiceDeleter>;
  /// The service in `slot`, or nullptr when it was not made yet (or is being destroyed).
  void* FindService(RuntimeService slot) const { return _services[static_cast<size_t>(slot)].get(); }
  /// Gives the Runtime the service of an empty `slot`; it destroys it in the order above.
  void AdoptService(RuntimeService slot, ServicePtr service);

  // ---- app notifications ----
  void SendApplicationFocus(bool focus);
  void SendApplicationPause(bool paused);
  void SendApplicationQuit();

  // ---- for GameObject / Component ----
  void UpdateComponentState(Component* c);  ///< after enabled changed
  /// Enters a component into the update lists with OnEnable (and Start pending); GameObject's
  /// activation walk calls these for each component it reaches.
  void EnableComponent(Component* c);
  /// OnDisable, then out of the update lists.
  void DisableComponent(Component* c);
  void QueueDestroy(Object* obj);
  void DestroyNow(Object* obj);
  void MarkDontDestroyOnLoad(GameObject* go);
  RoutineScheduler& routines() { return *_routines; }

 private:
  struct UpdateList {
    std::vector<Component*> items;
    int32_t holes = 0;
  };
  void RunPendingStarts();
  void ListAdd(int which, Component* c);
  void ListRemove(int which, Component* c);
  void Compact(int which);
  template <class Fn>
  void Walk(int which, uint8_t flag, Fn&& call);
  void RunHooks(FramePhase phase);
  void ProcessDestroyQueue();
  /// With freeNow false the objects stay in their scene, marked destroyed, until
  /// FreeDestroyedObjects (one pass per scene instead of one search per object).
  void DestroyGameObjectTree(GameObject* go, bool freeNow);
  void FreeDestroyedObjects();
  void DestroyComponentNow(Component* c);
  void UnloadScene(Scene* scene);
  LoadResult DoSceneLoad(const std::string& name);
  void DestroyServices();

  std::unique_ptr<IClock> _clock;
  std::vector<std::unique_ptr<Scene>> _scenes;  ///< normal scenes; [0] is the active one
  std::unique_ptr<Scene> _ddolScene;
  std::unique_ptr<Scene> _assetScene;
  std::unique_ptr<RoutineScheduler> _routines;
  UpdateList _lists[3];
  std::vector<Ref<Component>> _pendingStart;
  std::vector<Object*> _destroyQueue;
  std::array<Event<>, static_cast<size_t>(FramePhase::Count)> _hooks;
  std::array<ServicePtr, static_cast<size_t>(RuntimeService::Count)> _services;
  Event<Scene&> _sceneLoaded;
  std::string _pendingScene;
  bool _shutdown = false;
  std::vector<Scene*> _unfreedScenes;  ///< scenes holding destroyed objects not freed yet
  int32_t _walkDepth = 0;
};

}  // namespace engine
