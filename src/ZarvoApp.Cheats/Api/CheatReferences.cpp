/*
 * Runs cheat entries from loosely typed arguments. TryExecute checks for a callable and a class
 * object, has ConvertArguments build one value per parameter, then invokes; Execute wraps it and
 * drops the success flag. The enumerated variant bypasses TryExecute and calls its delegate
 * instead.
 */
#include "ZarvoApp.Cheats/Api/CheatReferences.h"

#include "engine/core/Debug.h"
#include "engine/core/Format.h"

namespace ZarvoApp::Cheats::Api {

bool CheatMethodReference::ConvertArguments(const std::vector<CheatValue>& arguments, const CheatParameters& parameters,
                                            std::vector<CheatValue>& out) const {
  out.clear();
  out.reserve(parameters.size());
  for (size_t i = 0; i < parameters.size(); ++i) {
    const CheatParameterInfo& p = parameters[i];
    // With three parameters and arguments {5, absent}, the first is converted and the other two
    // take their type's default; p.DefaultValue is not consulted here.
    if (i >= arguments.size() || arguments[i].IsAbsent()) {
      out.push_back(DefaultCheatValue(p.Type));
      continue;
    }
    std::string reason;
    auto converted = ConvertCheatValue(arguments[i], p.Type, &reason);
    if (!converted) {
      engine::Debug::LogWarning(engine::Str::Format(
          engine::LogPrefix(CheatMethodReference::kShortName, "Execute") + "cheat \"{0}\" (id \"{1}\") not run: argument {2} ({3}, {4}): {5}", Name(), Id(),
          static_cast<int>(i + 1), p.Name, CheatValueTypeName(p.Type), reason));
      // Earlier conversions stay in out, so its content counts only when the result is true.
      return false;
    }
    out.push_back(std::move(*converted));
  }
  return true;
}

bool CheatMethodReference::TryExecute(const std::vector<CheatValue>& arguments, CheatValue& result) {
  result = {};
  if (!MethodInfo || !_classInstance) {
    engine::Debug::LogError(engine::Str::Format(engine::LogPrefix(CheatMethodReference::kShortName, "Execute") + "cheat \"{0}\" (id \"{1}\") has no method to run",
                                                Name(), Id()));
    return false;
  }
  std::vector<CheatValue> converted;
  if (!ConvertArguments(arguments, ParametersInfo, converted)) return false;
  // The invoker made by DescribeCheatMethod indexes its arguments without a size check, relying on
  // one converted value per parameter.
  result = MethodInfo(*_classInstance, converted);
  return true;
}

CheatValue CheatMethodReference::Execute(const std::vector<CheatValue>& arguments) {
  CheatValue result;
  TryExecute(arguments, result);
  return result;
}

CheatValue CheatMethodReferenceEnum::Execute(const std::vector<CheatValue>& arguments) {
  if (!Delegate._lambdaMethod) return {};
  CheatParameters rest;
  // The delegate supplies the first parameter itself, so for parameters (kind, count) the caller's
  // first argument is converted to count's type.
  if (ParametersInfo.size() > 1) rest.assign(ParametersInfo.begin() + 1, ParametersInfo.end());
  std::vector<CheatValue> converted;
  if (!ConvertArguments(arguments, rest, converted)) return {};
  return Delegate._lambdaMethod(converted);
}

}  // namespace ZarvoApp::Cheats::Api
