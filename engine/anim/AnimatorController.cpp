/*
 * Turns the names in an authored controller into hashes and vector indices, so that later lookups
 * compare integers instead of strings. Prepare first rebuilds the sorted parameter table, because
 * resolving conditions goes through FindParameter, which searches it. It then hashes the states of
 * each layer, picks the default state and resolves the transitions, keeping the ones that pass.
 * The stored indices are positions in `parameters` and `states`, so reordering either vector calls
 * for another Prepare.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/core/Debug.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

// Entry i is what byte i leaves after eight shift-and-xor steps of the bit-reflected CRC-32
// polynomial. For 128, seven shifts reach 1 and the eighth step gives 0xEDB88320.
constexpr std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

bool NeedsNumber(AnimatorConditionMode m) {
  return m == AnimatorConditionMode::Greater || m == AnimatorConditionMode::Less ||
         m == AnimatorConditionMode::Equals || m == AnimatorConditionMode::NotEqual;
}

}  // namespace

// Folds in one byte per step through the table. An empty name hashes to 0, and hashes with the top
// bit set come out negative, so a negative value is a valid hash.
int32_t AnimatorNameHash(std::string_view name) {
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char ch : name) c = kCrcTable[(c ^ ch) & 0xFF] ^ (c >> 8);
  return static_cast<int32_t>(c ^ 0xFFFFFFFFu);
}

int32_t AnimatorController::FindParameter(int32_t nameHash) const {
  auto it = std::lower_bound(_parameterByHash.begin(), _parameterByHash.end(), nameHash,
                             [](const std::pair<int32_t, int32_t>& e, int32_t h) { return e.first < h; });
  // lower_bound gives the first entry not below the hash, which may belong to another parameter,
  // hence the equality test.
  return it == _parameterByHash.end() || it->first != nameHash ? -1 : it->second;
}

int32_t AnimatorController::FindState(int32_t layer, int32_t hash) const {
  if (layer < 0 || layer >= static_cast<int32_t>(layers.size())) return -1;
  const auto& states = layers[static_cast<size_t>(layer)].stateMachine.states;
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].nameHash == hash || states[i].fullPathHash == hash) return static_cast<int32_t>(i);
  return -1;
}

int AnimatorController::Prepare() {
  int problems = 0;
  std::string who = "AnimatorController '" + (resourcePath().empty() ? name() : resourcePath()) + "'";
  auto report = [&](const std::string& what) {
    Debug::LogError(who + ": " + what);
    ++problems;
  };

  _parameterByHash.clear();
  for (size_t i = 0; i < parameters.size(); ++i) {
    auto& p = parameters[i];
    p.nameHash = AnimatorNameHash(p.name);
    // Inserting at the lower bound keeps the table sorted, which the binary search in
    // FindParameter needs later in this same call.
    auto at = std::lower_bound(_parameterByHash.begin(), _parameterByHash.end(), p.nameHash,
                               [](const std::pair<int32_t, int32_t>& e, int32_t h) { return e.first < h; });
    if (at != _parameterByHash.end() && at->first == p.nameHash)
      report("parameter '" + p.name + "' is declared twice; the first one is used");
    else
      _parameterByHash.insert(at, {p.nameHash, static_cast<int32_t>(i)});
  }

  // Conditions that name an unknown parameter, or test a bool with a number (or a number with
  // If/IfNot), could never be meant: the transition is dropped rather than firing on garbage.
  auto resolve = [&](std::vector<AnimatorStateTransition>& list, const AnimatorStateMachine& sm,
                     const std::string& where) {
    std::vector<AnimatorStateTransition> kept;
    for (size_t t = 0; t < list.size(); ++t) {
      auto& tr = list[t];
      std::string at = where + " transition " + std::to_string(t);
      // Clears an index left by an earlier run, so an unknown destination can't keep pointing at a
      // state.
      tr.destinationIndex = -1;
      for (size_t s = 0; s < sm.states.size(); ++s)
        if (sm.states[s].name == tr.destination) tr.destinationIndex = static_cast<int32_t>(s);
      bool ok = true;
      if (tr.destinationIndex < 0) {
        report(at + ": no state named '" + tr.destination + "'; the transition is left out");
        ok = false;
      }
      for (auto& c : tr.conditions) {
        c.parameterIndex = FindParameter(AnimatorNameHash(c.parameter));
        if (c.parameterIndex < 0) {
          report(at + ": no parameter named '" + c.parameter + "'; the transition is left out");
          ok = false;
          // An index of -1 must not reach `parameters` below; the remaining conditions are still
          // checked so that one run logs all their problems.
          continue;
        }
        auto type = parameters[static_cast<size_t>(c.parameterIndex)].type;
        c.parameterIsInt = type == AnimatorControllerParameterType::Int;
        bool numeric = type == AnimatorControllerParameterType::Float || type == AnimatorControllerParameterType::Int;
        bool equality = c.mode == AnimatorConditionMode::Equals || c.mode == AnimatorConditionMode::NotEqual;
        // Greater on a Bool fails the first test (not numeric, yet needs a number). Equals on a
        // Float passes it but fails the second, since equality is accepted for Int only.
        if (numeric != NeedsNumber(c.mode) || (equality && type != AnimatorControllerParameterType::Int)) {
          report(at + ": condition on '" + c.parameter + "' does not suit its type; the transition is left out");
          ok = false;
        }
      }
      if (ok) kept.push_back(std::move(tr));
    }
    list = std::move(kept);
  };

  for (auto& layer : layers) {
    auto& sm = layer.stateMachine;
    for (auto& s : sm.states) {
      s.nameHash = AnimatorNameHash(s.name);
      s.fullPathHash = AnimatorNameHash(layer.name + "." + s.name);
    }
    std::string where = "layer '" + layer.name + "'";
    // Stays 0 for a layer without states too, so 0 alone doesn't prove that a state exists.
    sm.defaultStateIndex = 0;
    if (!sm.defaultState.empty()) {
      int32_t found = -1;
      for (size_t s = 0; s < sm.states.size(); ++s)
        if (sm.states[s].name == sm.defaultState) found = static_cast<int32_t>(s);
      if (found < 0 && !sm.states.empty())
        report(where + ": no state named '" + sm.defaultState + "' for the default state; '" + sm.states[0].name +
               "' is used");
      sm.defaultStateIndex = found < 0 ? 0 : found;
    }
    for (auto& s : sm.states) resolve(s.transitions, sm, where + " state '" + s.name + "'");
    resolve(sm.anyStateTransitions, sm, where + " any state");
  }
  return problems;
}

}  // namespace engine
