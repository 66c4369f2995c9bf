#include "engine/data/SceneLoader.h"

#include "engine/core/Debug.h"
#include "engine/core/FileSystem.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeNames.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeFields.h"


#include <cstdlib>

namespace engine {

namespace {

/// Records a local id. A second object with the same id is an authoring mistake: references
/// to the id go to the first one, as before the mistake, and the second is reported.
void NoteId(ReadContext& ctx, int64_t id, Object* o) {
  auto [it, added] = ctx.ids.emplace(id, o);
  if (!added) ctx.Error("id " + std::to_string(id) + " is used twice; references to it keep the first one");
}

// The subclass swap has to come first, because the id and the fields go to whatever
// go->transform() returns after it. An unknown "$type" is reported, and the fields are still read
// into the Transform that is there.
void ReadTransform(GameObject* go, const Json& t, ReadContext& ctx) {
  const TypeInfo* info = nullptr;
  if (auto type = t.find("$type"); type != t.end() && type->is_string()) {
    info = TypeRegistry::Get().Find(type->get<std::string>());
    if (!info || !info->isTransform) {
      ctx.component = "Transform";
      ctx.Error("unknown transform type '" + type->get<std::string>() + "'");
      ctx.component.clear();
      info = nullptr;
    } else if (std::type_index(typeid(*go->transform())) != info->type) {
      auto fresh = info->createComponent();
      // Swap in the subclass, keeping children and placement.
      std::unique_ptr<Transform> tr(static_cast<Transform*>(fresh.release()));
      go->ReplaceTransformWith(std::move(tr));
    }
  }
  if (!info) info = TypeRegistry::Get().Find(std::type_index(typeid(*go->transform())));
  // A subclass that isn't registered is read with the fields of plain Transform.
  if (!info) info = TypeRegistry::Get().Find(typeid(Transform));
  if (auto id = t.find("id"); id != t.end() && id->is_number_integer()) NoteId(ctx, id->get<int64_t>(), go->transform());
  ctx.component = info ? info->shortName : "Transform";
  ctx.WarnUnknownKeys(t, info, {"$type", "id"});
  if (info) info->ReadFields(info->toVoid(go->transform()), t, ctx);
  ctx.component.clear();
}

void ReadComponents(GameObject* go, const Json& list, ReadContext& ctx) {
  if (!list.is_array()) {
    ctx.Error("\"components\" must be a list");
    return;
  }
  for (const Json& c : list) {
    ctx.field.clear();
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
      ctx.Error("component entry without a \"type\"");
      continue;
    }
    std::string typeName = c["type"].get<std::string>();
    const TypeInfo* info = TypeRegistry::Get().Find(typeName);
    // Transform types are refused here too: an object has one Transform, set through its
    // "transform" entry.
    if (!info || info->kind != TypeInfo::Kind::Component || !info->createComponent || info->isTransform) {
      ctx.Error("unknown component type '" + typeName + "'");
      continue;
    }
    auto comp = info->createComponent();
    Component* raw = comp.get();
    // Set before attaching, so the component joins the object with its final enabled state.
    if (auto e = c.find("enabled"); e != c.end() && e->is_boolean()) raw->set_enabled(e->get<bool>());
    go->AttachComponent(std::move(comp), false);
    ctx.component = info->shortName;
    if (auto id = c.find("id"); id != c.end() && id->is_number_integer()) NoteId(ctx, id->get<int64_t>(), raw);
    ctx.WarnUnknownKeys(c, info, {"type", "id", "enabled"});
    info->ReadFields(info->toVoid(raw), c, ctx);
    ctx.component.clear();
  }
}

// Touches only what the entry names, which lets the same code set up a fresh object and override a
// copied template. An unknown tag or layer name is reported and the object keeps the value it had.
void ReadHeader(GameObject* go, const Json& obj, ReadContext& ctx) {
  if (auto n = obj.find("name"); n != obj.end() && n->is_string()) go->set_name(n->get<std::string>());
  ctx.object = go->name();
  if (auto t = obj.find("tag"); t != obj.end() && t->is_string()) {
    if (ProjectSettings::HasTag(t->get<std::string>())) go->set_tag(t->get<std::string>());
    else ctx.Error("unknown tag '" + t->get<std::string>() + "'");
  }
  if (auto l = obj.find("layer"); l != obj.end()) {
    if (l->is_number_integer()) go->set_layer(l->get<int32_t>());
    else if (l->is_string()) {
      int32_t layer = ProjectSettings::NameToLayer(l->get<std::string>());
      if (layer < 0) ctx.Error("unknown layer '" + l->get<std::string>() + "'");
      else go->set_layer(layer);
    }
  }
  // Waking is left to a later PropagateActivation, when the references are in place.
  if (auto a = obj.find("active"); a != obj.end() && a->is_boolean()) go->SetActiveNoLifecycle(a->get<bool>());
}

}  // namespace

