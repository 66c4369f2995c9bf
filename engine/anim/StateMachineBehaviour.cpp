/*
 * Keeps one process-wide map from type name to factory; registration fills it, and creation looks
 * a name up exactly before trying it as a short name.
 */
#include "engine/anim/StateMachineBehaviour.h"

#include <map>

namespace engine {

namespace {
std::map<std::string, StateMachineBehaviour::Factory, std::less<>>& Factories() {
  static std::map<std::string, StateMachineBehaviour::Factory, std::less<>> f;
  return f;
}
std::string_view ShortName(std::string_view full) {
  auto dot = full.rfind('.');
  return dot == std::string_view::npos ? full : full.substr(dot + 1);
}
}  // namespace

void StateMachineBehaviour::RegisterFactory(std::string typeName, Factory factory) {
  Factories()[std::move(typeName)] = std::move(factory);
}

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviour::Create(std::string_view typeName) {
  auto& all = Factories();
  if (auto it = all.find(typeName); it != all.end()) return it->second();
  const Factory* only = nullptr;
  int matches = 0;
  for (auto& [name, factory] : all)
    if (ShortName(name) == typeName) {
      only = &factory;
      ++matches;
    }
  // With "A.Eat" and "B.Eat" registered, "Eat" matches twice and gives null rather than an
  // arbitrary one of the two.
  return matches == 1 ? (*only)() : nullptr;
}

}  // namespace engine
