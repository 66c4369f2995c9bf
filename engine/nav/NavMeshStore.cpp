// Meshes of this run (kept by the navigation world) and the stored ones under resources/.
#include "engine/nav/NavMeshStore.h"

#include "engine/core/Debug.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Runtime.h"
#include "engine/data/Resources.h"
#include "engine/nav/NavWorld.h"

#include <cstdio>
#include <filesystem>

namespace engine {

namespace {

constexpr const char* kFolder = "NavMeshes";

// Both fields change together: `written` lists only names that went into the current `folder`, and
// an empty `folder` means no output is wanted.
struct Output {
  std::string folder;
  std::vector<std::string> written;
};

Output& output() {
  static Output o;
  return o;
}

// Zero-padded to 16 hex digits, so each key has one fixed-length name: key 0x2a gives
// "000000000000002a.navmesh", 24 characters plus the terminator.
std::string FileName(uint64_t key) {
  char name[40];
  std::snprintf(name, sizeof name, "%016llx.navmesh", static_cast<unsigned long long>(key));
  return name;
}

}  // namespace

std::string NavMeshStore::ResourcePath(uint64_t key) { return std::string(kFolder) + "/" + FileName(key); }

std::shared_ptr<NavMeshData> NavMeshStore::Find(uint64_t key, std::string* from) {
  // Reporting a miss here makes the surface bake and call Keep, which is what writes the file.
  if (!output().folder.empty()) return nullptr;
  NavWorld* world = NavWorld::Find();
  if (world)
    if (auto mesh = world->Recall(key)) {
      // A copy: each surface owns its mesh (the world drops a surface's mesh by identity).
      if (auto copy = NavMeshData::FromBytes(mesh->ToBytes(), nullptr)) {
        if (from) *from = "earlier in this run";
        return copy;
      }
    }
  const std::string path = ResourcePath(key);
  // A missing file is an ordinary miss and stays silent; only a file that exists but fails below
  // is warned about.
  if (!Resources::Exists(path)) return nullptr;
  std::string why;
  auto bytes = FileSystem::ReadFile(Resources::FilePath(path), FileSystem::kNavMeshFile, &why);
  std::shared_ptr<NavMeshData> mesh = bytes ? NavMeshData::FromBytes(*bytes, &why) : nullptr;
  // The file name alone does not prove the content: a renamed file would otherwise supply a mesh
  // baked from other geometry.
  if (mesh && mesh->bakeKey() != key) {
    why = "it holds the bake " + FileName(mesh->bakeKey());
    mesh.reset();
  }
  if (!mesh) {
    Debug::LogWarning(engine::LogPrefix(NavMeshStore::kShortName, "Find") + "'" + path + "' is not usable (" + why + "); baking instead");
    return nullptr;
  }
  if (from) *from = "'" + path + "'";
  // Later calls with this key can then be answered from memory, as copies of this mesh.
  if (Runtime::Exists()) NavWorld::Get().Remember(mesh);
  return mesh;
}

// The mesh is remembered before the write, so a failed write costs only the file and its entry in
// `written`.
void NavMeshStore::Keep(const std::shared_ptr<NavMeshData>& mesh) {
  if (!mesh) return;
  if (Runtime::Exists()) NavWorld::Get().Remember(mesh);
  Output& o = output();
  if (o.folder.empty()) return;
  const std::string name = FileName(mesh->bakeKey());
  std::string error;
  if (!FileSystem::WriteFileAtomic(std::filesystem::path(o.folder) / name, mesh->ToBytes(), FileSystem::Flush::Data,
                                   &error)) {
    Debug::LogError(engine::LogPrefix(NavMeshStore::kShortName, "Keep") + "cannot write " + name + " into " + o.folder + ": " + error);
    return;
  }
  o.written.push_back(name);
}

void NavMeshStore::SetOutputFolder(const std::string& folder) {
  output().folder = folder;
  output().written.clear();
}

// Refers to the live list: Keep appends to it and SetOutputFolder empties it, even for the same
// folder.
const std::vector<std::string>& NavMeshStore::written() { return output().written; }

}  // namespace engine
