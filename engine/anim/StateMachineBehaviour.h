// StateMachineBehaviour: code attached to an animator state by its registered type name. Each
// Animator makes its own instance per state (so a behaviour may cache what it finds on its
// animator's object) and calls it when the state is entered (the frame a transition into it
// starts), each frame it plays, and when it is left (the frame the transition out of it ends).
//
//   StateMachineBehaviour::Register<EatStateBehaviour>();  // under its ENGINE_CLASS_NAME
//
// Registration at start-up on the main thread, like the type registry.
#pragma once

#include "engine/core/ClassName.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Animator;
struct AnimatorStateInfo;

class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int32_t layerIndex) {}
  virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int32_t layerIndex) {}
  virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int32_t layerIndex) {}

  using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;
  /// Registers T under the full name its ENGINE_CLASS_NAME declares (engine/core/ClassName.h).
  template <class T>
  static void Register() {
    static_assert(std::is_base_of_v<StateMachineBehaviour, T>);
    static_assert(DeclaresOwnClassName<T>(), "declare the class's names with ENGINE_CLASS_NAME in its own body");
    RegisterFactory(std::string(T::kFullName), [] { return std::unique_ptr<StateMachineBehaviour>(new T()); });
  }
  /// Registering a name again replaces its factory. Register<T>() is the form for a class; this
  /// one is for a stand-in that answers to another class's name (a test without that class).
  static void RegisterFactory(std::string typeName, Factory factory);
  /// A new instance by full name (or by the part after the last dot when only one type has it),
  /// or nullptr when no type is registered under it.
  static std::unique_ptr<StateMachineBehaviour> Create(std::string_view typeName);
};

}  // namespace engine
