/*
 * Turns cheat declarations into live registry entries for the menu. RegisterCheats filters the
 * declarations by context and runs each class through one chain: class reference, entries, sorted
 * groups, resolved dependencies. The order matters, because resolving an enumerator executes cheat
 * code, which needs the class instance and the finished group. The result stays in
 * _cheatGroupsRegister, from which UnregisterCheats takes a context away and GetQuickAccessGroups
 * picks entries; callers and registry share the same entry objects.
 */
#include "ZarvoApp.Cheats/Impl/CheatService.h"

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/PlayerPrefs.h"

#include <algorithm>

namespace ZarvoApp::Cheats::Impl {

using namespace Api;

namespace {
std::string KeyText(const std::optional<std::string>& key) { return key ? *key : std::string("null"); }
}  // namespace

bool CheatService::ShowOnStart() const { return engine::PlayerPrefs::GetInt(SHOW_ON_START_KEY, SHOW_ON_START_DEFAULT) == 1; }

void CheatService::SetShowOnStart(bool value) {
  engine::PlayerPrefs::SetInt(SHOW_ON_START_KEY, value ? 1 : 0);
  // Observers are told after the value is stored, so ShowOnStart already answers with the new one.
  // Setting the same value again notifies too.
  OnShowOnStartChanged.Notify();
}

CheatClassGroups CheatService::RegisterCheats(const std::optional<std::string>& contextKey) {
  // 1. The cheat classes of this context, in registration order.
  const auto& all = _registrations ? *_registrations : CheatClassRegistry::All();
  std::vector<const CheatClassDeclaration*> classes;
  for (const CheatClassDeclaration* d : all)
    if (d && d->Class && CheatContext::Matches(d->Context ? &*d->Context : nullptr, contextKey)) classes.push_back(d);

  // 2. Per class: reference, entries, groups, dependencies; then stored.
  CheatClassGroups result;
  for (const CheatClassDeclaration* d : classes) {
    ClassRef classRef = MakeClassReference(*d);
    std::vector<MethodRef> entries = MakeEntries(*d, classRef);
    std::vector<GroupRef> groups = MakeGroups(entries);
    for (auto& g : groups) ResolveDependencies(*g);
    _cheatsRegister[classRef] = entries;
    _cheatGroupsRegister[classRef] = groups;
    result[classRef] = groups;
  }

  // 3. Both counts are the classes found: every class found is registered.
  engine::Debug::Log(engine::Str::Format("{0} cheat classes found, registered {1} by context key: {2}",
                                         static_cast<int>(classes.size()), static_cast<int>(classes.size()),
                                         KeyText(contextKey)));
  return result;
}

CheatClassGroups CheatService::UnregisterCheats(const std::optional<std::string>& contextKey) {
  CheatClassGroups removed;
  // Matches are collected first and removed in a second loop, because removing from the register
  // while walking it would disturb the walk.
  for (auto& [classRef, groups] : _cheatGroupsRegister)
    if (CheatContext::Matches(classRef->Context ? &*classRef->Context : nullptr, contextKey)) removed[classRef] = groups;
  for (auto& [classRef, groups] : removed) _cheatGroupsRegister.Remove(classRef);
  engine::Debug::Log(engine::Str::Format("Unregistered {0} cheats by context key: {1}", static_cast<int>(removed.size()),
                                         KeyText(contextKey)));
  return removed;
}

ClassRef CheatService::MakeClassReference(const CheatClassDeclaration& d) {
  auto ref = std::make_shared<CheatClassReference>(*d.Class);
  ref->Instance = d.Create ? d.Create() : nullptr;
  // Must come before MakeEntries and ResolveDependencies, since an enumerator's method can run
  // before RegisterCheats returns. A class without Create keeps a null Instance and skips this.
  if (ref->Instance) ClassInstanceHandler(*ref->Instance);
  ref->SortingOrder = d.SortingOrder ? d.SortingOrder->Value : -1;
  ref->IsHidden = d.Hide;
  ref->ColorScheme = d.ColorScheme;
  ref->Context = d.Context;
  return ref;
}

std::vector<MethodRef> CheatService::MakeEntries(const CheatClassDeclaration& d, const ClassRef& classRef) {
  std::vector<MethodRef> entries;
  for (const CheatMethodDeclaration& m : d.Methods) {
    // Methods without an Entry are skipped silently, while an Entry without a Group is logged and
    // dropped, so whatever reaches MakeGroups has a group.
    if (!m.Entry) continue;
    if (!m.Group) {
      engine::Debug::LogError(d.TypeName + ": cheat \"" + m.Entry->Name + "\" (id \"" + m.Entry->Id +
                              "\") missing CheatGroup attribute.\nCheatGroup attribute is mandatory for now");
      continue;
    }
    auto ref = std::make_shared<CheatMethodReference>(*m.Entry, *m.Group);
    ref->_classInstance = classRef->Instance;
    ref->Link = m.Link;
    ref->MethodInfo = m.Method.Invoke;
    ref->ParametersInfo = m.Method.Parameters;
    ref->CustomView = m.CustomView;
    ref->Context = classRef->Context;
    ref->IsHidden = m.Hide;
    ref->SortingOrder = m.SortingOrder ? m.SortingOrder->Value : -1;
    ref->ColorScheme = m.ColorScheme;
    ref->IsQuickAccess = m.QuickAccess;
    if (m.Dependencies) ref->DeclaredDependencies = m.Dependencies->Ids;
    entries.push_back(std::move(ref));
  }
  return entries;
}

std::vector<GroupRef> CheatService::MakeGroups(const std::vector<MethodRef>& entries) {
  std::vector<GroupRef> groups;
  for (const MethodRef& e : entries) {
    auto it = std::find_if(groups.begin(), groups.end(), [&](const GroupRef& g) { return g->Id() == e->Group.Id; });
    if (it == groups.end()) {
      // The first entry of a group names it and gives its context.
      auto g = std::make_shared<CheatGroupReference>(e->Group);
      g->CheatContext = e->Context;
      groups.push_back(g);
      // push_back may have moved the vector's storage, so the iterator is taken afresh.
      it = groups.end() - 1;
    }
    (*it)->CheatReferences.push_back(e);
  }
  // An entry without a declared order carries -1 and so precedes 0. The sort is stable: orders 5,
  // none, 0, none become none, none, 0, 5, with the two undeclared ones still in declaration
  // order.
  for (auto& g : groups)
    std::stable_sort(g->CheatReferences.begin(), g->CheatReferences.end(),
                     [](const MethodRef& a, const MethodRef& b) { return a->SortingOrder < b->SortingOrder; });
  return groups;
}

// Matches follow the order of the declared ids and, within one id, the order of the group, so
// entries sharing an id are all returned. An id found only in another group yields nothing.
std::vector<MethodRef> CheatService::DirectDependencies(const CheatMethodReference& entry, const CheatGroupReference& group) {
  std::vector<MethodRef> deps;
  for (const std::string& id : entry.DeclaredDependencies)
    for (const MethodRef& other : group.CheatReferences)
      if (!other->Id().empty() && other->Id() == id) deps.push_back(other);
  return deps;
}

void CheatService::ResolveDependencies(CheatGroupReference& group) {
  // Ordinary entries are resolved first, since MakeEnumeratedCopy walks the Dependencies of its
  // sources in the second pass.
  for (const MethodRef& e : group.CheatReferences)
    if (e->MethodType() != CheatMethodTypes::Enumerator) e->Dependencies = DirectDependencies(*e, group);

  for (const MethodRef& e : group.CheatReferences) {
    if (e->MethodType() != CheatMethodTypes::Enumerator) continue;
    std::vector<MethodRef> direct = DirectDependencies(*e, group);
    std::vector<MethodRef> expanded;
    CheatValue values = e->Execute({});
    if (const CheatSequence* seq = values.AsSequence()) {
      int32_t k = 0;
      for (const CheatValue& v : *seq) {
        // Values a and b over dependencies X and Y give X(a), Y(a), X(b), Y(b), after which the
        // original X and Y are appended. The index k is 0 for the first pair and 1 for the second.
        for (const MethodRef& dep : direct) {
          std::set<const CheatMethodReference*> path;
          expanded.push_back(MakeEnumeratedCopy(dep, v, k, path));
        }
        ++k;
      }
    } else if (!values.IsAbsent()) {
      engine::Debug::LogWarning(engine::Str::Format(std::string(kShortName) + ".RegisterCheats: enumerator \"{0}\" (id \"{1}\") returned no sequence",
                                                    e->Name(), e->Id()));
    }
    expanded.insert(expanded.end(), direct.begin(), direct.end());
    e->Dependencies = std::move(expanded);
  }
}

MethodRef CheatService::MakeEnumeratedCopy(const MethodRef& source, const CheatValue& value, int32_t linkId,
                                           std::set<const CheatMethodReference*>& path) {
  // The source's name serves as a format string: "Give {0}" with the value Gold becomes "Give
  // Gold". The id is carried over unchanged.
  CheatMethod data(source->Id(), engine::Str::Format(source->Name(), value.ToText()), source->MethodType());
  auto copy = std::make_shared<CheatMethodReferenceEnum>(data, source->Group);
  std::weak_ptr<CheatMethodReference> weakSource = source;
  copy->Delegate.CheatMethodType = source->MethodType();
  copy->Delegate.Target = source->_classInstance;
  // The captured value goes in front of the caller's arguments: a copy made for v and run with (5)
  // executes the source with (v, 5). The weak pointer keeps this call from holding the source
  // alive; once the source is gone, running the copy yields an empty value.
  copy->Delegate._lambdaMethod = [weakSource, value](const std::vector<CheatValue>& args) -> CheatValue {
    auto s = weakSource.lock();
    if (!s) return {};
    std::vector<CheatValue> all;
    all.reserve(args.size() + 1);
    all.push_back(value);
    all.insert(all.end(), args.begin(), args.end());
    return s->Execute(all);
  };
  copy->_classInstance = source->_classInstance;
  copy->MethodInfo = source->MethodInfo;
  copy->CustomView = source->CustomView;
  copy->Context = source->Context;
  copy->SortingOrder = source->SortingOrder;
  // A source can be hidden itself and still appear through its copies.
  copy->IsHidden = false;
  copy->ColorScheme = source->ColorScheme;
  // A linked source's copy gets the index of the enumerated value instead of the source's own link
  // id; an unlinked source gives an unlinked copy.
  if (source->Link) copy->Link = LinkedCheat{linkId};
  copy->ParametersInfo = source->ParametersInfo;
  copy->IsQuickAccess = source->IsQuickAccess;
  // The source's own dependencies, enumerated alike; a cycle of declarations stops at its start.
  path.insert(source.get());
  // With A depending on B and B on A, the copy of A gets a copy of B, and A is skipped there.
  for (const MethodRef& dep : source->Dependencies) {
    if (path.count(dep.get())) continue;
    copy->Dependencies.push_back(MakeEnumeratedCopy(dep, value, linkId, path));
  }
  // Only the current chain is remembered, so a dependency reached through two branches is copied
  // in both.
  path.erase(source.get());
  return copy;
}

std::vector<GroupRef> CheatService::GetQuickAccessGroups() const {
  std::vector<GroupRef> out;
  for (auto& [classRef, groups] : _cheatGroupsRegister) {
    bool any = false;
    for (auto& g : groups)
      for (auto& e : g->CheatReferences) any = any || e->IsQuickAccess;
    if (!any) continue;
    for (auto& g : groups) {
      auto copy = std::make_shared<CheatGroupReference>(g->_group);
      for (auto& e : g->CheatReferences)
        if (e->IsQuickAccess) copy->CheatReferences.push_back(e);
      out.push_back(copy);
    }
  }
  return out;
}

}  // namespace ZarvoApp::Cheats::Impl
