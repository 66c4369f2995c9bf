// Baking with Recast (one tile over the whole geometry) and the static mesh queries.
#include "engine/nav/NavMesh.h"

#include "engine/core/Debug.h"
#include "engine/nav/NavWorld.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace engine {

namespace {

// Upper bound on the nodes one path search may open. A search that runs out of them still ends,
// with a path to the nearest polygon it reached, which CalculatePath reports as partial.
constexpr int kMaxQueryNodes = 4096;
// The polygon flag that Detour filters test. A default dtQueryFilter passes a polygon with at
// least one flag set, so a polygon with 0 is never entered.
constexpr unsigned short kWalkFlag = 1;

/// Frees Recast intermediates on every way out of Build.
struct RecastScratch {
  rcHeightfield* solid = nullptr;
  rcCompactHeightfield* chf = nullptr;
  rcContourSet* cset = nullptr;
  rcPolyMesh* pmesh = nullptr;
  rcPolyMeshDetail* dmesh = nullptr;
  // Recast's free functions accept null, so Build may return after any stage with the later
  // pointers still unset.
  ~RecastScratch() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(cset);
    rcFreePolyMesh(pmesh);
    rcFreePolyMeshDetail(dmesh);
  }
};

/// Recast reports through a context; only its errors matter to us.
class BuildContext : public rcContext {
 public:
  BuildContext() : rcContext(true) {}

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    // Built from `len` rather than up to a terminator. Warnings and progress messages fall through
    // silently.
    if (category == RC_LOG_ERROR) Debug::LogError(engine::LogPrefix(NavMeshData::kShortName, "Build") + std::string(msg, static_cast<size_t>(len)));
  }
};

}  // namespace

// Appends three fresh vertices, so triangles never share one and the new indices follow from the
// count so far. With one triangle stored, vertices holds 9 floats, base is 3 and the new triangle
// is 3, 4, 5. The walkable array gets one entry per triangle and must stay in step, because Build
// reads it by triangle index.
void NavMeshGeometry::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, bool isWalkable) {
  const auto base = static_cast<int32_t>(vertices.size() / 3);
  const size_t at = vertices.size();
  vertices.resize(at + 9);
  float* p = vertices.data() + at;
  for (const Vector3* v : {&a, &b, &c}) {
    *p++ = v->x;
    *p++ = v->y;
    *p++ = v->z;
  }
  triangles.push_back(base);
  triangles.push_back(base + 1);
  triangles.push_back(base + 2);
  walkable.push_back(isWalkable ? 1 : 0);
}

// Room for 9 floats, 3 indices and 1 flag per triangle, on top of what is already held.
void NavMeshGeometry::Reserve(size_t moreTriangles) {
  vertices.reserve(vertices.size() + moreTriangles * 9);
  triangles.reserve(triangles.size() + moreTriangles * 3);
  walkable.reserve(walkable.size() + moreTriangles);
}

// The query goes first because it points into the mesh. Both free functions accept null, so an
// object whose Adopt failed halfway is destroyed the same way. Freeing the mesh also frees the
// tile it took over.
NavMeshData::~NavMeshData() {
  dtFreeNavMeshQuery(_query);
  dtFreeNavMesh(_mesh);
}

namespace {

// %g keeps messages short: 0.25 prints as "0.25", a million as "1e+06".
std::string Num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

/// "" when lo <= v <= hi (and v is a number).
std::string Within(const char* name, float v, float lo, float hi, bool above = false) {
  if (std::isfinite(v) && (above ? v > lo : v >= lo) && v <= hi) return {};
  return std::string(name) + " " + Num(v) + " is outside " + (above ? "(" : "[") + Num(lo) + ", " + Num(hi) + "]";
}

// An unset voxelSize gives three cells to the agent's radius: 0.75 m makes cells of 0.25 m. The
// floor of 0.01 keeps a radius of 0 from giving a cell size of 0, by which Refusal and Build
// divide. Both must take the size from here, or the grid checked would not be the grid built.
float CellSize(const NavMeshBuildSettings& s) {
  return std::max(s.voxelSize > 0.0f ? s.voxelSize : s.agentRadius / 3.0f, 0.01f);
}

}  // namespace

