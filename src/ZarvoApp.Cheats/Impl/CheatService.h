// CheatService: the cheat registry. For a context key it creates the cheat class objects of the
// registrations with that context, builds their entries, groups and orders them, resolves the
// dependencies inside each group (expanding enumerators) and keeps the result; it takes a
// context's pages away again on request. ClassInstanceHandler sees every new class object first
// (ExtendedCheatService injects it there). Main thread only.
#pragma once

#include "ZarvoApp.Cheats/Api/ICheatService.h"
#include "ZarvoApp.Utils/ObserverList.h"
#include "engine/core/ClassName.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ZarvoApp::Cheats::Impl {

class CheatService : public Api::ICheatService {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.Cheats.Impl.CheatService")
  static constexpr const char* DataPrefix = "@cheats_";
  static constexpr const char* SHOW_ON_START_KEY = "@cheats_show_on_start";
  /// A fresh data folder keeps the screen closed at start: a developer opens it (F2, or three
  /// fingers held) or asks for it at every start on its "Cheat Settings" page.
  static constexpr int SHOW_ON_START_DEFAULT = 0;

  /// Reads the program's registrations (CheatClassRegistry) at each registration.
  CheatService() = default;
  /// Reads only these, in this order (tests, tools).
  explicit CheatService(std::vector<const Api::CheatClassDeclaration*> registrations)
      : _registrations(std::move(registrations)) {}

  void AddShowOnStartChanged(const Api::CheatCallback& observer) override { OnShowOnStartChanged.Add(observer); }
  void RemoveShowOnStartChanged(const Api::CheatCallback& observer) override { OnShowOnStartChanged.Remove(observer); }
  bool ShowOnStart() const override;
  void SetShowOnStart(bool value) override;
  const Api::CheatClassMethods& CheatsRegister() const override { return _cheatsRegister; }
  const Api::CheatClassGroups& CheatGroupsRegister() const override { return _cheatGroupsRegister; }
  const std::vector<Api::GroupRef>& QuickAccessRegister() const override { return _quickAccessRegister; }
  Api::CheatClassGroups RegisterCheats(const std::optional<std::string>& contextKey) override;
  Api::CheatClassGroups UnregisterCheats(const std::optional<std::string>& contextKey) override;

  /// The quick-access groups of the registered classes: per group of a class with at least one
  /// quick-access entry, a group with the same id and name, no context and only those entries.
  /// Nothing stores them in QuickAccessRegister, which stays empty.
  std::vector<Api::GroupRef> GetQuickAccessGroups() const;

  ZarvoApp::Utils::ObserverList<> OnShowOnStartChanged;

 protected:
  /// Called for every new cheat class object, before its entries are built.
  virtual void ClassInstanceHandler(engine::inject::Injectable& instance) {}

 private:
  Api::ClassRef MakeClassReference(const Api::CheatClassDeclaration& d);
  std::vector<Api::MethodRef> MakeEntries(const Api::CheatClassDeclaration& d, const Api::ClassRef& classRef);
  static std::vector<Api::GroupRef> MakeGroups(const std::vector<Api::MethodRef>& entries);
  static void ResolveDependencies(Api::CheatGroupReference& group);
  static std::vector<Api::MethodRef> DirectDependencies(const Api::CheatMethodReference& entry,
                                                        const Api::CheatGroupReference& group);
  static Api::MethodRef MakeEnumeratedCopy(const Api::MethodRef& source, const Api::CheatValue& value, int32_t linkId,
                                           std::set<const Api::CheatMethodReference*>& path);

  std::optional<std::vector<const Api::CheatClassDeclaration*>> _registrations;
  Api::CheatClassMethods _cheatsRegister;
  Api::CheatClassGroups _cheatGroupsRegister;
  std::vector<Api::GroupRef> _quickAccessRegister;
};

}  // namespace ZarvoApp::Cheats::Impl