namespace {
/// How deep the object being built sits, counting the objects of included templates: the
/// builder calls itself for children and templates, so this bounds its stack.
int g_buildDepth = 0;
/// Objects made by the outermost build under way, and whether its limit was told.
int g_treeObjects = 0;
bool g_treeLimitTold = false;

/// Checks the limits of a build as it enters an object: false (logged) when the object, and
/// what is below it, is skipped. `nameIt(ctx)` names the object in ctx for the message.
template <class NameIt>
bool WithinBuildLimits(ReadContext& ctx, NameIt nameIt) {
  if (g_buildDepth >= SceneLoader::kMaxObjectDepth) {
    nameIt(ctx);
    ctx.Error("objects nest deeper than " + std::to_string(SceneLoader::kMaxObjectDepth) +
              " levels (children and templates together); this object and those below it are skipped");
    return false;
  }
  if (g_buildDepth == 0) {
    g_treeObjects = 0;
    g_treeLimitTold = false;
  }
  if (g_treeObjects >= SceneLoader::kMaxObjectsPerTree) {
    if (!g_treeLimitTold) {
      g_treeLimitTold = true;
      ctx.Error("more than " + std::to_string(SceneLoader::kMaxObjectsPerTree) +
                " objects in one tree (templates expanded); the objects past that are skipped");
    }
    return false;
  }
  ++g_treeObjects;
  return true;
}

/// One level deeper while it lives.
struct BuildLevel {
  BuildLevel() { ++g_buildDepth; }
  ~BuildLevel() { --g_buildDepth; }
  BuildLevel(const BuildLevel&) = delete;
  BuildLevel& operator=(const BuildLevel&) = delete;
};
}  // namespace

