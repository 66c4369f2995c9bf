// NavMeshSurface: geometry collection and the hand-over to the navigation world.
#include "engine/nav/NavMeshSurface.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshStore.h"
#include "engine/nav/NavWorld.h"
#include "engine/render/MeshRenderer.h"

#include <glm/glm.hpp>

#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

namespace engine {

namespace {

/// The nearest modifier at or above `go`, up to the surface's own object.
const NavMeshModifier* ModifierOf(const GameObject* go, const GameObject* root) {
  for (const GameObject* g = go; g;) {
    if (auto* m = g->GetComponent<NavMeshModifier>()) return m;
    if (g == root) break;
    Transform* parent = g->transform()->parent();
    g = parent ? parent->gameObject() : nullptr;
  }
  return nullptr;
}

/// Active once the activation under way reaches it: during the surface's own OnEnable its
/// children are not marked active in the hierarchy yet.
bool ActiveUnder(const GameObject* go, const GameObject* root) {
  for (const GameObject* g = go; g && g != root;) {
    if (!g->activeSelf()) return false;
    Transform* parent = g->transform()->parent();
    g = parent ? parent->gameObject() : nullptr;
  }
  return true;
}

}  // namespace

NavMeshGeometry NavMeshSurface::CollectGeometry() const {
  NavMeshGeometry geo;
  const float minUp = std::cos(glm::radians(agentSlope));
  struct Part {
    const MeshRenderer* renderer;
    const Mesh* mesh;
    bool mayWalk;
  };
  std::vector<Part> parts;
  size_t triangles = 0;
  for (MeshRenderer* r : gameObject()->GetComponentsInChildren<MeshRenderer>(true)) {
    Mesh* mesh = r->sharedMesh();
    if (!r->enabled() || !mesh || !ActiveUnder(r->gameObject(), gameObject())) continue;
    const NavMeshModifier* mod = ModifierOf(r->gameObject(), gameObject());
    if (mod && mod->ignoreFromBuild) continue;
    parts.push_back({r, mesh, !(mod && mod->notWalkable)});
    triangles += mesh->triangles.size() / 3;
  }
  geo.Reserve(triangles);
  std::vector<Vector3> world;  // the mesh's vertices in world space, each transformed once
  for (const Part& part : parts) {
    const Mesh* mesh = part.mesh;
    const glm::mat4& m = part.renderer->transform()->localToWorldMatrix();
    // A mirroring transform turns the faces inside out.
    const float flip = glm::determinant(glm::mat3(m)) < 0.0f ? -1.0f : 1.0f;
    const bool hasNormals = mesh->normals.size() == mesh->vertices.size();
    const auto& v = mesh->vertices;
    const auto& t = mesh->triangles;
    world.resize(v.size());
    for (size_t i = 0; i < v.size(); ++i) world[i] = Vector3(m * glm::vec4(v[i], 1.0f));
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
      if (t[i] >= v.size() || t[i + 1] >= v.size() || t[i + 2] >= v.size()) continue;
      const Vector3 &a = v[t[i]], &b = v[t[i + 1]], &c = v[t[i + 2]];
      // The side the mesh's normals point to is the outside, whatever the winding.
      float side = 1.0f;
      if (hasNormals) {
        Vector3 n = mesh->normals[t[i]] + mesh->normals[t[i + 1]] + mesh->normals[t[i + 2]];
        side = Vector3::Dot(Vector3::Cross(b - a, c - a), n) < 0.0f ? -1.0f : 1.0f;
      }
      const Vector3 &wa = world[t[i]], &wb = world[t[i + 1]], &wc = world[t[i + 2]];
      Vector3 n = Vector3::Cross(wb - wa, wc - wa) * (side * flip);
      float len = n.magnitude();
      bool walkable = part.mayWalk && len > 1e-8f && n.y / len >= minUp;
      geo.AddTriangle(wa, wb, wc, walkable);
    }
  }
  return geo;
}

bool NavMeshSurface::BuildNavMesh() {
  NavMeshBuildSettings s;
  s.agentRadius = agentRadius;
  s.agentHeight = agentHeight;
  s.agentSlope = agentSlope;
  s.agentClimb = agentClimb;
  s.voxelSize = voxelSize;
  s.minRegionArea = minRegionArea;
  NavMeshGeometry geometry = CollectGeometry();
  if (std::string why = NavMeshData::Refusal(geometry, s); !why.empty()) {
    // Settings or geometry no bake can take (a mistyped field, a scale gone wild): nothing is
    // baked, and this surface offers no mesh rather than an old one that no longer fits.
    Debug::LogError(std::string(kShortName) + ".BuildNavMesh: '" + name() + "' refused: " + why + "; the surface stays empty");
    if (_data && _live)
      if (NavWorld* world = NavWorld::Find()) world->RemoveMesh(_data.get());
    _data.reset();
    return false;
  }
  // A mesh baked before from the same geometry and settings is this bake's result.
  std::string from;
  std::shared_ptr<NavMeshData> data = NavMeshStore::Find(NavMeshData::BakeKey(geometry, s), &from);
  char line[160];
  if (data) {
    std::snprintf(line, sizeof line, "' took its bake of %d polygons from ", data->polygonCount());
    Debug::Log(std::string(kShortName) + ".BuildNavMesh: '" + name() + line + from);
  } else {
    data = NavMeshData::Build(geometry, s);
    if (!data) {
      Debug::LogWarning(std::string(kShortName) + ".BuildNavMesh: '" + name() + "' has nothing walkable");
      return false;
    }
    std::snprintf(line, sizeof line, "' baked %d polygons in %.1f ms", data->polygonCount(), data->buildMilliseconds());
    Debug::Log(std::string(kShortName) + ".BuildNavMesh: '" + name() + line);
    NavMeshStore::Keep(data);
  }
  std::shared_ptr<NavMeshData> old = std::exchange(_data, std::move(data));
  if (_live) {
    NavWorld& world = NavWorld::Get();
    world.SetMesh(_data);
    // Taken from this run's meshes, the new one may be the old one.
    if (old != _data) world.RemoveMesh(old.get());
  }
  return true;
}

void NavMeshSurface::OnEnable() {
  _live = true;
  if (!_data) BuildNavMesh();
  else NavWorld::Get().SetMesh(_data);
}

void NavMeshSurface::OnDisable() {
  _live = false;
  if (NavWorld* world = NavWorld::Find()) world->RemoveMesh(_data.get());
}

}  // namespace engine
