// References: what the registry builds from the declarations of a class and its methods, and
// what the cheat screen shows. A class reference holds the cheat class object; a method
// reference runs its method on that object with converted arguments; a group reference lists
// a group's entries in order. Built and owned by the registry (shared with the screen).
// Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "ZarvoApp.Cheats/Api/CheatDeclarations.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ZarvoApp::Cheats::Api {

class CheatInstanceReference {
 public:
  virtual ~CheatInstanceReference() = default;
  const std::string& Id() const { return _data.Id; }
  const std::string& Name() const { return _data.Name; }

  bool IsHidden = false;
  std::optional<CheatColorScheme> ColorScheme;
  std::optional<CheatContext> Context;

 protected:
  explicit CheatInstanceReference(CheatAttribute data) : _data(std::move(data)) {}
  CheatAttribute _data;  ///< the CheatClass or CheatMethod declaration
};

class CheatClassReference : public CheatInstanceReference {
 public:
  explicit CheatClassReference(CheatClass data) : CheatInstanceReference(std::move(data)) {}
  std::shared_ptr<engine::inject::Injectable> Instance;
  int32_t SortingOrder = -1;
};

/// MethodDelegate: a callable over an argument list, bound to its target object.
struct MethodDelegate {
  std::function<CheatValue(const std::vector<CheatValue>& args)> _lambdaMethod;
  CheatMethodTypes CheatMethodType = CheatMethodTypes::None;
  std::shared_ptr<engine::inject::Injectable> Target;
};

class CheatMethodReference : public CheatInstanceReference {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.Cheats.Api.CheatMethodReference")
  CheatMethodReference(CheatMethod data, CheatGroup group) : CheatInstanceReference(data), Group(std::move(group)), _method(std::move(data)) {}

  CheatGroup Group;
  std::optional<LinkedCheat> Link;
  int32_t SortingOrder = -1;
  std::vector<std::shared_ptr<CheatMethodReference>> Dependencies;
  /// The ids of its CheatDependencies declaration, in order (empty without one).
  std::vector<std::string> DeclaredDependencies;
  /// The callable; runs on _classInstance with arguments converted to ParametersInfo.
  CheatInvoker MethodInfo;
  std::shared_ptr<engine::inject::Injectable> _classInstance;
  std::optional<CustomCheatView> CustomView;
  CheatParameters ParametersInfo;
  /// Whether the entry was declared for the quick-access page.
  bool IsQuickAccess = false;

  CheatMethodTypes MethodType() const { return _method.MethodType; }
  std::string CustomViewId() const { return CustomView ? CustomView->ViewId : std::string(); }

  /// Runs the entry: each supplied argument converted, by position, to its parameter's type;
  /// parameters without one get their type's default; extra arguments are ignored. An argument
  /// that does not convert refuses the run: a warning naming the entry, the parameter and the
  /// reason, and an absent result.
  virtual CheatValue Execute(const std::vector<CheatValue>& arguments = {});
  /// Execute, telling apart a refused run (false) from a method that returns nothing.
  bool TryExecute(const std::vector<CheatValue>& arguments, CheatValue& result);

 protected:
  /// Converts `arguments` to `parameters` in order (missing ones: defaults); false with a log line.
  bool ConvertArguments(const std::vector<CheatValue>& arguments, const CheatParameters& parameters,
                        std::vector<CheatValue>& out) const;

 private:
  CheatMethod _method;
};

/// An enumerated copy: its callable puts the enumerated value in front of the arguments and
/// runs the entry it was made from.
class CheatMethodReferenceEnum final : public CheatMethodReference {
 public:
  using CheatMethodReference::CheatMethodReference;
  MethodDelegate Delegate;
  /// Converts the arguments to the second and further parameters and passes them to Delegate.
  CheatValue Execute(const std::vector<CheatValue>& arguments = {}) override;
};

class CheatGroupReference {
 public:
  explicit CheatGroupReference(CheatGroup group) : _group(std::move(group)) {}
  const std::string& Id() const { return _group.Id; }
  const std::string& Name() const { return _group.Name; }
  CheatGroup _group;
  std::vector<std::shared_ptr<CheatMethodReference>> CheatReferences;
  std::optional<Api::CheatContext> CheatContext;
};

using ClassRef = std::shared_ptr<CheatClassReference>;
using MethodRef = std::shared_ptr<CheatMethodReference>;
using GroupRef = std::shared_ptr<CheatGroupReference>;

/// A map keyed by reference identity that keeps its insertion order.
template <class V>
class CheatRefMap {
 public:
  using Entry = std::pair<ClassRef, V>;
  V& operator[](const ClassRef& key) {
    for (auto& e : _entries)
      if (e.first == key) return e.second;
    _entries.emplace_back(key, V{});
    return _entries.back().second;
  }
  const V* Find(const ClassRef& key) const {
    for (auto& e : _entries)
      if (e.first == key) return &e.second;
    return nullptr;
  }
  bool Remove(const ClassRef& key) {
    return std::erase_if(_entries, [&](const Entry& e) { return e.first == key; }) > 0;
  }
  size_t size() const { return _entries.size(); }
  bool empty() const { return _entries.empty(); }
  auto begin() const { return _entries.begin(); }
  auto end() const { return _entries.end(); }

 private:
  std::vector<Entry> _entries;
};

using CheatClassGroups = CheatRefMap<std::vector<GroupRef>>;
using CheatClassMethods = CheatRefMap<std::vector<MethodRef>>;

}  // namespace ZarvoApp::Cheats::Api