namespace {

/// The shape of a tree to copy, taken before the copy is made: a copy may go below its own
/// original (Instantiate(o, o->transform())), and must not copy itself. What waits for
/// destruction is left out, as SceneLoader::WriteObject leaves it.
struct CopyNode {
  const GameObject* src = nullptr;
  std::vector<CopyNode> children;
};

CopyNode Snapshot(const GameObject& go, size_t& count) {
  CopyNode node{&go, {}};
  count += go.components().size() + 1;
  for (Transform* child : go.transform()->children())
    if (!child->gameObject()->life()->pendingDestroy) node.children.push_back(Snapshot(*child->gameObject(), count));
  return node;
}

/// Copies the object of `node` and the objects below it into `scene` under `parent`: the same
/// objects, fields and errors, in the same order, as writing the tree (SceneLoader::WriteObject)
/// and building it again (SceneLoader::BuildObject), without the tree in between. Each
/// object's header and components are copied directly; the fields of a component still pass
/// through their written values (one JSON object per component, as its type describes them),
/// so references inside the copy point into it and those outside keep their objects, as
/// before. `w` holds the ids of the original tree (SceneLoader::AssignIds).
GameObject* CopyObject(const CopyNode& node, Scene& scene, Transform* parent, WriteContext& w, ReadContext& ctx) {
  const GameObject& src = *node.src;
  if (!WithinBuildLimits(ctx, [&](ReadContext& c) { c.object = src.name(); })) return nullptr;
  BuildLevel level;

  GameObject* go = scene.CreateObject("GameObject", parent);
  // The header, as ReadHeader takes it from the written object.
  go->set_name(src.name());
  ctx.object = go->name();
  if (ProjectSettings::HasTag(src.tag())) go->set_tag(src.tag());
  else ctx.Error("unknown tag '" + src.tag() + "'");
  go->set_layer(src.layer());
  go->SetActiveNoLifecycle(src.activeSelf());
  ctx.component.clear();
  ctx.field.clear();
  NoteId(ctx, w.IdOf(&src), go);

  // The transform, as ReadTransform takes it: the same subclass, then its fields.
  const Transform* srcTransform = src.transform();
  const TypeInfo* ti = TypeRegistry::Get().FindFor(*srcTransform);
  if (ti && !ti->isTransform) {
    ctx.component = "Transform";
    ctx.Error("unknown transform type '" + ti->fullName + "'");
    ctx.component.clear();
    ti = nullptr;
  } else if (ti && std::type_index(typeid(*go->transform())) != ti->type) {
    auto fresh = ti->createComponent();
    go->ReplaceTransformWith(std::unique_ptr<Transform>(static_cast<Transform*>(fresh.release())));
  }
  NoteId(ctx, w.IdOf(srcTransform), go->transform());
  if (ti) {
    Json fields = Json::object();
    ti->WriteFields(ti->toVoid(const_cast<Transform*>(srcTransform)), fields, w);
    ctx.component = ti->shortName;
    ti->ReadFields(ti->toVoid(go->transform()), fields, ctx);
  }
  ctx.component.clear();

  // The components after the transform, as ReadComponents takes them.
  for (size_t i = 1; i < src.components().size(); ++i) {
    Component* c = src.components()[i].get();
    if (c->life()->pendingDestroy) continue;
    const TypeInfo* info = TypeRegistry::Get().FindFor(*c);
    if (!info) {
      Debug::LogWarning("Instantiate: component type " + CppTypeName(typeid(*c)) + " on '" + src.name() +
                        "' is not registered; the copy lacks it.");
      continue;
    }
    ctx.field.clear();
    if (info->kind != TypeInfo::Kind::Component || !info->createComponent || info->isTransform) {
      ctx.Error("unknown component type '" + info->fullName + "'");
      continue;
    }
    Json fields = Json::object();
    info->WriteFields(info->toVoid(c), fields, w);
    auto comp = info->createComponent();
    Component* raw = comp.get();
    raw->set_enabled(c->enabled());
    go->AttachComponent(std::move(comp), false);
    ctx.component = info->shortName;
    NoteId(ctx, w.IdOf(c), raw);
    info->ReadFields(info->toVoid(raw), fields, ctx);
    ctx.component.clear();
  }

  for (const CopyNode& child : node.children) {
    CopyObject(child, scene, go->transform(), w, ctx);
    ctx.object = go->name();
  }
  ctx.field.clear();
  return go;
}

/// A copy of `original` and its tree: ids assigned, objects copied, references fixed up.
GameObject* CopyTree(const GameObject& original, Scene& scene, Transform* parent, WriteContext& w, ReadContext& r) {
  size_t count = 0;
  const CopyNode tree = Snapshot(original, count);
  w.ids.reserve(count);
  SceneLoader::AssignIds(original, w);
  r.externals = &w.externals;
  r.externalAssets = &w.externalAssets;
  r.ids.reserve(w.ids.size());
  // The values are read back at once: floats go over as they are, not through their text.
  detail::ExactFloats exact;
  GameObject* copy = CopyObject(tree, scene, parent, w, r);
  r.RunFixups();
  return copy;
}

}  // namespace

GameObject* SceneLoader::BuildObject(const Json& obj, Scene& scene, Transform* parent, ReadContext& ctx) {
  auto nameIt = [&](ReadContext& c) {
    if (auto n = obj.is_object() ? obj.find("name") : obj.end(); obj.is_object() && n != obj.end() && n->is_string())
      c.object = n->get<std::string>();
  };
  if (!WithinBuildLimits(ctx, nameIt)) return nullptr;
  BuildLevel level;
  if (!obj.is_object()) {
    ctx.object.clear();
    ctx.Error("object entry is not a JSON object");
    return nullptr;
  }
  GameObject* go = nullptr;
  if (auto tpl = obj.find("template"); tpl != obj.end()) {
    // A template placed in the file: copy it, then apply the overrides.
    std::string path = tpl->is_string() ? tpl->get<std::string>() : std::string();
    auto n = obj.find("name");
    std::string cycle = Resources::TemplateCycle(path);
    if (!cycle.empty()) {
      ctx.object = n != obj.end() && n->is_string() ? n->get<std::string>() : path;
      ctx.Error("template chain " + cycle + " includes itself; the object is skipped");
      return nullptr;
    }
    GameObject* original = path.empty() ? nullptr : Resources::LoadTemplate(path);
    if (!original) {
      ctx.object = n != obj.end() && n->is_string() ? n->get<std::string>() : path;
      ctx.Error("template '" + path + "' not found");
      return nullptr;
    }
    // The copy is made by the engine from an object already checked when its file loaded.
    WriteContext w;
    ReadContext inner;
    inner.file = path;
    go = CopyTree(*original, scene, parent, w, inner);
    if (!go) return nullptr;
  } else {
    go = scene.CreateObject("GameObject", parent);
  }
  ReadHeader(go, obj, ctx);
  ctx.component.clear();
  ctx.field.clear();
  if (auto id = obj.find("id"); id != obj.end() && id->is_number_integer()) NoteId(ctx, id->get<int64_t>(), go);
  ctx.WarnUnknownKeys(obj, nullptr,
                      {"name", "id", "tag", "layer", "active", "transform", "components", "children", "template"});
  if (auto t = obj.find("transform"); t != obj.end()) {
    if (t->is_object()) ReadTransform(go, *t, ctx);
    else ctx.Error("\"transform\" must be an object");
  }
  if (auto c = obj.find("components"); c != obj.end()) ReadComponents(go, *c, ctx);
  if (auto ch = obj.find("children"); ch != obj.end()) {
    if (!ch->is_array()) ctx.Error("\"children\" must be a list");
    else
      for (const Json& child : *ch) {
        BuildObject(child, scene, go->transform(), ctx);
        ctx.object = go->name();
      }
  }
  ctx.field.clear();
  return go;
}

