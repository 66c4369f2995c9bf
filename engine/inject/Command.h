// Command: a small object with injected properties and one execution step, made afresh for each
// dispatch of the signal it is bound to. A command inside a sequence holds the sequence by
// Retain() and lets it go on with Release(); Fail() ends the sequence after this command.
// A retained command is kept alive by its binder until it releases.
#pragma once

#include "engine/inject/Injectable.h"

#include <functional>
#include <memory>

namespace engine::inject {

class InjectionBinder;
class ICommandBinder;

class Command : public Injectable {
 public:
  virtual void Execute() = 0;

  void Retain() { _retained = true; }
  void Release();
  void Fail() { _failed = true; }
  bool retained() const { return _retained; }
  bool failed() const { return _failed; }

  /// The binders of the context the command runs in.
  InjectionBinder& injectionBinder() const { return *_injectionBinder; }
  ICommandBinder& commandBinder() const { return *_commandBinder; }

 private:
  friend class ICommandBinder;
  bool _retained = false;
  bool _failed = false;
  bool _released = false;
  InjectionBinder* _injectionBinder = nullptr;
  ICommandBinder* _commandBinder = nullptr;
  std::function<void()> _onRelease;
};

}  // namespace engine::inject
