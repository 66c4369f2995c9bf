/*
 * Resolves typed, optionally named keys to objects, fills the inject points of new objects, and
 * runs commands on top of that. Resolve makes or reuses an instance and passes a new injectable
 * one to Inject, which resolves its points in turn, so one request can build a graph depth first.
 * ICommandBinder::Run puts each fresh command through the same Inject, with the signal's arguments
 * as extra values. A Context owns the injection binder, binds the core keys before its mapping
 * step, and shares the first context's cross-context table. Views look for their context up the
 * transform tree.
 */
#include "engine/inject/Inject.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeNames.h"

#include <algorithm>

namespace engine::inject {

namespace {
std::string KeyText(std::type_index key, const std::string& name) {
  return name.empty() ? CppTypeName(key) : CppTypeName(key) + " (named \"" + name + "\")";
}
}  // namespace

// ---- InjectionBinder -----------------------------------------------------------------------------

InjectionBinder::InjectionBinder() = default;
InjectionBinder::~InjectionBinder() { *_alive = false; }

void InjectionBinder::Register(std::shared_ptr<Binding> binding) {
  // Resolve checks this token before it uses the binding's owner pointer, since a cross-context
  // binding can outlive the binder that made it.
  binding->ownerAlive = _alive;
  auto& table = binding->crossContext && _cross ? _cross->bindings : _bindings;
  for (std::type_index key : binding->keys) {
    auto k = std::make_pair(key, binding->name);
    // A binding that lists the same key twice meets itself here and is not reported.
    if (auto it = table.find(k); it != table.end() && it->second != binding) {
      Debug::LogError("InjectionBinder: " + KeyText(key, binding->name) +
                      " is bound twice; the later binding replaces the earlier one.");
    }
    table[k] = binding;
  }
}

// The binder's own table is searched first, so a local binding hides a cross-context one with the
// same key and name.
Binding* InjectionBinder::FindBinding(std::type_index key, const std::string& name) const {
  auto k = std::make_pair(key, name);
  if (auto it = _bindings.find(k); it != _bindings.end()) return it->second.get();
  if (_cross)
    if (auto it = _cross->bindings.find(k); it != _cross->bindings.end()) return it->second.get();
  return nullptr;
}

void InjectionBinder::UnbindErased(std::type_index key, const std::string& name) {
  _bindings.erase(std::make_pair(key, name));
}

std::shared_ptr<void> InjectionBinder::Resolve(Binding& b, std::type_index key) {
  std::shared_ptr<void> impl = b.instance;
  if (!impl) {
    if (!b.factory) throw InjectionException(InjectionException::Code::NullValue, "InjectionBinder: " + KeyText(key, b.name) + " is bound to no value.");
    // Catches cycles of non-singletons: if A needs B and B needs A, the stack holds A and B when A
    // is asked for again. A singleton in such a loop returns its stored instance above and never
    // gets here.
    if (std::find(_resolving.begin(), _resolving.end(), &b) != _resolving.end())
      throw InjectionException(InjectionException::Code::Cycle,
                               "InjectionBinder: " + CppTypeName(b.implType) + " needs itself to be made (a cycle of injections).");
    impl = b.factory();
    if (b.singleton) b.instance = impl;  // kept before injecting, so members may refer back to it
    if (b.asInjectable) {
      _resolving.push_back(&b);
      // Pops on scope exit, so an exception from a nested injection cannot leave a stale entry
      // that would later look like a cycle.
      struct Pop {
        std::vector<const Binding*>& v;
        ~Pop() { v.pop_back(); }
      } pop{_resolving};
      // A cross-context object gets its members from the context that bound it, whichever context
      // asks first; once that owner is gone, the asking binder steps in.
      InjectionBinder* injector = b.crossContext && b.owner && !b.ownerAlive.expired() ? b.owner : this;
      injector->Inject(*b.asInjectable(impl));
    }
  }
  // The pointer is untyped, so a key that is a base of the implementation may need its address
  // adjusted; without a caster it is returned as it is.
  auto caster = b.casters.find(key);
  return caster == b.casters.end() ? impl : caster->second(impl);
}

std::string InjectionBinder::NoBindingMessage(std::type_index key, const std::string& name) {
  return "InjectionBinder: no binding for " + KeyText(key, name) + ".";
}

std::shared_ptr<void> InjectionBinder::GetErased(std::type_index key, const std::string& name) {
  Binding* b = FindBinding(key, name);
  if (!b) throw InjectionException(InjectionException::Code::NoBinding, NoBindingMessage(key, name));
  return Resolve(*b, key);
}

// Null stands for a missing binding only; a cycle or a missing dependency further down still
// throws.
std::shared_ptr<void> InjectionBinder::TryGetErased(std::type_index key, const std::string& name) {
  Binding* b = FindBinding(key, name);
  return b ? Resolve(*b, key) : nullptr;
}

void InjectionBinder::Inject(Injectable& target, const ArgList* args) {
  for (InjectPoint* p : target._points) {
    std::shared_ptr<void> value;
    bool found = false;
    // Arguments go to unnamed points by exact type and take precedence over bindings. The first
    // match wins: with int arguments 3 and 5, each unnamed int point receives 3.
    if (args && p->name().empty()) {
      for (const ArgEntry& a : *args)
        if (a.type == p->type()) {
          value = a.value;
          found = true;
          break;
        }
    }
    if (!found) {
      Binding* b = FindBinding(p->type(), p->name());
      if (!b) {
        if (p->optional()) continue;
        throw InjectionException(InjectionException::Code::NoBinding,
                                 "InjectionBinder: " + CppTypeName(typeid(target)) + " needs " + KeyText(p->type(), p->name()) +
                                     ", which is not bound.");
      }
      value = Resolve(*b, p->type());
    }
    p->SetErased(std::move(value));
  }
  // Reached only when no point threw, so PostConstruct can rely on the required members being set.
  target._injected = true;
  target.PostConstruct();
}

// ---- commands ------------------------------------------------------------------------------------

void Command::Release() {
  // A release without a retain, or a second one, does nothing. A release during Execute finds no
  // callback yet, and Run simply carries on with its loop.
  if (!_retained || _released) return;
  _released = true;
  _retained = false;
  if (_onRelease) {
    // Moved to a local because the callback can free this command, and with it the member that
    // would be executing.
    auto next = std::move(_onRelease);
    _onRelease = nullptr;
    next();  // may free this command: nothing after this line touches it
  }
}

ICommandBinder::~ICommandBinder() { *_alive = false; }

void ICommandBinder::Register(std::shared_ptr<CommandBinding> binding) { _bindings.push_back(std::move(binding)); }

void ICommandBinder::UnbindErased(std::type_index signal) {
  std::erase_if(_bindings, [signal](const std::shared_ptr<CommandBinding>& b) { return b->signal == signal; });
}

void ICommandBinder::ReactTo(std::type_index signal, const ArgList& args) {
  // Iterates over a copy, as a command may bind or unbind while it runs; the copy also keeps each
  // binding alive.
  auto matches = _bindings;
  for (auto& b : matches)
    if (b->signal == signal) Run(b, args, 0);
}

void ICommandBinder::Run(const std::shared_ptr<CommandBinding>& binding, const ArgList& args, size_t from) {
  InjectionBinder* ib = contextInjectionBinder.get();
  if (!ib) {
    Debug::LogError("CommandBinder: no injection binder; was the command binder made by a context?");
    return;
  }
  // Unbound before the commands run, so a dispatch from inside one of them does not start the
  // binding again. A resumed sequence has a non-zero start and skips this.
  if (from == 0 && binding->once) UnbindErased(binding->signal);
  for (size_t i = from; i < binding->commands.size(); ++i) {
    std::shared_ptr<Command> cmd = binding->commands[i].make();
    cmd->_injectionBinder = ib;
    cmd->_commandBinder = this;
    try {
      ib->Inject(*cmd, &args);
    } catch (const InjectionException& e) {
      Debug::LogError(std::string("CommandBinder: couldn't run ") + CppTypeName(binding->commands[i].type) + ": " + e.what());
      if (binding->sequence) return;
      continue;
    }
    cmd->Execute();
    if (cmd->_retained && !cmd->_released) {
      _retained.push_back(cmd);
      std::weak_ptr<bool> alive = _alive;
      Command* raw = cmd.get();
      bool sequence = binding->sequence;
      // Runs on release, perhaps long after the dispatch, so it copies the arguments and shares
      // the binding. The command is held as a raw pointer, because a shared one would make it own
      // itself. With three commands where the second retains, i is 1 and its release resumes at
      // index 2.
      cmd->_onRelease = [this, alive, raw, binding, args, i, sequence] {
        if (alive.expired() || !*alive.lock()) return;
        // Keeps the command alive past its removal from the list, since its failed flag is read
        // below.
        std::shared_ptr<Command> keep;
        auto it = std::find_if(_retained.begin(), _retained.end(), [raw](auto& c) { return c.get() == raw; });
        if (it != _retained.end()) {
          keep = *it;
          _retained.erase(it);
        }
        if (sequence && !raw->_failed) Run(binding, args, i + 1);
      };
      if (binding->sequence) return;  // the rest of the sequence runs on release
      continue;
    }
    // Failure matters only in a sequence; parallel commands run regardless.
    if (cmd->_failed && binding->sequence) return;
  }
}

SignalCommandBinder::~SignalCommandBinder() {
  // The signal can outlive this binder, for instance when it is shared across contexts, so its
  // listeners must go first.
  for (auto& b : _bindings)
    if (b->signalInstance) b->signalInstance->RemoveListener(b->listenerId);
}

void SignalCommandBinder::Register(std::shared_ptr<CommandBinding> binding) {
  InjectionBinder* ib = contextInjectionBinder.get();
  if (!ib) {
    Debug::LogError("SignalCommandBinder: no injection binder; was the command binder made by a context?");
    return;
  }
  binding->signalInstance = binding->resolveSignal(*ib);
  std::weak_ptr<bool> alive = _alive;
  // The binding holds the signal and the signal holds this listener, so a strong capture would
  // form a cycle that keeps both alive.
  std::weak_ptr<CommandBinding> weak = binding;
  binding->listenerId = binding->signalInstance->AddErasedListener([this, alive, weak](const ArgList& args) {
    if (alive.expired()) return;
    if (auto b = weak.lock()) Run(b, args, 0);
  });
  ICommandBinder::Register(std::move(binding));
}

void SignalCommandBinder::UnbindErased(std::type_index signal) {
  // Listeners are removed before the base call erases the bindings, which hold the ids needed to
  // do it.
  for (auto& b : _bindings)
    if (b->signal == signal && b->signalInstance) b->signalInstance->RemoveListener(b->listenerId);
  ICommandBinder::UnbindErased(signal);
}

// ---- contexts ------------------------------------------------------------------------------------

namespace {
Context* g_first = nullptr;
}

Context::Context(engine::Component* view, ContextStartupFlags flags)
    : _view(view), _flags(flags), _injectionBinder(std::make_unique<InjectionBinder>()) {
  if (!g_first) {
    g_first = this;
    _isFirst = true;
    _injectionBinder->SetCrossContextRegistry(std::make_shared<CrossContextRegistry>());
  } else {
    _injectionBinder->SetCrossContextRegistry(g_first->_injectionBinder->crossContextRegistry());
  }
}

Context::~Context() {
  // The next context constructed after this becomes the first and starts a new registry; existing
  // ones are not promoted.
  if (g_first == this) g_first = nullptr;
}

Context* Context::firstContext() { return g_first; }

void Context::Start() {
  AddCoreComponents();
  // Flags are tested as bits: 2 maps but does not launch, 1 launches without mapping, and 3 does
  // neither.
  if ((static_cast<int>(_flags) & static_cast<int>(ContextStartupFlags::MANUAL_MAPPING)) == 0) {
    MapBindings();
    PostBindings();
  }
  if ((static_cast<int>(_flags) & static_cast<int>(ContextStartupFlags::MANUAL_LAUNCH)) == 0) Launch();
}

void Context::AddCoreComponents() {
  InjectionBinder& ib = *_injectionBinder;
  ib.Bind<InjectionBinder>().ToValue(NonOwning(&ib));
  ib.Bind<Context>().ToValue(NonOwning(this));
  if (_view) ib.Bind<engine::GameObject>().ToValue(NonOwning(_view->gameObject())).ToName(ContextKeys::CONTEXT_VIEW);
  // A singleton, so that repeated commandBinder() calls reach the same list of bindings.
  ib.Bind<ICommandBinder>().To<CommandBinder>().ToSingleton();
}

ICommandBinder& Context::commandBinder() { return *_injectionBinder->GetInstance<ICommandBinder>(); }

void Context::AddView(View& view) { _injectionBinder->Inject(view); }

// ---- views ---------------------------------------------------------------------------------------

bool View::RegisterWithContext(bool logIfNone) {
  if (_registered) return true;
  Context* ctx = nullptr;
  // The nearest ancestor with a live context wins, starting at the view's own object; a
  // ContextView whose context is still null is passed over.
  for (Transform* t = transform(); t && !ctx; t = t->parent())
    if (auto* cv = t->gameObject()->GetComponent<ContextView>(); cv && cv->context) ctx = cv->context.get();
  if (!ctx) ctx = Context::firstContext();
  if (!ctx) {
    // A view on its way out, such as the views under a root that found no launcher and destroyed
    // itself, goes at the end of the frame: nothing to report.
    if (logIfNone && !leaving()) Debug::LogError("View " + gameObject()->name() + ": no context to register with.");
    return false;
  }
  // Set before injecting, so a failed injection is logged once and not tried again from Start.
  _registered = true;
  try {
    ctx->AddView(*this);
  } catch (const InjectionException& e) {
    Debug::LogError("View " + gameObject()->name() + ": " + e.what());
  }
  return true;
}

bool View::leaving() const {
  if (life()->pendingDestroy) return true;
  for (const Transform* t = gameObject()->transform(); t; t = t->parent())
    if (t->gameObject()->life()->pendingDestroy) return true;
  return false;
}

// A context may not exist yet at this point, so a miss stays silent and Start tries again, this
// time logging it.
void View::Awake() { RegisterWithContext(false); }
void View::Start() { RegisterWithContext(true); }
void View::OnDestroy() {}

}  // namespace engine::inject
