/*
 * Checks two services that find their place in the scene through the context they are injected
 * from. The fixture binds the instantiator and the engine bridge in an automatic context whose
 * view sits on the root object. Copies made without a parent must land under that view, and the
 * bridge must add its event relay to the same object when it is first requested.
 */
#include "src/ZarvoApp.Core/SpineTestSupport.h"
#include "ZarvoApp.EngineBridge/Binding/EngineApiBinder.h"
#include "ZarvoApp.EngineBridge/Impl/EngineApiProvider.h"
#include "ZarvoApp.Instancing/Impl/DefaultInstantiator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

namespace {

namespace inj = engine::inject;
using ZarvoApp::Instancing::Api::IInstantiator;

class ContextUtilitiesTest : public ::testing::Test {
 protected:
  ContextUtilitiesTest() {
    spine_test::RegisterTypes();
    rt.CreateScene("Launcher");
    root = engine::GameObject::Create("AppRoot")->AddComponent<inj::ContextView>();
    root->context = inj::Context::Create<spine_test::TestContext>(root, inj::ContextStartupFlags::AUTOMATIC, [](spine_test::TestContext& c) {
      ZarvoApp::EngineBridge::Binding::EngineApiBinder().BindInjections(c.injectionBinder());
      c.injectionBinder().Bind<IInstantiator>().To<ZarvoApp::Instancing::Impl::DefaultInstantiator>().ToSingleton();
    });
  }
  engine::Runtime rt;
  inj::ContextView* root = nullptr;
};

TEST_F(ContextUtilitiesTest, InstantiateWithoutParentPutsTheCopyUnderTheContextView) {
  auto instantiator = root->context->injectionBinder().GetInstance<IInstantiator>();
  engine::GameObject* original = engine::GameObject::Create("Crate");
  engine::Transform* elsewhere = engine::GameObject::Create("Shelf")->transform();

  // A null parent selects the context view, not the top level of the scene; an explicit parent
  // such as the shelf wins over it.
  engine::GameObject* copy = instantiator->Instantiate(original, nullptr);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->transform()->parent(), root->transform());
  EXPECT_EQ(instantiator->Instantiate(original, elsewhere)->transform()->parent(), elsewhere);

  engine::GameObject* placed = instantiator->Instantiate(original, engine::Vector3(1, 2, 3), engine::Quaternion::identity(), nullptr);
  EXPECT_EQ(placed->transform()->parent(), root->transform());
  EXPECT_NEAR(placed->transform()->position().y, 2.0f, 1e-5f);
}

TEST_F(ContextUtilitiesTest, EngineBridgeAddsItsRelayAtFirstInjection) {
  // This check has to come before the first GetInstance, because resolving the interface is what
  // adds the relay.
  EXPECT_EQ(root->gameObject()->GetComponent<ZarvoApp::EngineBridge::Impl::EngineEventRelay>(), nullptr);
  auto api = root->context->injectionBinder().GetInstance<ZarvoApp::EngineBridge::Api::IEngineApi>();
  auto* relay = root->gameObject()->GetComponent<ZarvoApp::EngineBridge::Impl::EngineEventRelay>();
  ASSERT_TRUE(relay);
  // The relay must point back to the very provider the binder hands out, or events would go to
  // another instance.
  EXPECT_EQ(relay->provider(), static_cast<ZarvoApp::EngineBridge::Impl::EngineApiProvider*>(api.get()));
  EXPECT_EQ(api, root->context->injectionBinder().GetInstance<ZarvoApp::EngineBridge::Api::IEngineApi>());
}

}  // namespace