// Numbers the tree from 1: an object with its Transform and one component takes 1, 2 and 3, and
// its first child starts at 4. The right side is evaluated before the new entry is inserted, so
// the size doesn't count it yet. The whole tree must be numbered before WriteObject starts, as a
// field may refer to an object written later.
void SceneLoader::AssignIds(const GameObject& go, WriteContext& ctx) {
  // What waits for destruction is not copied (WriteObject skips it), so it gets no id: a
  // reference to it stays a reference to the original.
  ctx.ids[&go] = static_cast<int64_t>(ctx.ids.size()) + 1;
  for (auto& c : go.components())
    if (!c->life()->pendingDestroy) ctx.ids[c.get()] = static_cast<int64_t>(ctx.ids.size()) + 1;
  for (Transform* child : go.transform()->children())
    if (!child->gameObject()->life()->pendingDestroy) AssignIds(*child->gameObject(), ctx);
}

// Produces the layout BuildObject reads, where a Transform names its type in "$type" and a
// component in "type". Needs the ctx that AssignIds has filled for this tree.
Json SceneLoader::WriteObject(const GameObject& go, WriteContext& ctx) {
  Json j = Json::object();
  j["name"] = go.name();
  j["id"] = ctx.IdOf(&go);
  j["tag"] = go.tag();
  j["layer"] = go.layer();
  j["active"] = go.activeSelf();
  Json t = Json::object();
  if (const TypeInfo* ti = TypeRegistry::Get().FindFor(*go.transform())) {
    t["$type"] = ti->fullName;
    ti->WriteFields(ti->toVoid(go.transform()), t, ctx);
  }
  t["id"] = ctx.IdOf(go.transform());
  j["transform"] = std::move(t);
  Json comps = Json::array();
  for (size_t i = 1; i < go.components().size(); ++i) {
    Component* c = go.components()[i].get();
    if (c->life()->pendingDestroy) continue;
    const TypeInfo* ti = TypeRegistry::Get().FindFor(*c);
    if (!ti) {
      Debug::LogWarning("Instantiate: component type " + CppTypeName(typeid(*c)) + " on '" + go.name() +
                        "' is not registered; the copy lacks it.");
      continue;
    }
    Json cj = Json::object();
    ti->WriteFields(ti->toVoid(c), cj, ctx);
    // Set after the fields, so a field of the same name can't displace these keys.
    cj["type"] = ti->fullName;
    cj["id"] = ctx.IdOf(c);
    cj["enabled"] = c->enabled();
    comps.push_back(std::move(cj));
  }
  j["components"] = std::move(comps);
  Json children = Json::array();
  for (Transform* child : go.transform()->children())
    if (!child->gameObject()->life()->pendingDestroy) children.push_back(WriteObject(*child->gameObject(), ctx));
  j["children"] = std::move(children);
  return j;
}

LoadResult SceneLoader::LoadJsonInto(Scene& scene, const Json& sceneJson, const std::string& fileLabel) {
  ReadContext ctx;
  ctx.file = fileLabel;
  ctx.warnUnknownKeys = true;
  // On a value that isn't an object find returns end(), so it may come before the is_object test.
  auto objects = sceneJson.find("objects");
  if (!sceneJson.is_object() || objects == sceneJson.end() || !objects->is_array()) {
    ctx.Error("a scene needs an \"objects\" list");
    return LoadResult::Unreadable(fileLabel + ": a scene needs an \"objects\" list");
  }
  ctx.WarnUnknownKeys(sceneJson, nullptr, {"objects"});
  std::vector<GameObject*> roots;
  for (const Json& o : *objects)
    if (GameObject* go = BuildObject(o, scene, nullptr, ctx)) roots.push_back(go);
  ctx.object.clear();
  ctx.component.clear();
  // Has to precede the waking, so that code run by it finds its references set. Each root is then
  // tested at its own turn: one that is dead, inactive, already active or re-parented by then is
  // passed over.
  ctx.RunFixups();
  // Every object and reference exists now: wake the scene up, roots in file order.
  for (GameObject* go : roots)
    if (go->alive() && go->activeSelf() && !go->activeInHierarchy() && !go->transform()->parent())
      go->PropagateActivation();
  // A partial load keeps in the scene whatever could be built.
  if (ctx.errors > 0) return LoadResult::Partial(fileLabel + ": " + std::to_string(ctx.errors) + " entries refused");
  return LoadResult::Loaded();
}

