// Test support for the economy: a game scene root whose context binds a real CurrencyBalance
// (over the in-memory save service of the balance tests) with the soft (0) and hard (100)
// currencies registered, and the game state model that extended views wait for.
#pragma once

#include "Game.Core.Internal/GameStateModel.h"
#include "src/ZarvoApp.Balance/BalanceTestSupport.h"
#include "src/ZarvoApp.Core/SpineTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/inject/Inject.h"

#include <gtest/gtest.h>

#include <memory>

namespace economy_test {

namespace inj = engine::inject;
using ZarvoApp::Balance::Impl::Default::Currency::CurrencyBalance;
using ZarvoApp::Balance::Impl::Default::Currency::HardCurrency;
using ZarvoApp::Balance::Impl::Default::Currency::SoftCurrency;

class EconomySceneTest : public ::testing::Test {
 protected:
  EconomySceneTest() {
    balance_test::SetUpBalanceTypes();
    save = std::make_shared<balance_test::FakeSaveService>();
    balance = std::make_shared<CurrencyBalance>(save);
    soft = std::make_shared<SoftCurrency>(0);
    hard = std::make_shared<HardCurrency>(100);
    balance->Register(soft);
    balance->Register(hard);

    rt.CreateScene("MainScene");
    root = engine::GameObject::Create("GameRoot")->AddComponent<inj::ContextView>();
    root->context = inj::Context::Create<spine_test::TestContext>(root, inj::ContextStartupFlags::AUTOMATIC, [this](spine_test::TestContext& c) {
      c.injectionBinder().Bind<ZarvoApp::Balance::Currency::Api::ICurrencyBalance>().ToValue(balance);
      c.injectionBinder()
          .Bind<ZarvoApp::Core::IContextStateModel, Game::Core::Internal::GameStateModel>()
          .To<Game::Core::Internal::GameStateModel>()
          .ToSingleton();
    });
    state = root->context->injectionBinder().GetInstance<Game::Core::Internal::GameStateModel>();
  }

  /// A new object under GameRoot with component V.
  template <class V>
  V* Add(const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(root->transform());
    return go->AddComponent<V>();
  }

  engine::ScopedLogCapture log;
  engine::Runtime rt;
  std::shared_ptr<balance_test::FakeSaveService> save;
  std::shared_ptr<CurrencyBalance> balance;
  std::shared_ptr<SoftCurrency> soft;
  std::shared_ptr<HardCurrency> hard;
  inj::ContextView* root = nullptr;
  std::shared_ptr<Game::Core::Internal::GameStateModel> state;
};

}  // namespace economy_test
