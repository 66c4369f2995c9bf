// StateMachineBehaviour: code attached to an animator state by its registered type name. Each
// Animator makes its own instance per state (so a behaviour may cache what it finds on its
// animator's object) and calls it when the state is entered (the frame a transition into it
// starts), each frame it plays, and when it is left (the frame the transition out of it ends).
//
//   StateMachineBehaviour::Register<EatStateBehaviour>("Snackora.AI.EatStateBehaviour");
//
// Registration at start-up on the main thread, like the type registry.
#pragma once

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
  template <class T>
  static void Register(std::string typeName) {
    static_assert(std::is_base_of_v<StateMachineBehaviour, T>);
    RegisterFactory(std::move(typeName), [] { return std::unique_ptr<StateMachineBehaviour>(new T()); });
  }
  /// Registering a name again replaces its factory.
  static void RegisterFactory(std::string typeName, Factory factory);
  /// A new instance by full name (or by the part after the last dot when only one type has it),
  /// or nullptr when no type is registered under it.
  static std::unique_ptr<StateMachineBehaviour> Create(std::string_view typeName);
};

}  // namespace engine
