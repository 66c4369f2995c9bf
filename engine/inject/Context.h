// Contexts: the composition roots of the game. A context is made by a root scene component
// (a ContextView) and runs, in order: its core components (AddCoreComponents: the binder keys
// every context has), its binding step (MapBindings), then its launch (Launch) - all at once
// with ContextStartupFlags::AUTOMATIC, the launch only on an explicit Launch() call with
// MANUAL_LAUNCH. Build one with Context::Create<T>(view, flags), which runs that sequence (a
// constructor cannot call the overrides).
//
// The first context made in the run is the first context: it owns the registry of
// cross-context bindings, which every later context sees. Each context knows whether it is the
// first. A context lives as long as its ContextView (the view's object destroyed with its scene).
// Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/inject/CommandBinder.h"
#include "engine/inject/InjectionBinder.h"

#include <memory>
#include <string>

namespace engine::inject {

enum class ContextStartupFlags : int { AUTOMATIC = 0, MANUAL_MAPPING = 1, MANUAL_LAUNCH = 2 };

struct ContextKeys {
  /// Name under which every context binds its view's GameObject (key engine::GameObject).
  static inline const std::string CONTEXT_VIEW = "ContextView";
};

class View;

class Context {
 public:
  template <class T, class... A>
  static std::unique_ptr<T> Create(engine::Component* view, ContextStartupFlags flags, A&&... args) {
    auto c = std::make_unique<T>(view, flags, std::forward<A>(args)...);
    c->Start();
    return c;
  }

  Context(engine::Component* view, ContextStartupFlags flags);
  virtual ~Context();
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  /// Core components, then the binding step unless MANUAL_MAPPING, then the launch unless MANUAL_LAUNCH.
  void Start();
  /// Binds the keys every context has: the injection binder itself (key InjectionBinder), the
  /// view's GameObject under ContextKeys::CONTEXT_VIEW, the Context, and ICommandBinder to the
  /// plain CommandBinder as a singleton. Overrides call this first.
  virtual void AddCoreComponents();
  virtual void MapBindings() {}
  virtual void PostBindings() {}
  /// The launch; overrides call the base first.
  virtual void Launch() {}

  static Context* firstContext();
  bool isFirstContext() const { return _isFirst; }
  InjectionBinder& injectionBinder() { return *_injectionBinder; }
  /// The binder under the ICommandBinder key (resolved afresh, so a swap in AddCoreComponents counts).
  ICommandBinder& commandBinder();
  engine::Component* contextView() const { return _view; }
  ContextStartupFlags startupFlags() const { return _flags; }

  /// Registers a view: injects it from this context.
  void AddView(View& view);

 private:
  engine::Component* _view;
  ContextStartupFlags _flags;
  bool _isFirst = false;
  std::unique_ptr<InjectionBinder> _injectionBinder;
};

/// The full context with signals, commands and views; the game's contexts derive from it.
class MVCSContext : public Context {
 public:
  using Context::Context;
};

/// Root scene component that holds a context.
class ContextView : public engine::Component {
 public:
  std::unique_ptr<Context> context;
  void OnDestroy() override { context.reset(); }
  ENGINE_CLASS_NAME("Engine.ContextView")
};

}  // namespace engine::inject
