// NavMeshStore: meshes baked before. Baking the restaurant takes about a second, and a bake
// depends on nothing but its geometry and settings (NavMeshData::BakeKey), so a surface first
// looks for a mesh with its key: one of this run (the navigation world keeps the last few),
// else the game's stored one, "NavMeshes/<key>.navmesh" under the resources folder, written by
// the bake tool (app/BakeNavMesh.cpp, `snackora_bake_navmesh`). Only when neither has it does
// the surface bake. A stored file that cannot be read is logged and the surface bakes instead.
// Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/nav/NavMesh.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class NavMeshStore {
 public:
  ENGINE_CLASS_NAME("Engine.NavMeshStore")
  /// Resource path of the stored bake with that key: "NavMeshes/0123456789abcdef.navmesh".
  static std::string ResourcePath(uint64_t key);
  /// The mesh with that key, and in `from` where it came from (its resource path, or "earlier
  /// in this run"); nullptr when there is none (always while an output folder is set).
  static std::shared_ptr<NavMeshData> Find(uint64_t key, std::string* from);
  /// Keeps a fresh bake for the rest of the run; with an output folder set, also writes it there.
  static void Keep(const std::shared_ptr<NavMeshData>& mesh);

  /// For the bake tool: every surface bakes afresh and writes its bake into `folder` (as
  /// "<key>.navmesh"); an empty folder ends that.
  static void SetOutputFolder(const std::string& folder);
  /// The files written into the output folder since it was set (file names).
  static const std::vector<std::string>& written();
};

}  // namespace engine
