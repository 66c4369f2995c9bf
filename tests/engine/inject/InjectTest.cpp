/*
 * Checks dependency injection from single bindings up to whole contexts. A binder maps a type,
 * optionally with a name, to a value or a class; objects declare Inject members that take their
 * owner's this, and the binder fills them when it injects that object. On top of that, dispatching
 * a signal runs the commands bound to it with the signal's arguments available for injection, and
 * views look for a context above them or fall back to the first one. Contexts are tied to views on
 * game objects, so those tests set up a Runtime first.
 */
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/inject/Inject.h"

#include <gtest/gtest.h>

namespace inj = engine::inject;
using engine::Runtime;

namespace {

struct IService {
  virtual ~IService() = default;
  virtual int Value() const = 0;
};
struct IOther {
  virtual ~IOther() = default;
};
// Inherits two interfaces, so its IService and IOther pointers have different addresses even for
// one object; the singleton test casts both back to Service before comparing.
struct Service : IService, IOther, inj::Injectable {
  int Value() const override { return 7; }
};

// Makes three kinds of request: by type, by type and name, and optional. An unbound optional
// member is left empty, while an unbound required one makes Inject throw.
struct Consumer : inj::Injectable {
  inj::Inject<IService> service{this};
  inj::Inject<std::string> label{this, "label"};
  inj::Inject<IOther> maybe{this, inj::Optional};
  int postConstructs = 0;
  void PostConstruct() override { ++postConstructs; }
};

TEST(InjectionBinder, SingletonSharedAcrossKeysAndFreshPerRequestOtherwise) {
  inj::InjectionBinder b;
  b.Bind<IService, IOther>().To<Service>().ToSingleton();
  auto a = b.GetInstance<IService>();
  auto o = b.GetInstance<IOther>();
  EXPECT_EQ(dynamic_cast<Service*>(a.get()), dynamic_cast<Service*>(o.get())) << "two keys of one binding share the instance";

  inj::InjectionBinder per;
  per.Bind<IService>().To<Service>();
  // Both temporaries live until the comparison is done, so the second object cannot reuse the
  // address of the first and pass for the same one.
  EXPECT_NE(per.GetInstance<IService>().get(), per.GetInstance<IService>().get());
}

TEST(InjectionBinder, NamedValuesMissingBindingsAndUnbind) {
  inj::InjectionBinder b;
  b.Bind<std::string>().ToValue(std::make_shared<std::string>("hello")).ToName("label");
  b.Bind<IService>().To<Service>();
  Consumer c;
  b.Inject(c);
  EXPECT_EQ(*c.label, "hello");
  EXPECT_EQ(c.service->Value(), 7);
  EXPECT_FALSE(c.maybe) << "an optional member stays absent when unbound";
  EXPECT_EQ(c.postConstructs, 1);

  EXPECT_EQ(b.TryGetInstance<std::string>(), nullptr) << "the unnamed key is a different binding";
  try {
    b.GetInstance<IOther>();
    FAIL() << "expected an InjectionException";
  } catch (const inj::InjectionException& e) {
    EXPECT_EQ(e.code, inj::InjectionException::Code::NoBinding);
    EXPECT_NE(std::string(e.what()).find("IOther"), std::string::npos) << e.what();
  }
  b.Unbind<IService>();
  Consumer c2;
  EXPECT_THROW(b.Inject(c2), inj::InjectionException);
}

TEST(InjectionBinder, BindingAKeyTwiceIsLoggedWithTheTypeAndTheLaterWins) {
  engine::ScopedLogCapture log;
  inj::InjectionBinder b;
  b.Bind<std::string>().ToValue(std::make_shared<std::string>("a"));
  b.Bind<std::string>().ToValue(std::make_shared<std::string>("b"));
  EXPECT_EQ(*b.GetInstance<std::string>(), "b");
  ASSERT_EQ(log->lines.size(), 1u);
  EXPECT_NE(log->lines[0].text.find("std::"), std::string::npos) << log->Dump();
}

// A singleton that owns the objects it makes, each of which points back at it: with an owning
// member the two keep each other alive after their binder is gone; with InjectWeak the owner
// goes with its binder and takes its children along.
struct Registry;
struct Page : inj::Injectable {
  inj::InjectWeak<Registry> registry{this};
};
struct Registry : inj::Injectable {
  inj::Inject<inj::InjectionBinder> binder{this};
  std::vector<std::shared_ptr<Page>> pages;
  void AddPage() {
    auto page = std::make_shared<Page>();
    // Works only after the registry itself was injected, since it uses binder. The page's request
    // for Registry returns the singleton on which AddPage is running, so the page points back at
    // its owner.
    binder->Inject(*page);
    pages.push_back(page);
  }
};

TEST(InjectionBinder, AWeakBackReferenceIsFilledButDoesNotKeepItsOwnerAlive) {
  std::weak_ptr<Registry> registry;
  std::weak_ptr<Page> page;
  {
    inj::InjectionBinder b;
    // The binder lives on the stack, so the pointer handed out must not delete it; it also keeps
    // the binder from owning itself.
    b.Bind<inj::InjectionBinder>().ToValue(inj::NonOwning(&b));
    b.Bind<Registry>().ToSingleton();
    // r is destroyed before b at the end of the block, as locals go in reverse order. The binder
    // then holds the last owning reference to the registry, and its destruction frees the registry
    // and with it the page.
    auto r = b.GetInstance<Registry>();
    r->AddPage();
    registry = r;
    page = r->pages[0];
    EXPECT_EQ(r->pages[0]->registry.lock(), r) << "the back reference is injected like any member";
  }
  EXPECT_TRUE(registry.expired()) << "the singleton goes with its binder";
  EXPECT_TRUE(page.expired()) << "and the page it owned goes with it";

  Page alone;
  inj::InjectionBinder none;
  EXPECT_THROW(none.Inject(alone), inj::InjectionException) << "a weak member is required unless marked Optional";
}

// ---- signals and commands ---------------------------------------------------------------------

struct Recorder {
  std::vector<std::string> calls;
};
struct PingSignal : inj::Signal<std::shared_ptr<Recorder>, int> {};

struct FirstCommand : inj::Command {
  inj::Inject<Recorder> rec{this};
  inj::Inject<int> number{this};
  void Execute() override { rec->calls.push_back("first " + std::to_string(*number)); }
};
struct HoldingCommand : inj::Command {
  // Lets the test call Release from outside while the command is retained. It is a plain pointer
  // that owns nothing, so the command has to be kept alive elsewhere until then.
  static inline HoldingCommand* last = nullptr;
  inj::Inject<Recorder> rec{this};
  void Execute() override {
    rec->calls.push_back("hold");
    // Has to happen inside Execute: a command that returns without Retain counts as finished, and
    // the sequence would go on to LastCommand at once.
    Retain();
    last = this;
  }
};
struct FailingCommand : inj::Command {
  inj::Inject<Recorder> rec{this};
  void Execute() override {
    rec->calls.push_back("fail");
    Fail();
  }
};
struct LastCommand : inj::Command {
  inj::Inject<Recorder> rec{this};
  void Execute() override { rec->calls.push_back("last"); }
};

struct Fixture : ::testing::Test {
  Runtime rt;
  engine::GameObject* go = engine::GameObject::Create("Root");
};

struct TestContext : inj::MVCSContext {
  using MVCSContext::MVCSContext;
  std::function<void(TestContext&)> map;
  void AddCoreComponents() override {
    // The base class sets up the core bindings first, so that its command binder can be replaced
    // here. Unbinding before the new Bind avoids the logged clash of binding one key twice.
    MVCSContext::AddCoreComponents();
    injectionBinder().Unbind<inj::ICommandBinder>();
    injectionBinder().Bind<inj::ICommandBinder>().To<inj::SignalCommandBinder>().ToSingleton();
  }
};

using CommandTest = Fixture;

TEST_F(CommandTest, SignalArgumentsAreInjectedByTypeAndTheSignalBecomesASingleton) {
  auto* view = go->AddComponent<inj::ContextView>();
  auto ctx = inj::Context::Create<TestContext>(view, inj::ContextStartupFlags::AUTOMATIC);
  ctx->commandBinder().Bind<PingSignal>().To<FirstCommand>();
  auto signal = ctx->injectionBinder().GetInstance<PingSignal>();
  // The test never binds PingSignal in the injection binder; binding a command to it was enough,
  // and both requests get one instance. With separate copies, a Dispatch on one could miss the
  // commands attached to another.
  EXPECT_EQ(signal, ctx->injectionBinder().GetInstance<PingSignal>());
  auto rec = std::make_shared<Recorder>();
  signal->Dispatch(rec, 3);
  signal->Dispatch(rec, 4);
  EXPECT_EQ(rec->calls, (std::vector<std::string>{"first 3", "first 4"}));
}

TEST_F(CommandTest, SequenceWaitsForARetainedCommandAndStopsAtAFailure) {
  auto* view = go->AddComponent<inj::ContextView>();
  auto ctx = inj::Context::Create<TestContext>(view, inj::ContextStartupFlags::AUTOMATIC);
  ctx->commandBinder().Bind<PingSignal>().To<FirstCommand>().To<HoldingCommand>().To<LastCommand>().InSequence();
  auto rec = std::make_shared<Recorder>();
  ctx->injectionBinder().GetInstance<PingSignal>()->Dispatch(rec, 1);
  EXPECT_EQ(rec->calls, (std::vector<std::string>{"first 1", "hold"}));
  EXPECT_EQ(ctx->commandBinder().retainedCount(), 1u);
  // Release resumes the sequence within the call: LastCommand has run before the next line,
  // without a frame passing.
  HoldingCommand::last->Release();
  EXPECT_EQ(rec->calls, (std::vector<std::string>{"first 1", "hold", "last"}));
  EXPECT_EQ(ctx->commandBinder().retainedCount(), 0u);

  struct OtherSignal : inj::Signal<std::shared_ptr<Recorder>> {};
  ctx->commandBinder().Bind<OtherSignal>().To<FailingCommand>().To<LastCommand>().InSequence();
  auto rec2 = std::make_shared<Recorder>();
  ctx->injectionBinder().GetInstance<OtherSignal>()->Dispatch(rec2);
  EXPECT_EQ(rec2->calls, (std::vector<std::string>{"fail"}));
}

TEST_F(CommandTest, MissingInjectionStopsTheRunWithAnErrorNamingTheCommand) {
  engine::ScopedLogCapture log;
  auto* view = go->AddComponent<inj::ContextView>();
  auto ctx = inj::Context::Create<TestContext>(view, inj::ContextStartupFlags::AUTOMATIC);
  struct NoArgs : inj::Signal<> {};
  ctx->commandBinder().Bind<NoArgs>().To<LastCommand>();
  // The signal carries no Recorder and none is bound, so LastCommand cannot be injected. The
  // failure ends up in the log and does not leave Dispatch as an exception.
  ctx->injectionBinder().GetInstance<NoArgs>()->Dispatch();
  ASSERT_FALSE(log->lines.empty());
  EXPECT_NE(log->lines.back().text.find("LastCommand"), std::string::npos) << log->Dump();
}

// ---- contexts, cross-context bindings, views ------------------------------------------------------

struct Counter {
  int runs = 0;
  std::string where;
};
struct CountSignal : inj::Signal<> {};
struct WhereCommand : inj::Command {
  inj::Inject<Counter> counter{this};
  inj::Inject<std::string> contextName{this, "ctx"};
  void Execute() override {
    ++counter->runs;
    counter->where = *contextName;
  }
};

struct ProbeView : inj::View {
  inj::Inject<CountSignal> signal{this};
  inj::Inject<std::string> contextName{this, "ctx"};
};

TEST_F(CommandTest, CrossContextSignalRunsItsCommandsInTheFirstContext) {
  auto* appView = go->AddComponent<inj::ContextView>();
  auto app = inj::Context::Create<TestContext>(appView, inj::ContextStartupFlags::MANUAL_LAUNCH);
  auto counter = std::make_shared<Counter>();
  app->injectionBinder().Bind<Counter>().ToValue(counter);
  app->injectionBinder().Bind<std::string>().ToValue(std::make_shared<std::string>("app")).ToName("ctx");
  // CrossContext shares this one signal with the context created later: the game context binds no
  // CountSignal, yet its view receives one that runs the command bound here.
  app->injectionBinder().Bind<CountSignal>().ToSingleton().CrossContext();
  app->commandBinder().Bind<CountSignal>().To<WhereCommand>();
  appView->context = std::move(app);

  engine::GameObject* gameRoot = engine::GameObject::Create("GameRoot");
  auto* gameView = gameRoot->AddComponent<inj::ContextView>();
  gameView->context = inj::Context::Create<TestContext>(gameView, inj::ContextStartupFlags::AUTOMATIC);
  gameView->context->injectionBinder().Bind<std::string>().ToValue(std::make_shared<std::string>("game")).ToName("ctx");
  EXPECT_TRUE(appView->context->isFirstContext());
  EXPECT_FALSE(gameView->context->isFirstContext());

  // A view under the game root registers with the game context and gets the shared signal.
  engine::GameObject* child = engine::GameObject::Create("Button");
  // Parent first, then component: the view picks its context while being added, and without a
  // parent it would fall back to the first context and read app as its name.
  child->transform()->SetParent(gameRoot->transform());
  auto* probe = child->AddComponent<ProbeView>();
  ASSERT_TRUE(probe->registeredWithContext());
  EXPECT_EQ(*probe->contextName, "game");
  probe->signal->Dispatch();
  EXPECT_EQ(counter->runs, 1);
  EXPECT_EQ(counter->where, "app") << "the command runs with the first context's injections";
}

TEST_F(CommandTest, AViewOutsideAnyRootUsesTheFirstContextAndTheFirstContextResetsWithIt) {
  auto* view = go->AddComponent<inj::ContextView>();
  view->context = inj::Context::Create<TestContext>(view, inj::ContextStartupFlags::AUTOMATIC);
  view->context->injectionBinder().Bind<std::string>().ToValue(std::make_shared<std::string>("first")).ToName("ctx");
  view->context->injectionBinder().Bind<CountSignal>().ToSingleton();
  auto* probe = engine::GameObject::Create("Loose")->AddComponent<ProbeView>();
  EXPECT_EQ(*probe->contextName, "first");
  // No other context exists in this test, so destroying this one has to clear the static first
  // context; a stale pointer could otherwise reach the next view or test.
  view->context.reset();
  EXPECT_EQ(inj::Context::firstContext(), nullptr);
}

}  // namespace

namespace {

// A scene started without its launcher: the root destroys its own object at once, and the views
// under it are gone at the end of the frame. Their start must not complain about a missing context.
TEST(ViewTest, ViewsUnderAnObjectBeingDestroyedStartQuietly) {
  Runtime rt;
  engine::ScopedLogCapture log;
  engine::GameObject* root = engine::GameObject::Create("GameRoot");
  engine::GameObject* child = engine::GameObject::Create("Button");
  child->transform()->SetParent(root->transform());
  child->AddComponent<ProbeView>();
  // Destroy marks the root, but the objects last until the end of the frame, so the child's view
  // still starts during the next Tick with no context above it.
  engine::Object::Destroy(root);
  rt.Tick();
  EXPECT_FALSE(log->Contains(engine::LogLevel::Error, "View Button: no context to register with.")) << log->Dump();

  // A view that stays in the scene still reports that it found no context.
  engine::GameObject::Create("Loose")->AddComponent<ProbeView>();
  rt.Tick();
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "View Loose: no context to register with.")) << log->Dump();
}

}  // namespace
