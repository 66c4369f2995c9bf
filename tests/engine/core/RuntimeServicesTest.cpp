// The Runtime owns its per-Runtime services: they outlive the teardown of every scene, go in the
// order RuntimeService lists whatever order they were made in, cannot be found while they go,
// and a later Runtime starts without them.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/PerRuntime.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::PerRuntime;
using engine::Runtime;
using engine::RuntimeService;

std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

/// A stand-in service that logs its end and what a lookup of its own slot finds then.
template <RuntimeService Slot>
struct FakeService {
  static constexpr const char* kNames[] = {"network", "tweens", "animation", "audio", "navigation", "physics"};
  int frames = 0;
  ~FakeService() {
    bool found = PerRuntime<FakeService, Slot>::Find() != nullptr;
    Log().push_back(std::string(kNames[static_cast<int>(Slot)]) + (found ? " (still found)" : ""));
  }
};
template <RuntimeService Slot>
using Service = PerRuntime<FakeService<Slot>, Slot>;

template <RuntimeService Slot>
FakeService<Slot>& Make() {
  return Service<Slot>::Get([](Runtime& rt, FakeService<Slot>& s) {
    rt.AddHook(engine::FramePhase::Tweens, [&s] { ++s.frames; });
  });
}

/// Uses a service while its scene is torn down, as colliders and agents unregister then.
class UsesPhysicsOnDestroy : public engine::Component {
 public:
  void OnDestroy() override {
    Log().push_back(Service<RuntimeService::Physics>::Find() ? "component sees physics" : "component misses physics");
  }
  ENGINE_CLASS_NAME("Tests.Core.UsesPhysicsOnDestroy")
};

TEST(RuntimeServices, MadeOnFirstUseOncePerRuntimeAndRunByTheirHooks) {
  Runtime rt;
  EXPECT_EQ(Service<RuntimeService::Tweens>::Find(), nullptr);
  auto& first = Make<RuntimeService::Tweens>();
  EXPECT_EQ(&Make<RuntimeService::Tweens>(), &first) << "a second Get must not make a second service";
  rt.Tick();
  rt.Tick();
  EXPECT_EQ(first.frames, 2) << "the hook added at creation runs once per frame";
}

TEST(RuntimeServices, OutliveTheScenesThenGoInTheWrittenOrder) {
  Log().clear();
  {
    Runtime rt;
    // Made in an order unlike the written one.
    Make<RuntimeService::Physics>();
    Make<RuntimeService::Tweens>();
    Make<RuntimeService::Network>();
    Make<RuntimeService::Navigation>();
    Make<RuntimeService::Animation>();
    Make<RuntimeService::Audio>();
    engine::GameObject::Create("user")->AddComponent<UsesPhysicsOnDestroy>();
    rt.Tick();
  }
  EXPECT_EQ(Log(), (std::vector<std::string>{"component sees physics", "network", "tweens", "animation",
                                             "audio", "navigation", "physics"}));
}

TEST(RuntimeServices, ALaterRuntimeStartsWithoutTheEarlierOnesServices) {
  {
    Runtime rt;
    Make<RuntimeService::Navigation>().frames = 7;
  }
  Runtime rt;
  EXPECT_EQ(Service<RuntimeService::Navigation>::Find(), nullptr);
  EXPECT_EQ(Make<RuntimeService::Navigation>().frames, 0);
}

}  // namespace
