// Navigation mesh: the baked walkable surface (Recast) and the queries on it (Detour).
//
// `NavMeshData` owns one baked single-tile Detour mesh and its query object. The scene's
// NavMeshSurface bakes one at start and hands it to the running Runtime's navigation world; the
// static `NavMesh` queries below and every NavMeshAgent work on that world's current mesh (the
// last surface enabled; one mesh at a time). Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/math/Vector.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

/// Bake settings (world units; slope in degrees). Values outside the limits are refused by
/// NavMeshData::Build (nothing is baked), as is geometry whose grid would exceed kMaxGridCells.
struct NavMeshBuildSettings {
  float agentRadius = 0.5f;    ///< [Limit: 0 .. 50] [Units: m]
  float agentHeight = 2.0f;    ///< [Limit: > 0 .. 100] [Units: m]
  float agentSlope = 45.0f;    ///< steepest walkable surface [Limit: 0 .. 90] [Units: degrees]
  float agentClimb = 0.4f;     ///< highest step an agent walks up [Limit: 0 .. 100] [Units: m]
  float voxelSize = 0.0f;      ///< cell size; 0 = agentRadius / 3 [Limit: 0, or 0.01 .. 10] [Units: m]
  float minRegionArea = 2.0f;  ///< walkable islands smaller than this are dropped [Limit: 0 .. 1e6] [Units: m^2]

  /// Most grid cells (width x depth in cells) one bake may use: Recast allocates per cell.
  static constexpr int64_t kMaxGridCells = 4096LL * 4096LL;
  /// Farthest a baked vertex may lie from the origin [Units: m].
  static constexpr float kMaxCoordinate = 100000.0f;

  /// Empty when the settings are within their limits, else which one is not and why.
  std::string Check() const;
};

/// World-space triangles to bake: three indices per triangle, and per triangle whether its
/// upward side may be walked on (false: it only blocks).
struct NavMeshGeometry {
  std::vector<float> vertices;  ///< x, y, z per vertex
  std::vector<int32_t> triangles;
  std::vector<uint8_t> walkable;  ///< one per triangle

  void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, bool isWalkable);
  /// Room for this many more triangles.
  void Reserve(size_t moreTriangles);
};

class NavMeshData {
 public:
  ENGINE_CLASS_NAME("Engine.NavMeshData")
  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  /// Bakes with Recast; nullptr (logged) when nothing walkable came out or when Refusal names
  /// a reason.
  static std::shared_ptr<NavMeshData> Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings);
  /// Empty when the settings and the geometry can be baked: settings within their limits,
  /// every vertex finite and within kMaxCoordinate, the grid within kMaxGridCells.
  static std::string Refusal(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings);

  /// One number for everything a bake depends on: the settings, the geometry bit for bit and
  /// the bake's own configuration (kBakeRevision). The bake is a pure function of these, so an
  /// equal key stands for an equal mesh and a mesh baked earlier can be taken instead.
  static uint64_t BakeKey(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings);
  /// Raise whenever Build bakes differently from the same input (its Recast configuration):
  /// every stored bake then stops matching.
  static constexpr uint32_t kBakeRevision = 1;

  /// The mesh as bytes to store: a small header (format, key, settings, polygon count) and the
  /// Detour tile as Detour lays it out.
  std::string ToBytes() const;
  /// A mesh from ToBytes' bytes; nullptr, with the reason in `why`, when they are not a stored
  /// mesh of this format, are cut short, or Detour refuses the tile.
  static std::shared_ptr<NavMeshData> FromBytes(std::string_view bytes, std::string* why);
  /// True when a Detour tile's contents are whole: every count matches the size, every index
  /// (polygon vertices, neighbours, detail meshes and triangles, tree nodes, off-mesh
  /// connections) lies inside its array and every coordinate is finite. False with `why` set.
  static bool CheckTile(std::string_view tile, std::string* why);
  /// The checksum ToBytes stores over the tile (bytes 56 on of its result).
  static uint64_t TileChecksum(std::string_view tile);
  /// The key of the bake this mesh came from (BakeKey).
  uint64_t bakeKey() const { return _key; }

  dtNavMesh* navMesh() const { return _mesh; }
  dtNavMeshQuery* query() const { return _query; }
  const NavMeshBuildSettings& settings() const { return _settings; }
  int32_t polygonCount() const { return _polygons; }
  double buildMilliseconds() const { return _buildMs; }

 private:
  NavMeshData() = default;
  /// Detour's mesh and query over `tile` (a dtAlloc'ed tile, which the mesh then owns).
  bool Adopt(unsigned char* tile, int tileSize, std::string* why);
  dtNavMesh* _mesh = nullptr;
  dtNavMeshQuery* _query = nullptr;
  NavMeshBuildSettings _settings;
  int32_t _polygons = 0;
  double _buildMs = 0.0;
  uint64_t _key = 0;
};

struct NavMeshHit {
  Vector3 position;
  Vector3 normal = Vector3::up();
  float distance = std::numeric_limits<float>::infinity();
  bool hit = false;
};

enum class NavMeshPathStatus { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

struct NavMeshPath {
  std::vector<Vector3> corners;
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
  void ClearCorners() { corners.clear(); status = NavMeshPathStatus::PathInvalid; }
};

class NavMesh {
 public:
  /// The nearest point of the current mesh within `maxDistance` of `sourcePosition`. False (hit
  /// left with hit = false, distance infinite) when there is no mesh or no point that close.
  static bool SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance);
  /// The straight-line corners from `source` to `target` (both snapped to the mesh first). False
  /// when either end is off the mesh; a target on another island gives a partial path to the
  /// closest reachable point (status PathPartial, result true).
  static bool CalculatePath(const Vector3& source, const Vector3& target, NavMeshPath& path);
  /// The current mesh of the running Runtime, or nullptr.
  static std::shared_ptr<NavMeshData> current();
};

}  // namespace engine
