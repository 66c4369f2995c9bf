/*
 * Sends camera signals through a game-like context and checks what reaches the controller of a
 * test rig. Each signal runs a command on the bound camera, and that binding is made by a separate
 * init signal. Requests sent before it are dropped with a warning. The tests vary the order of
 * rig, context and init signal, and also cover a scene without a camera and a rig destroyed after
 * binding.
 */
#include "CameraRigFixture.h"

#include "ZarvoApp.TopDownCamera/Binding/CameraSignals.h"
#include "ZarvoApp.TopDownCamera/Binding/InitializeDefaultCamera.h"
#include "ZarvoApp.TopDownCamera/Binding/TopDownCameraBinder.h"
#include "engine/core/Debug.h"
#include "engine/inject/Inject.h"

namespace camera_test {
namespace {

namespace inj = engine::inject;
using namespace ZarvoApp::TopDownCamera::Binding;

// A signal of its own lets each test decide when InitializeDefaultCamera runs.
class InitCameraSignal : public inj::Signal<> {};

struct GameLikeContext : inj::MVCSContext {
  using MVCSContext::MVCSContext;
  // The base call binds a default command binder, which must be unbound before the replacement
  // goes in. MapBindings uses signals as command keys and therefore needs SignalCommandBinder.
  void AddCoreComponents() override {
    MVCSContext::AddCoreComponents();
    injectionBinder().Unbind<inj::ICommandBinder>();
    injectionBinder().Bind<inj::ICommandBinder>().To<inj::SignalCommandBinder>().ToSingleton();
  }
  void MapBindings() override {
    TopDownCameraBinder().BindInjections(injectionBinder()).BindCommands(commandBinder());
    commandBinder().Bind<InitCameraSignal>().To<InitializeDefaultCamera>();
  }
};

struct CameraBindingTest : RigFixture {
  // The base class is constructed first, so the runtime it brings already exists when this
  // initializer creates the object.
  engine::inject::ContextView* root = engine::GameObject::Create("GameRoot")->AddComponent<inj::ContextView>();
  std::unique_ptr<GameLikeContext> ctx;
  template <class S>
  std::shared_ptr<S> Get() {
    return ctx->injectionBinder().GetInstance<S>();
  }
};

TEST_F(CameraBindingTest, SignalsReachTheSceneCameraOnceItIsBoundAndAreDroppedBefore) {
  BuildRig(true);
  ctx = inj::Context::Create<GameLikeContext>(root, inj::ContextStartupFlags::AUTOMATIC);
  {
    engine::ScopedLogCapture log;
    Get<ZoomCameraSignal>()->Dispatch(12.0f, [] {});
    Get<FocusCameraSignal>()->Dispatch(Vector3(5, 0, 5), [] {});
    // 50 and zero are the rig's starting targets, so both requests left the controller untouched.
    EXPECT_FLOAT_EQ(controller->targetZoom(), 50.0f);
    EXPECT_EQ(controller->targetPosition(), Vector3::zero());
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning,
                              "ZoomCameraCommand.Execute: no camera is bound yet (InitializeDefaultCamera has not run); the request is dropped."))
        << log->Dump();
  }

  Get<InitCameraSignal>()->Dispatch();
  Get<ZoomCameraSignal>()->Dispatch(12.0f, [] {});
  Get<FocusCameraSignal>()->Dispatch(Vector3(5, 0, 5), [] {});
  EXPECT_FLOAT_EQ(controller->targetZoom(), 12.0f);
  EXPECT_EQ(controller->targetPosition(), Vector3(5, 0, 5));
  bool focused = false;
  // The target moves at once, while the callback waits for the 0.25 s move to finish; the 0.5 s
  // run leaves ample time.
  Get<FocusCameraDurationSignal>()->Dispatch(Vector3(-5, 0, 2), 0.25f, [&] { focused = true; });
  EXPECT_EQ(controller->targetPosition(), Vector3(-5, 0, 2));
  rt.RunSeconds(0.5);
  EXPECT_TRUE(focused);

  // The signals are shared across contexts: a second game context (the scene loaded again) keeps them.
  auto zoom = Get<ZoomCameraSignal>();
  EXPECT_TRUE(ctx->injectionBinder().FindBinding(typeid(ZoomCameraSignal), "")->crossContext);
  engine::ScopedLogCapture log;
  auto second = inj::Context::Create<GameLikeContext>(root, inj::ContextStartupFlags::AUTOMATIC);
  // The second context must resolve the same signal object, or listeners from the first would miss
  // its dispatches. Binding it again must not log a binder error either.
  EXPECT_EQ(second->injectionBinder().GetInstance<ZoomCameraSignal>(), zoom);
  EXPECT_FALSE(log->Contains(engine::LogLevel::Error, "InjectionBinder: ")) << log->Dump();
}

TEST_F(CameraBindingTest, ARigNotYetAwakeWhenTheStartSequenceRunsIsStillBound) {
  // The game's start sequence runs while the scene is being activated, before the rig's turn.
  BuildRig(true, [&] {
    ctx = inj::Context::Create<GameLikeContext>(root, inj::ContextStartupFlags::AUTOMATIC);
    // The init command has to find the controller before it has woken, and the binding must still
    // work once BuildRig returns.
    Get<InitCameraSignal>()->Dispatch();
  });
  Get<ZoomCameraSignal>()->Dispatch(12.0f, [] {});
  EXPECT_FLOAT_EQ(controller->targetZoom(), 12.0f);
}

TEST_F(CameraBindingTest, ASceneWithoutAnIdleCameraIsReportedAndSignalsAreDropped) {
  ctx = inj::Context::Create<GameLikeContext>(root, inj::ContextStartupFlags::AUTOMATIC);
  engine::ScopedLogCapture log;
  Get<InitCameraSignal>()->Dispatch();
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error,
                            "InitializeDefaultCamera.Execute: the scene has no IdleCameraController; camera signals will be dropped."));
  Get<FocusCameraSignal>()->Dispatch(Vector3(5, 0, 5), [] {});
  EXPECT_TRUE(log->Contains(engine::LogLevel::Warning,
                            "FocusCameraCommand.Execute: no camera is bound yet (InitializeDefaultCamera has not run); the request is dropped."));
}

TEST_F(CameraBindingTest, TheBoundCameraOutlivingItsRigDropsRequestsSafely) {
  BuildRig();
  ctx = inj::Context::Create<GameLikeContext>(root, inj::ContextStartupFlags::AUTOMATIC);
  Get<InitCameraSignal>()->Dispatch();
  // The context keeps its binding after the rig is destroyed. The warning therefore comes from the
  // controller itself, not from the command as in the unbound case.
  engine::Object::DestroyImmediate(rig);
  engine::ScopedLogCapture log;
  Get<ZoomCameraSignal>()->Dispatch(12.0f, [] {});
  EXPECT_TRUE(log->Contains(engine::LogLevel::Warning,
                            "IdleCameraController.ZoomTo: the scene's camera rig is gone; the request is dropped."));
}

}  // namespace
}  // namespace camera_test