// Returns the first complaint in the order listed, or an empty string when the settings can be
// baked with.
std::string NavMeshBuildSettings::Check() const {
  for (std::string why : {Within("agentRadius", agentRadius, 0.0f, 50.0f), Within("agentHeight", agentHeight, 0.0f, 100.0f, true),
                          Within("agentSlope", agentSlope, 0.0f, 90.0f), Within("agentClimb", agentClimb, 0.0f, 100.0f),
                          Within("minRegionArea", minRegionArea, 0.0f, 1e6f)})
    if (!why.empty()) return why;
  // Zero means "derive it" and skips the range test; a negative size does not, and is refused.
  if (voxelSize != 0.0f) {
    if (std::string why = Within("voxelSize", voxelSize, 0.01f, 10.0f); !why.empty()) return why + " (or 0 for agentRadius / 3)";
  }
  return {};
}

// Gives the reason a bake must not start, or an empty string. Settings come first because the grid
// estimate divides by a cell size made from them, and vertices come before the bounds because one
// NaN would spoil those.
std::string NavMeshData::Refusal(const NavMeshGeometry& geometry, const NavMeshBuildSettings& s) {
  if (std::string why = s.Check(); !why.empty()) return why;
  // A scale of 1e308 or of 5e-324 somewhere above a mesh makes its vertices infinite, NaN or all
  // one point; Recast sizes its grid from them without a question.
  for (size_t i = 0; i < geometry.vertices.size(); ++i) {
    float v = geometry.vertices[i];
    if (!std::isfinite(v) || std::fabs(v) > NavMeshBuildSettings::kMaxCoordinate)
      return "vertex " + std::to_string(i / 3) + " has coordinate " + Num(v) + ", beyond " +
             Num(NavMeshBuildSettings::kMaxCoordinate) + " (check the scales above the meshes)";
  }
  // No geometry is not a refusal: Build warns about it separately. Returning here also keeps
  // rcCalcBounds from reading a first vertex that does not exist.
  if (geometry.vertices.empty()) return {};
  float bmin[3], bmax[3];
  rcCalcBounds(geometry.vertices.data(), static_cast<int>(geometry.vertices.size() / 3), bmin, bmax);
  const double cs = CellSize(s);
  // Counted in double so that a huge extent cannot overflow an int before it is compared. 100 x 50
  // m in cells of 0.25 m is 400 x 200, or 80,000 cells.
  const double w = std::ceil((bmax[0] - bmin[0]) / cs), d = std::ceil((bmax[2] - bmin[2]) / cs);
  if (w * d > static_cast<double>(NavMeshBuildSettings::kMaxGridCells))
    return "the geometry, " + Num(bmax[0] - bmin[0]) + " x " + Num(bmax[2] - bmin[2]) + " m, needs a grid of " +
           Num(static_cast<float>(w)) + " x " + Num(static_cast<float>(d)) + " cells of " + Num(static_cast<float>(cs)) +
           " m, more than " + std::to_string(NavMeshBuildSettings::kMaxGridCells) + " (raise voxelSize)";
  return {};
}

