// Command binders: signals bound to commands.
//
//   commandBinder.Bind<SaveSignal>().To<SaveCommand>();
//   commandBinder.Bind<StartSignal>().To<StartCommand>().To<FinalizeStartCommand>().InSequence();
//
// ICommandBinder keeps the bindings and runs them; SignalCommandBinder (what the game's contexts
// use) also listens to the bound signal, so the commands run when it is dispatched. Binding a
// signal there also binds the signal as a singleton in the context's injection binder, unless
// it is bound already (a cross-context signal keeps its one shared instance; its commands then
// run in the context that bound them, whoever dispatches). Commands are made for each run,
// injected from the binding context's injection binder and the signal's arguments (by type),
// then executed. In a sequence the next command starts when the previous one returns, or, when
// it retained itself, when it releases; a failed command ends the sequence. An injection error
// is logged with the command's type and stops that run. Like Bind statements of the injection
// binder, a command binding takes effect at the end of its statement. Main thread only.
#pragma once

#include "engine/inject/Command.h"
#include "engine/inject/InjectionBinder.h"
#include "engine/inject/Signal.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine::inject {

struct CommandSpec {
  std::type_index type;
  std::function<std::shared_ptr<Command>()> make;
};

struct CommandBinding {
  std::type_index signal = typeid(void);
  std::vector<CommandSpec> commands;
  bool sequence = false;
  bool once = false;
  /// Gets (binding it first if needed) the signal instance from an injection binder.
  std::function<std::shared_ptr<SignalBase>(InjectionBinder&)> resolveSignal;
  std::shared_ptr<SignalBase> signalInstance;
  int32_t listenerId = 0;
};

template <class S>
class CommandBindingBuilder;

class ICommandBinder : public Injectable {
 public:
  ~ICommandBinder() override;

  /// The injection binder of the context (bound under its own type by every context).
  inject::Inject<InjectionBinder> contextInjectionBinder{this};

  template <class S>
  CommandBindingBuilder<S> Bind() {
    static_assert(std::is_base_of_v<SignalBase, S>, "commands are bound to signals");
    return CommandBindingBuilder<S>(*this);
  }
  template <class S>
  void Unbind() {
    UnbindErased(typeid(S));
  }
  /// Runs the commands bound to `signal` with these arguments (what a dispatch does).
  void ReactTo(std::type_index signal, const ArgList& args = {});
  size_t retainedCount() const { return _retained.size(); }

  virtual void Register(std::shared_ptr<CommandBinding> binding);
  virtual void UnbindErased(std::type_index signal);

 protected:
  void Run(const std::shared_ptr<CommandBinding>& binding, const ArgList& args, size_t from);
  std::vector<std::shared_ptr<CommandBinding>> _bindings;
  std::vector<std::shared_ptr<Command>> _retained;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

/// The plain command binder: commands run on ReactTo only.
class CommandBinder : public ICommandBinder {};

/// Commands run when their bound signal is dispatched.
class SignalCommandBinder : public ICommandBinder {
 public:
  ~SignalCommandBinder() override;
  void Register(std::shared_ptr<CommandBinding> binding) override;
  void UnbindErased(std::type_index signal) override;
};

template <class S>
class CommandBindingBuilder {
 public:
  explicit CommandBindingBuilder(ICommandBinder& binder) : _binder(&binder), _b(std::make_shared<CommandBinding>()) {
    _b->signal = typeid(S);
    _b->resolveSignal = [](InjectionBinder& ib) -> std::shared_ptr<SignalBase> {
      if (!ib.HasBinding<S>()) ib.Bind<S>().ToSingleton();
      return ib.GetInstance<S>();
    };
  }
  CommandBindingBuilder(const CommandBindingBuilder&) = delete;
  CommandBindingBuilder& operator=(const CommandBindingBuilder&) = delete;
  ~CommandBindingBuilder() {
    if (_binder) _binder->Register(std::move(_b));
  }
  template <class C>
  CommandBindingBuilder& To() {
    static_assert(std::is_base_of_v<Command, C>);
    _b->commands.push_back(CommandSpec{typeid(C), [] { return std::shared_ptr<Command>(std::make_shared<C>()); }});
    return *this;
  }
  CommandBindingBuilder& InSequence() {
    _b->sequence = true;
    return *this;
  }
  CommandBindingBuilder& InParallel() {
    _b->sequence = false;
    return *this;
  }
  /// The binding removes itself after its first run.
  CommandBindingBuilder& Once() {
    _b->once = true;
    return *this;
  }

 private:
  ICommandBinder* _binder;
  std::shared_ptr<CommandBinding> _b;
};

}  // namespace engine::inject