LoadResult SceneLoader::LoadInto(Scene& scene, const std::string& path) {
  std::string why;
  auto text = FileSystem::ReadFile(Resources::FilePath(path + ".json"), FileSystem::kContentFile, &why);
  if (!text) {
    std::string message = "SceneLoader: scene file '" + path + ".json' " + (why == FileSystem::kMissing ? "not found" : "cannot be read: " + why);
    Debug::LogError(message);
    return LoadResult::Missing(message);
  }
  auto j = ParseJsonText(*text, &why);
  if (!j) {
    std::string message = "SceneLoader: couldn't parse '" + path + ".json': " + why;
    Debug::LogError(message);
    return LoadResult::Unreadable(message);
  }
  return LoadJsonInto(scene, *j, path);
}

// ---- Instantiate ---------------------------------------------------------------------------------

namespace detail {

GameObject* InstantiateMapped(GameObject* original, Transform* parent, const Vector3* position, const Quaternion* rotation,
                              bool worldPositionStays, const Object* want, Object** wantCopy) {
  if (!original || !original->alive()) {
    Debug::LogError("Instantiate: the object to copy is absent.");
    return nullptr;
  }
  Scene& scene = parent ? *parent->gameObject()->scene() : Runtime::Get().activeScene();
  WriteContext w;
  ReadContext r;
  r.file = "Instantiate(" + original->name() + ")";
  GameObject* copy = CopyTree(*original, scene, parent, w, r);
  if (!copy) return nullptr;
  copy->set_name(original->name() + "(Clone)");
  Transform* t = copy->transform();
  if (position && rotation) {
    t->set_position(*position);
    t->set_rotation(*rotation);
  } else if (worldPositionStays && parent) {
    t->set_position(original->transform()->position());
    t->set_rotation(original->transform()->rotation());
  }
  if (want && wantCopy) {
    int64_t id = w.IdOf(want);
    auto it = r.ids.find(id);
    *wantCopy = it == r.ids.end() ? nullptr : it->second;
  }
  bool parentActive = !parent || parent->gameObject()->activeInHierarchy();
  if (copy->activeSelf() && parentActive && !scene.isAssetScene()) copy->PropagateActivation();
  return copy;
}

}  // namespace detail

GameObject* Instantiate(GameObject* original, Transform* parent, bool worldPositionStays) {
  return detail::InstantiateMapped(original, parent, nullptr, nullptr, worldPositionStays, nullptr, nullptr);
}

GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation, Transform* parent) {
  return detail::InstantiateMapped(original, parent, &position, &rotation, false, nullptr, nullptr);
}

// ---- engine types --------------------------------------------------------------------------------

namespace {
void InstallSceneStorage() {
  Runtime::SetSceneStorage({[](Scene& scene, const std::string& path) { return SceneLoader::LoadInto(scene, path); },
                            [] { Resources::UnloadAll(); }});
}
// Before main, so that a Runtime loads scenes even in a program that registers no types.
[[maybe_unused]] const bool g_sceneStorageInstalled = (InstallSceneStorage(), true);
}  // namespace

void RegisterDataTypes() {
  InstallSceneStorage();
  // These keys hold local values. WriteObject and ReadTransform both go through them, so a copy
  // starts from the original's local placement whatever its new parent is.
  TypeRegistry::Component<Transform>()
      .Property<Vector3>("position", [](const Transform& t) { return t.localPosition(); },
                         [](Transform& t, const Vector3& v) { t.set_localPosition(v); })
      .Property<Quaternion>("rotation", [](const Transform& t) { return t.localRotation(); },
                            [](Transform& t, const Quaternion& q) { t.set_localRotation(q); })
      .Property<Vector3>("scale", [](const Transform& t) { return t.localScale(); },
                         [](Transform& t, const Vector3& v) { t.set_localScale(v); });
}

}  // namespace engine