// Runs the Recast stages in order, each feeding on the one before: voxels, compact heightfield,
// regions, contours, polygons, detail heights. The result is packed into one Detour tile and
// handed to Adopt. Null means no mesh; the scratch object frees whatever had been built by then.
std::shared_ptr<NavMeshData> NavMeshData::Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& s) {
  auto started = std::chrono::steady_clock::now();
  const int nverts = static_cast<int>(geometry.vertices.size() / 3);
  const int ntris = static_cast<int>(geometry.triangles.size() / 3);
  if (std::string why = Refusal(geometry, s); !why.empty()) {
    Debug::LogError(engine::LogPrefix(NavMeshData::kShortName, "Build") + "refused: " + why);
    return nullptr;
  }
  if (ntris == 0) {
    Debug::LogWarning(engine::LogPrefix(NavMeshData::kShortName, "Build") + "no geometry to bake");
    return nullptr;
  }

  rcConfig cfg{};
  cfg.cs = CellSize(s);
  // Fine heights: the mesh lies at most one cell above the floor it was baked from.
  cfg.ch = cfg.cs * 0.25f;
  cfg.walkableSlopeAngle = s.agentSlope;
  // Lengths become whole cells, rounded to the cautious side: height and radius up, climb down.
  // With cs 0.25 and ch 0.0625, a height of 2 m is 32 cells, a climb of 0.4 m is 6 cells (0.375 m)
  // and a radius of 0.6 m is 3 cells (0.75 m).
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  // Border edges longer than 12 m are split; Recast wants the length in cells, 48 of them at 0.25
  // m.
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // From square metres to cells: 2 m² at 0.25 m is 2 / 0.0625 = 32 cells. The merge size below is
  // a plain cell count instead, so the area it covers grows with the cell size: 25 m² at 0.25 m.
  cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
  cfg.mergeRegionArea = 400;
  // Detour polygons have a fixed number of vertex slots, and dtCreateNavMeshData refuses a mesh
  // built with more.
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  // Unlike the edge and region limits above, the two detail values are in world units.
  cfg.detailSampleDist = cfg.cs * 6.0f;
  cfg.detailSampleMaxError = cfg.ch;
  rcCalcBounds(geometry.vertices.data(), nverts, cfg.bmin, cfg.bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  BuildContext ctx;
  RecastScratch r;
  r.solid = rcAllocHeightfield();
  if (!r.solid || !rcCreateHeightfield(&ctx, *r.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return nullptr;
  std::vector<unsigned char> areas(static_cast<size_t>(ntris));
  // Triangles that are not walkable are rasterised too, with the null area. They carry no mesh but
  // still block it and take headroom from the floor beneath them; leaving them out would let the
  // mesh run through walls.
  for (int i = 0; i < ntris; ++i) areas[i] = geometry.walkable[i] ? RC_WALKABLE_AREA : RC_NULL_AREA;
  if (!rcRasterizeTriangles(&ctx, geometry.vertices.data(), nverts, geometry.triangles.data(), areas.data(), ntris,
                            *r.solid, cfg.walkableClimb))
    return nullptr;
  // The order matters. This filter makes low obstacles walkable when they are within climbing
  // height of walkable floor, and the next one takes away spans beside a drop; run the other way
  // round, ledges already removed could come back. The last drops floor with too little headroom
  // for the agent.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *r.solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *r.solid);

  r.chf = rcAllocCompactHeightfield();
  if (!r.chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid, *r.chf))
    return nullptr;
  // The compact heightfield now holds what the later stages need, so the solid one is released
  // early to lower peak memory. The pointer must be cleared, or the scratch destructor would free
  // it again.
  rcFreeHeightField(r.solid);
  r.solid = nullptr;
  // Shrinks the floor by the agent's radius, so that its centre may follow the mesh edge without
  // its body entering a wall. It has to precede the distance field and regions, which are computed
  // from the area that remains.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *r.chf)) return nullptr;
  if (!rcBuildDistanceField(&ctx, *r.chf)) return nullptr;
  // Regions grow from the distance field built just above. The border is 0 because a single tile
  // has no neighbours to overlap.
  if (!rcBuildRegions(&ctx, *r.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return nullptr;

  r.cset = rcAllocContourSet();
  if (!r.cset || !rcBuildContours(&ctx, *r.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *r.cset)) return nullptr;
  r.pmesh = rcAllocPolyMesh();
  if (!r.pmesh || !rcBuildPolyMesh(&ctx, *r.cset, cfg.maxVertsPerPoly, *r.pmesh)) return nullptr;
  r.dmesh = rcAllocPolyMeshDetail();
  if (!r.dmesh ||
      !rcBuildPolyMeshDetail(&ctx, *r.pmesh, *r.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *r.dmesh))
    return nullptr;
  // An empty result is a property of the level rather than a failed stage, hence a warning.
  if (r.pmesh->npolys == 0) {
    Debug::LogWarning(engine::LogPrefix(NavMeshData::kShortName, "Build") + "nothing walkable in the geometry");
    return nullptr;
  }
  for (int i = 0; i < r.pmesh->npolys; ++i)
    r.pmesh->flags[i] = r.pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

  // The pointers refer to arrays owned by the scratch object; dtCreateNavMeshData copies from them
  // into a block of its own.
  dtNavMeshCreateParams params{};
  params.verts = r.pmesh->verts;
  params.vertCount = r.pmesh->nverts;
  params.polys = r.pmesh->polys;
  params.polyAreas = r.pmesh->areas;
  params.polyFlags = r.pmesh->flags;
  params.polyCount = r.pmesh->npolys;
  params.nvp = r.pmesh->nvp;
  params.detailMeshes = r.dmesh->meshes;
  params.detailVerts = r.dmesh->verts;
  params.detailVertsCount = r.dmesh->nverts;
  params.detailTris = r.dmesh->tris;
  params.detailTriCount = r.dmesh->ntris;
  // The agent's sizes go in as metres, not as the cell counts used by cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentClimb;
  // The bounds must be those of the polygon mesh, since its vertices are stored as cell counts
  // from that minimum corner.
  rcVcopy(params.bmin, r.pmesh->bmin);
  rcVcopy(params.bmax, r.pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  // Allocated by Detour on success. From the call to Adopt on it is no longer Build's to free,
  // whether Adopt succeeds or not.
  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
    Debug::LogError(engine::LogPrefix(NavMeshData::kShortName, "Build") + "the baked mesh does not fit one Detour tile");
    return nullptr;
  }

  std::shared_ptr<NavMeshData> out(new NavMeshData());
  out->_settings = s;
  out->_polygons = r.pmesh->npolys;
  // Stored with the mesh, so that a saved bake can be matched to the inputs it came from.
  out->_key = BakeKey(geometry, s);
  if (std::string why; !out->Adopt(data, dataSize, &why)) {
    Debug::LogError(engine::LogPrefix(NavMeshData::kShortName, "Build") + why);
    return nullptr;
  }
  out->_buildMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  return out;
}

// Takes ownership of `tile`, which must come from dtAlloc, and makes the mesh and its query. `why`
// must not be null here; both callers pass a real string.
bool NavMeshData::Adopt(unsigned char* tile, int tileSize, std::string* why) {
  _mesh = dtAllocNavMesh();
  if (!_mesh || dtStatusFailed(_mesh->init(tile, tileSize, DT_TILE_FREE_DATA))) {
    // The mesh takes the tile over only when init succeeds, so until then it is freed here. If the
    // query fails further down, the mesh already owns the tile and the destructor frees both.
    dtFree(tile);
    *why = "Detour refused the baked mesh";
    return false;
  }
  _query = dtAllocNavMeshQuery();
  if (!_query || dtStatusFailed(_query->init(_mesh, kMaxQueryNodes))) {
    *why = "Detour could not make a query on the mesh";
    return false;
  }
  return true;
}

// ---- stored bakes ---------------------------------------------------------------------------------

namespace {

/// A 64-bit hash over whole words (fast enough for the restaurant's few megabytes of geometry
/// in about a millisecond); each word goes through the splitmix64 finaliser before it is mixed in.
class Hasher {
 public:
  // Eats 8 bytes at a time, then mixes a last word for the rest, even when nothing is left. 20
  // bytes make two full words and a 4-byte tail. Because each call ends with that word, one buffer
  // added in two pieces hashes differently from the same buffer added whole.
  void Add(const void* bytes, size_t size) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (; size >= 8; p += 8, size -= 8) {
      uint64_t w;
      std::memcpy(&w, p, 8);
      Mix(w);
    }
    uint64_t w = 0;
    if (size > 0) std::memcpy(&w, p, size);  // an empty tail may come with no pointer at all
    // A tail is at most 7 bytes, so on a little-endian machine the top byte is free for its
    // length. That tells one trailing zero byte from two.
    Mix(w ^ (static_cast<uint64_t>(size) << 56));
  }
  template <class T>
  void Add(const std::vector<T>& v) {
    // The length goes in first, so an element moving from the end of one array to the start of the
    // next changes the hash. Elements are hashed as raw bytes, so T must have no padding.
    const uint64_t n = v.size();
    Add(&n, sizeof n);
    Add(v.data(), v.size() * sizeof(T));
  }
  uint64_t value() const { return _h; }

 private:
  // Each step depends on the state so far, so the order of words counts. Stored keys and checksums
  // come from this function; changing a constant or a shift invalidates the meshes already saved.
  void Mix(uint64_t w) {
    w += 0x9e3779b97f4a7c15ULL;
    w = (w ^ (w >> 30)) * 0xbf58476d1ce4e5b9ULL;
    w = (w ^ (w >> 27)) * 0x94d049bb133111ebULL;
    w ^= w >> 31;
    _h = (_h ^ w) * 0x100000001b3ULL;
    _h ^= _h >> 29;
  }
  uint64_t _h = 0xcbf29ce484222325ULL;
};

uint64_t HashBytes(const void* bytes, size_t size) {
  Hasher h;
  h.Add(bytes, size);
  return h.value();
}

/// Layout of a stored mesh: this header, then the Detour tile (tileSize bytes).
struct StoredHeader {
  char magic[4];
  uint32_t format;
  uint64_t key;
  uint64_t tileHash;  ///< HashBytes of the tile: a damaged file is refused, not handed to Detour
  float settings[6];  ///< agentRadius, agentHeight, agentSlope, agentClimb, voxelSize, minRegionArea
  int32_t polygons;
  uint32_t tileSize;
};
static_assert(sizeof(StoredHeader) == 56);
constexpr char kStoredMagic[4] = {'S', 'N', 'A', 'V'};
constexpr uint32_t kStoredFormat = 1;

/// The size Detour expects of a tile with this header's counts (as its addTile lays it out).
size_t TileSizeFor(const dtMeshHeader& h) {
  const auto part = [](size_t item, int count) {
    return static_cast<size_t>(dtAlign4(static_cast<int>(item * static_cast<size_t>(count))));
  };
  return part(sizeof(dtMeshHeader), 1) + part(sizeof(float) * 3, h.vertCount) + part(sizeof(dtPoly), h.polyCount) +
         part(sizeof(dtLink), h.maxLinkCount) + part(sizeof(dtPolyDetail), h.detailMeshCount) +
         part(sizeof(float) * 3, h.detailVertCount) + part(4, h.detailTriCount) + part(sizeof(dtBVNode), h.bvNodeCount) +
         part(sizeof(dtOffMeshConnection), h.offMeshConCount);
}

/// Reads a T at `offset` of `tile` (Detour's sections are 4-aligned, not always T-aligned in a
/// std::string's buffer).
template <class T>
T At(std::string_view tile, size_t offset) {
  T v;
  std::memcpy(&v, tile.data() + offset, sizeof v);
  return v;
}

bool Finite(const float* v, int n) {
  for (int i = 0; i < n; ++i)
    if (!std::isfinite(v[i])) return false;
  return true;
}

}  // namespace

uint64_t NavMeshData::TileChecksum(std::string_view tile) { return HashBytes(tile.data(), tile.size()); }

// Works from the outside in: header, counts, total size, counts against each other, then each
// section's contents. The order is what makes the reads valid, since the offsets lie inside the
// tile only once the size has matched the counts.
bool NavMeshData::CheckTile(std::string_view tile, std::string* why) {
  std::string ignored;
  // Lets a caller pass null when the reason does not matter; `refuse` can then write without
  // testing.
  if (!why) why = &ignored;
  const auto refuse = [&](const std::string& what) {
    *why = what;
    return false;
  };
  if (tile.size() < sizeof(dtMeshHeader)) return refuse("the tile is shorter than its header");
  const auto h = At<dtMeshHeader>(tile, 0);
  if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION)
    return refuse("the tile is not a Detour mesh of version " + std::to_string(DT_NAVMESH_VERSION));
  for (int count : {h.vertCount, h.polyCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount, h.detailTriCount,
                    h.bvNodeCount, h.offMeshConCount})
    if (count < 0 || count > (1 << 24)) return refuse("the tile's counts are out of range");
  if (TileSizeFor(h) != tile.size()) return refuse("the tile's counts do not match its size");
  // Counts against each other: Detour indexes one array by the counts of another.
  if (h.polyCount < 1 || h.vertCount < 3) return refuse("the tile has no polygon");
  // Detour chains the links into a free list when it adds the tile and writes to the last one, so
  // a count of 0 would have it write before the array.
  if (h.maxLinkCount < 1) return refuse("the tile has no room for links");
  // Ground polygons come first and off-mesh connections fill the rest: with 10 polygons and 2
  // connections the base must be 8.
  if (h.offMeshBase < 0 || h.offMeshBase + h.offMeshConCount != h.polyCount)
    return refuse("the off-mesh connections (base " + std::to_string(h.offMeshBase) + ", " +
                  std::to_string(h.offMeshConCount) + ") do not end at the polygon count " + std::to_string(h.polyCount));
  // Ground polygon i uses detail mesh i, so there must be at least one for each.
  if (h.detailMeshCount < h.offMeshBase)
    return refuse(std::to_string(h.detailMeshCount) + " detail meshes for " + std::to_string(h.offMeshBase) + " polygons");
  if (!Finite(h.bmin, 3) || !Finite(h.bmax, 3) || h.bmax[0] < h.bmin[0] || h.bmax[1] < h.bmin[1] || h.bmax[2] < h.bmin[2])
    return refuse("the tile's bounds are not a box");
  if (!std::isfinite(h.bvQuantFactor) || h.bvQuantFactor < 0 || !std::isfinite(h.walkableHeight) ||
      !std::isfinite(h.walkableRadius) || !std::isfinite(h.walkableClimb))
    return refuse("the tile's agent or tree scale is not a finite number");

  // Section offsets, as TileSizeFor adds them up.
  const auto part = [](size_t item, int count) {
    return static_cast<size_t>(dtAlign4(static_cast<int>(item * static_cast<size_t>(count))));
  };
  // Each section starts where the previous one ends, rounded up to 4 bytes: a 100-byte header puts
  // the vertices at 100, and 5 of them (60 bytes) put the polygons at 160. The sequence must stay
  // the same as in TileSizeFor.
  const size_t vertsAt = part(sizeof(dtMeshHeader), 1);
  const size_t polysAt = vertsAt + part(sizeof(float) * 3, h.vertCount);
  const size_t linksAt = polysAt + part(sizeof(dtPoly), h.polyCount);
  const size_t detailMeshesAt = linksAt + part(sizeof(dtLink), h.maxLinkCount);
  const size_t detailVertsAt = detailMeshesAt + part(sizeof(dtPolyDetail), h.detailMeshCount);
  const size_t detailTrisAt = detailVertsAt + part(sizeof(float) * 3, h.detailVertCount);
  const size_t bvAt = detailTrisAt + part(4, h.detailTriCount);
  const size_t offMeshAt = bvAt + part(sizeof(dtBVNode), h.bvNodeCount);

  for (int i = 0; i < h.vertCount; ++i)
    if (!Finite(At<std::array<float, 3>>(tile, vertsAt + sizeof(float) * 3 * static_cast<size_t>(i)).data(), 3))
      return refuse("vertex " + std::to_string(i) + " is not a finite point");
  for (int i = 0; i < h.detailVertCount; ++i)
    if (!Finite(At<std::array<float, 3>>(tile, detailVertsAt + sizeof(float) * 3 * static_cast<size_t>(i)).data(), 3))
      return refuse("detail vertex " + std::to_string(i) + " is not a finite point");

  for (int i = 0; i < h.polyCount; ++i) {
    const auto p = At<dtPoly>(tile, polysAt + sizeof(dtPoly) * static_cast<size_t>(i));
    const std::string name = "polygon " + std::to_string(i);
    const bool offMesh = i >= h.offMeshBase;
    if (p.getType() != (offMesh ? DT_POLYTYPE_OFFMESH_CONNECTION : DT_POLYTYPE_GROUND))
      return refuse(name + " has the wrong type");
    // An off-mesh connection is a segment with exactly two ends; a ground polygon needs at least a
    // triangle.
    const int minVerts = offMesh ? 2 : 3, maxVerts = offMesh ? 2 : DT_VERTS_PER_POLYGON;
    if (p.vertCount < minVerts || p.vertCount > maxVerts)
      return refuse(name + " has " + std::to_string(p.vertCount) + " vertices, not " + std::to_string(minVerts) + " to " +
                    std::to_string(maxVerts));
    for (int j = 0; j < p.vertCount; ++j) {
      if (p.verts[j] >= h.vertCount)
        return refuse(name + " uses vertex " + std::to_string(p.verts[j]) + " of " + std::to_string(h.vertCount));
      // 0: no neighbour; with DT_EXT_LINK: a neighbouring tile's side; else the neighbour + 1.
      if (!offMesh && p.neis[j] != 0 && !(p.neis[j] & DT_EXT_LINK) && p.neis[j] > h.polyCount)
        return refuse(name + " has neighbour " + std::to_string(p.neis[j] - 1) + " of " + std::to_string(h.polyCount));
    }
    if (offMesh) continue;
    const auto d = At<dtPolyDetail>(tile, detailMeshesAt + sizeof(dtPolyDetail) * static_cast<size_t>(i));
    // Added in 64 bits because the bases are 32-bit values from the file: 4294967295 + 1 would
    // wrap to 0 and pass.
    if (uint64_t{d.vertBase} + d.vertCount > static_cast<uint64_t>(h.detailVertCount) ||
        uint64_t{d.triBase} + d.triCount > static_cast<uint64_t>(h.detailTriCount))
      return refuse("the detail mesh of " + name + " lies outside the detail arrays");
    for (int t = 0; t < d.triCount; ++t) {
      // Three vertex indices and a byte of edge flags; the loop checks the indices alone. Numbers
      // below p.vertCount mean the polygon's own corners and later ones its extra detail vertices,
      // so 4 corners and 2 extras allow 0 to 5.
      const auto tri = At<std::array<unsigned char, 4>>(tile, detailTrisAt + 4 * (size_t{d.triBase} + static_cast<size_t>(t)));
      for (int k = 0; k < 3; ++k)
        if (tri[static_cast<size_t>(k)] >= p.vertCount + d.vertCount)
          return refuse("the detail triangles of " + name + " use a vertex it does not have");
    }
  }

  for (int n = 0; n < h.bvNodeCount; ++n) {
    // A negative i is a jump: node 4 with i = -3 continues at node 7, and landing exactly on the
    // node count ends the walk. The subtraction is done in 64 bits so that the lowest int cannot
    // overflow.
    const auto node = At<dtBVNode>(tile, bvAt + sizeof(dtBVNode) * static_cast<size_t>(n));
    // A leaf names its polygon; an inner node the number of nodes to skip past its subtree.
    if (node.i >= 0 ? node.i >= h.polyCount : int64_t{n} - node.i > h.bvNodeCount)
      return refuse("tree node " + std::to_string(n) + " points outside the tile (" + std::to_string(node.i) + ")");
  }
  for (int c = 0; c < h.offMeshConCount; ++c) {
    // A connection must name one of the polygons at or after the off-mesh base; its six position
    // floats are the two end points.
    const auto con = At<dtOffMeshConnection>(tile, offMeshAt + sizeof(dtOffMeshConnection) * static_cast<size_t>(c));
    if (con.poly < h.offMeshBase || con.poly >= h.polyCount || !Finite(con.pos, 6) || !std::isfinite(con.rad))
      return refuse("off-mesh connection " + std::to_string(c) + " is damaged");
  }
  return true;
}

// Equal inputs give equal keys. The constants inside Build, such as the simplification error and
// the merge area, are not hashed, so changing one calls for a new kBakeRevision; otherwise old
// bakes would still match.
uint64_t NavMeshData::BakeKey(const NavMeshGeometry& geometry, const NavMeshBuildSettings& s) {
  Hasher h;
  const uint32_t revision = kBakeRevision;
  h.Add(&revision, sizeof revision);
  const float settings[] = {s.agentRadius, s.agentHeight, s.agentSlope, s.agentClimb, s.voxelSize, s.minRegionArea};
  h.Add(settings, sizeof settings);
  h.Add(geometry.vertices);
  h.Add(geometry.triangles);
  h.Add(geometry.walkable);
  return h.value();
}

// Returns an empty string when there is no mesh or no tile to write. What it writes is in this
// machine's byte order, and FromBytes accepts little-endian only.
std::string NavMeshData::ToBytes() const {
  // The const cast selects the public overload of getTile; the non-const one is private in Detour.
  // Tile 0 is the whole mesh.
  const dtMeshTile* tile = _mesh ? static_cast<const dtNavMesh*>(_mesh)->getTile(0) : nullptr;
  if (!tile || !tile->data) return {};
  StoredHeader h{};
  std::memcpy(h.magic, kStoredMagic, sizeof h.magic);
  h.format = kStoredFormat;
  h.key = _key;
  // Hashes the tile as it is in memory now, including the links Detour wrote into it when it was
  // added; the same bytes are appended below.
  h.tileHash = HashBytes(tile->data, static_cast<size_t>(tile->dataSize));
  const float settings[] = {_settings.agentRadius, _settings.agentHeight, _settings.agentSlope,
                            _settings.agentClimb,  _settings.voxelSize,   _settings.minRegionArea};
  std::memcpy(h.settings, settings, sizeof settings);
  h.polygons = _polygons;
  h.tileSize = static_cast<uint32_t>(tile->dataSize);
  std::string out(reinterpret_cast<const char*>(&h), sizeof h);
  out.append(reinterpret_cast<const char*>(tile->data), static_cast<size_t>(tile->dataSize));
  return out;
}

// Tests go from cheap to thorough, and each relies on the ones before it: the header is read once
// it is known to be there, and the tile is examined once its length and checksum agree. A failure
// gives null and a reason in `why`.
std::shared_ptr<NavMeshData> NavMeshData::FromBytes(std::string_view bytes, std::string* why) {
  std::string ignored;
  if (!why) why = &ignored;
  // Header and tile are in the byte order of the machine that baked them: ours.
  if constexpr (std::endian::native != std::endian::little) {
    *why = "stored meshes are little-endian";
    return nullptr;
  }
  StoredHeader h;
  if (bytes.size() < sizeof h) {
    *why = "only " + std::to_string(bytes.size()) + " bytes, shorter than the header";
    return nullptr;
  }
  std::memcpy(&h, bytes.data(), sizeof h);
  if (std::memcmp(h.magic, kStoredMagic, sizeof h.magic) != 0) {
    *why = "not a stored navigation mesh";
    return nullptr;
  }
  if (h.format != kStoredFormat) {
    *why = "format " + std::to_string(h.format) + ", this game reads " + std::to_string(kStoredFormat);
    return nullptr;
  }
  // What follows the header must be the tile and nothing more; extra bytes at the end are refused
  // as well as missing ones.
  const std::string_view tile = bytes.substr(sizeof h);
  if (tile.size() != h.tileSize || tile.size() < sizeof(dtMeshHeader)) {
    *why = "the tile has " + std::to_string(tile.size()) + " bytes, the header says " + std::to_string(h.tileSize);
    return nullptr;
  }
  if (HashBytes(tile.data(), tile.size()) != h.tileHash) {
    *why = "the tile is damaged (its checksum does not match)";
    return nullptr;
  }
  // The checksum only shows the bytes are the ones written; what they say is checked too, since
  // Detour trusts every index in a tile.
  if (!CheckTile(tile, why)) return nullptr;
  if (At<dtMeshHeader>(tile, 0).polyCount != h.polygons) {
    *why = "the tile has " + std::to_string(At<dtMeshHeader>(tile, 0).polyCount) + " polygons, the header says " +
           std::to_string(h.polygons);
    return nullptr;
  }
  std::shared_ptr<NavMeshData> out(new NavMeshData());
  out->_settings = {h.settings[0], h.settings[1], h.settings[2], h.settings[3], h.settings[4], h.settings[5]};
  out->_polygons = h.polygons;
  // Taken over as stored, not recomputed, since the geometry is not at hand here. It is not
  // compared with anything in this function.
  out->_key = h.key;
  // A copy is needed because the view belongs to the caller, while Detour keeps the tile and
  // writes links into it. It comes from dtAlloc because the mesh will release it with dtFree.
  auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
  if (!data) {
    *why = "out of memory";
    return nullptr;
  }
  std::memcpy(data, tile.data(), tile.size());
  // Nothing to free on failure: Adopt has either released the block or left it with the mesh,
  // which goes away with `out`.
  if (!out->Adopt(data, static_cast<int>(tile.size()), why)) return nullptr;
  return out;
}

// ---- queries --------------------------------------------------------------------------------------

std::shared_ptr<NavMeshData> NavMesh::current() {
  NavWorld* world = NavWorld::Find();
  return world ? world->mesh() : nullptr;
}

bool NavMesh::SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance) {
  // Cleared first, so a failed call leaves a default hit and not the result of an earlier one.
  hit = NavMeshHit{};
  auto mesh = current();
  // Written as a negation so that NaN is turned away along with negative distances.
  if (!mesh || !(maxDistance >= 0.0f)) return false;
  auto nearest = NavWorld::Nearest(*mesh, sourcePosition, Vector3(maxDistance, maxDistance, maxDistance));
  if (!nearest) return false;
  float d = Vector3::Distance(nearest->position, sourcePosition);
  // The search covers a box, whose corners are further away than maxDistance. With a limit of 1, a
  // point offset by (0.9, 0, 0.9) is in the box but about 1.27 away, and is refused.
  if (d > maxDistance) return false;
  hit.position = nearest->position;
  hit.distance = d;
  hit.hit = true;
  return true;
}

// Snaps both ends to the mesh, finds the chain of polygons between them and pulls it into corners.
// True also covers a path that stops short of the target, so callers who need to arrive must look
// at path.status.
bool NavMesh::CalculatePath(const Vector3& source, const Vector3& target, NavMeshPath& path) {
  path.ClearCorners();
  auto mesh = current();
  if (!mesh) return false;
  auto from = NavWorld::Nearest(*mesh, source, NavWorld::kDestinationExtents);
  auto to = NavWorld::Nearest(*mesh, target, NavWorld::kDestinationExtents);
  if (!from || !to) return false;
  // Longest chain of polygons kept. A longer route is cut off at this length, ends on another
  // polygon than the target's and so counts as partial.
  constexpr int kMaxPolys = 512;
  dtPolyRef polys[kMaxPolys];
  int npolys = 0;
  dtQueryFilter filter;
  dtStatus status = mesh->query()->findPath(from->ref, to->ref, &from->position.x, &to->position.x, &filter, polys,
                                            &npolys, kMaxPolys);
  if (dtStatusFailed(status) || npolys == 0) return false;
  Vector3 end = to->position;
  // The search did not reach the target's polygon, so the path ends at the point of the last
  // polygon nearest to the target. Without this the corners would aim at a point outside the
  // chain.
  if (polys[npolys - 1] != to->ref)
    mesh->query()->closestPointOnPoly(polys[npolys - 1], &to->position.x, &end.x, nullptr);
  path.corners = NavWorld::StraightPath(*mesh->query(), from->position, end, polys, npolys);
  if (path.corners.empty()) return false;
  // Complete needs both signs: the chain ends on the target's polygon and Detour did not mark the
  // result partial.
  path.status = polys[npolys - 1] == to->ref && !dtStatusDetail(status, DT_PARTIAL_RESULT)
                    ? NavMeshPathStatus::PathComplete
                    : NavMeshPathStatus::PathPartial;
  return true;
}

}  // namespace engine
