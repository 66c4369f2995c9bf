// Stored bakes: the key of a bake, a mesh through its bytes and back, damaged bytes refused, and
// a surface taking a bake stored under the resources or made earlier in the run.
#include "engine/EngineTypes.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshStore.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavWorld.h"
#include "engine/render/MeshRenderer.h"
#include "tests/engine/nav/NavTestObjects.h"

#include <gtest/gtest.h>

#include <DetourNavMesh.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

using navtest::Box;

/// A 20 x 20 m floor with a wall across the middle (inactive until `Enable`: the surface then
/// bakes or takes a stored bake in its OnEnable).
GameObject* Level(const Vector3& wallAt = {0.0f, 1.0f, 0.0f}) {
  GameObject* level = GameObject::Create("Level");
  level->SetActive(false);
  // Centred at -0.05 and 0.1 thick, the floor has its top at y 0, which is the height the tests
  // sample at. The wall, 2 high and centred at 1, stands on it.
  Box("Floor", level->transform(), {0.0f, -0.05f, 0.0f}, {20.0f, 0.1f, 20.0f});
  Box("Wall", level->transform(), wallAt, {1.0f, 2.0f, 10.0f});
  level->AddComponent<NavMeshSurface>();
  return level;
}

// Switching the level on runs the surface's OnEnable within the call, so the mesh can be checked
// as soon as this returns. It is for a level that is still inactive.
NavMeshSurface* Enable(GameObject* level) {
  level->SetActive(true);
  return level->GetComponent<NavMeshSurface>();
}

/// The first line starting with `prefix`, or "".
std::string LineStarting(const CaptureLogSink& log, const std::string& prefix) {
  // rfind with position 0 can only match at the start of the text, so this is a test for a prefix
  // and not a search through the line.
  for (const auto& l : log.lines)
    if (l.text.rfind(prefix, 0) == 0) return l.text;
  return {};
}

/// Points the resources at a scratch folder (and the bake output, when asked, into it).
class ScratchResources {
 public:
  // The old path is saved before the body replaces it, so that the destructor can put it back for
  // later tests.
  ScratchResources() : _old(Application::resourcesPath()) {
    // The process id keeps parallel runs apart, and the counter keeps apart the folders made one
    // after another in the same run.
    dir = fs::temp_directory_path() / ("navstore-" + std::to_string(::getpid()) + "-" + std::to_string(++_n));
    fs::create_directories(dir);
    Application::SetResourcesPath(dir.string());
  }
  ~ScratchResources() {
    // Runs even when a failed ASSERT leaves the test early. The output folder has to be unset by
    // then, since it may lie in the folder removed below, and a later bake would write there.
    NavMeshStore::SetOutputFolder("");
    Application::SetResourcesPath(_old);
    std::error_code ec;
    // This form reports a failure through `ec` instead of throwing, which a destructor must not
    // do.
    fs::remove_all(dir, ec);
  }
  // Replaces a file that is already there. Binary mode keeps the bytes as given, and the temporary
  // stream closes at the end of its statement, so the file is complete when this returns.
  void Write(const std::string& resourcePath, const std::string& bytes) const {
    fs::create_directories((dir / resourcePath).parent_path());
    std::ofstream(dir / resourcePath, std::ios::binary) << bytes;
  }
  fs::path dir;

 private:
  std::string _old;
  static inline int _n = 0;
};

class NavMeshStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterEngineTypes();
    rt = std::make_unique<Runtime>();
    rt->CreateScene("Nav");
  }
  /// A new Runtime: nothing of this run's bakes is left.
  void Restart() {
    // The old Runtime has to be gone before the new one is made. Assigning alone would construct
    // the new one first, and two would exist for a moment. Pointers to objects of the old Runtime
    // are dead after this, so the tests copy keys and bytes beforehand.
    rt.reset();
    rt = std::make_unique<Runtime>();
    rt->CreateScene("Nav");
  }
  std::unique_ptr<Runtime> rt;
};

TEST_F(NavMeshStoreTest, TheKeyFollowsEverythingTheBakeDependsOn) {
  NavMeshGeometry geo;
  // The two triangles share an edge and form a flat, walkable square of 10 by 10.
  geo.AddTriangle({0, 0, 0}, {0, 0, 10}, {10, 0, 0}, true);
  geo.AddTriangle({10, 0, 0}, {0, 0, 10}, {10, 0, 10}, true);
  const NavMeshBuildSettings settings;
  const uint64_t key = NavMeshData::BakeKey(geo, settings);
  EXPECT_EQ(NavMeshData::BakeKey(geo, settings), key) << "the same input, the same key";

  struct Case {
    const char* name;
    std::function<void(NavMeshGeometry&, NavMeshBuildSettings&)> change;
  };
  // Each case makes one change, and a new one has to differ from the value it replaces, or the
  // keys would rightly be equal. vertices is a flat list of floats, so index 4 is the y of the
  // second vertex. Swapping two corners turns a triangle over while its vertices stay the same.
  const Case cases[] = {
      {"a vertex moved by a micrometre", [](NavMeshGeometry& g, NavMeshBuildSettings&) { g.vertices[4] += 1e-6f; }},
      {"a triangle only blocks", [](NavMeshGeometry& g, NavMeshBuildSettings&) { g.walkable[1] = 0; }},
      {"the winding turned", [](NavMeshGeometry& g, NavMeshBuildSettings&) { std::swap(g.triangles[1], g.triangles[2]); }},
      {"one more triangle", [](NavMeshGeometry& g, NavMeshBuildSettings&) { g.AddTriangle({0, 1, 0}, {0, 1, 1}, {1, 1, 0}, false); }},
      {"agent radius", [](NavMeshGeometry&, NavMeshBuildSettings& s) { s.agentRadius = 0.25f; }},
      {"agent height", [](NavMeshGeometry&, NavMeshBuildSettings& s) { s.agentHeight = 1.8f; }},
      {"slope", [](NavMeshGeometry&, NavMeshBuildSettings& s) { s.agentSlope = 30.0f; }},
      {"climb", [](NavMeshGeometry&, NavMeshBuildSettings& s) { s.agentClimb = 0.3f; }},
      {"voxel size", [](NavMeshGeometry&, NavMeshBuildSettings& s) { s.voxelSize = 0.125f; }},
      {"smallest region", [](NavMeshGeometry&, NavMeshBuildSettings& s) { s.minRegionArea = 1.0f; }},
  };
  for (const Case& c : cases) {
    // Fresh copies for each case, so that a change is tested alone and does not add to the ones
    // before it.
    NavMeshGeometry g = geo;
    NavMeshBuildSettings s = settings;
    c.change(g, s);
    EXPECT_NE(NavMeshData::BakeKey(g, s), key) << c.name;
  }
}

TEST_F(NavMeshStoreTest, AMeshThroughItsBytesIsTheSameMeshAndDamagedBytesAreRefused) {
  NavMeshSurface* surface = Enable(Level());
  ASSERT_TRUE(surface->navMeshData());
  const NavMeshData& baked = *surface->navMeshData();
  const std::string bytes = baked.ToBytes();
  ASSERT_GT(bytes.size(), 100u);

  std::string why;
  auto loaded = NavMeshData::FromBytes(bytes, &why);
  ASSERT_TRUE(loaded) << why;
  EXPECT_EQ(loaded->bakeKey(), baked.bakeKey());
  EXPECT_EQ(loaded->polygonCount(), baked.polygonCount());
  EXPECT_EQ(loaded->settings().agentRadius, baked.settings().agentRadius);
  // Comparing the full output also covers the stored header, with the key, the checksum and the
  // settings.
  EXPECT_EQ(loaded->ToBytes(), bytes) << "the same tile, byte for byte";
  // And it answers as the baked one: the same nearest points round the level.
  for (const Vector3& p : {Vector3(-5, 0, 0), Vector3(5, 0.5f, 3), Vector3(0, 0, 7), Vector3(-9, 0, -9)}) {
    auto a = NavWorld::Nearest(baked, p, {1, 1, 1});
    auto b = NavWorld::Nearest(*loaded, p, {1, 1, 1});
    // Both meshes must find a point or both must miss; only then is there a position to compare.
    // The positions are compared exactly, since equal tiles leave no room for rounding
    // differences.
    ASSERT_EQ(a.has_value(), b.has_value());
    if (a) {
      EXPECT_EQ(a->position, b->position);
    }
  }

  // Offsets in the stored layout: "SNAV", format, key, tile checksum, six settings, polygons,
  // tile size, then the Detour tile.
  constexpr size_t kHeader = 56;
  struct Case {
    const char* name;
    std::function<void(std::string&)> damage;
    const char* reason;
  };
  // The cases follow the layout from front to back. Byte 4 is the first byte of the format number,
  // right after the four letters. Dropping the last byte makes the tile shorter than the size
  // stored for it. The last case leaves the header and the length as they were, so only the
  // checksum can tell.
  const Case cases[] = {
      {"empty", [](std::string& b) { b.clear(); }, "only 0 bytes, shorter than the header"},
      {"cut in the header", [](std::string& b) { b.resize(20); }, "only 20 bytes, shorter than the header"},
      {"another file", [](std::string& b) { b[0] = '{'; }, "not a stored navigation mesh"},
      {"a later format", [](std::string& b) { b[4] = 2; }, "format 2, this game reads 1"},
      {"the tile cut short", [](std::string& b) { b.pop_back(); }, "the tile has "},
      {"a byte of the tile changed", [](std::string& b) { b[kHeader + 100] ^= 0x40; }, "the tile is damaged"},
  };
  for (const Case& c : cases) {
    std::string damaged = bytes;
    c.damage(damaged);
    std::string reason;
    EXPECT_FALSE(NavMeshData::FromBytes(damaged, &reason)) << c.name;
    // Only the start of the reason is compared, because some messages go on with numbers that
    // depend on the bake.
    EXPECT_EQ(reason.rfind(c.reason, 0), 0u) << c.name << ": " << reason;
  }
}

TEST_F(NavMeshStoreTest, ASurfaceTakesTheBakeStoredForItsGeometryAndBakesWhenThereIsNone) {
  ScratchResources res;
  // The bake tool's way: bake and write into the resources' NavMeshes folder.
  NavMeshStore::SetOutputFolder((res.dir / "NavMeshes").string());
  NavMeshSurface* first = Enable(Level());
  ASSERT_TRUE(first->navMeshData());
  // The key and the bytes are copied out because Restart destroys the surface and its mesh.
  const uint64_t key = first->navMeshData()->bakeKey();
  const std::string bakedBytes = first->navMeshData()->ToBytes();
  ASSERT_EQ(NavMeshStore::written(), std::vector<std::string>{fs::path(NavMeshStore::ResourcePath(key)).filename().string()});
  // Writing is switched off again, so the bakes below cannot add files or replace the damaged one
  // that is put there later.
  NavMeshStore::SetOutputFolder("");

  // Without a new Runtime the surface could take the bake made earlier in this run, and the stored
  // file would not be tested.
  Restart();
  {
    ScopedLogCapture log;
    NavMeshSurface* surface = Enable(Level());
    ASSERT_TRUE(surface->navMeshData());
    EXPECT_EQ(surface->navMeshData()->ToBytes(), bakedBytes);
    const int polygons = surface->navMeshData()->polygonCount();
    EXPECT_TRUE(log->Contains("NavMeshSurface.BuildNavMesh: 'Level' took its bake of " + std::to_string(polygons) +
                              " polygons from '" + NavMeshStore::ResourcePath(key) + "'"))
        << log->Dump();
    // The absence of this line shows that the mesh came from the file and was not baked as well.
    EXPECT_EQ(LineStarting(*log, "NavMeshSurface.BuildNavMesh: 'Level' baked"), "");
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({-5, 0, 0}, hit, 0.5f)) << "the stored mesh is the world's";
  }

  // Other geometry (the wall moved) has no stored bake: the surface bakes.
  Restart();
  {
    ScopedLogCapture log;
    // Moving the wall to x 2 changes the geometry and so the key, and no file has that key's name.
    NavMeshSurface* surface = Enable(Level({2.0f, 1.0f, 0.0f}));
    ASSERT_TRUE(surface->navMeshData());
    EXPECT_NE(surface->navMeshData()->bakeKey(), key);
    EXPECT_NE(LineStarting(*log, "NavMeshSurface.BuildNavMesh: 'Level' baked"), "") << log->Dump();
  }

  // A damaged stored file is named in a warning, and the surface bakes the same mesh itself.
  std::string damaged = bakedBytes;
  // Flips a single bit halfway through the file. That lies in the tile and not in the header, so
  // the warning below speaks of the checksum.
  damaged[damaged.size() / 2] ^= 0x01;
  res.Write(NavMeshStore::ResourcePath(key), damaged);
  Restart();
  {
    ScopedLogCapture log;
    NavMeshSurface* surface = Enable(Level());
    ASSERT_TRUE(surface->navMeshData());
    // Baking the same geometry gives the same bytes again, so the surface loses nothing but the
    // time of a bake.
    EXPECT_EQ(surface->navMeshData()->ToBytes(), bakedBytes);
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "NavMeshStore.Find: '" + NavMeshStore::ResourcePath(key) +
                                                     "' is not usable (the tile is damaged (its checksum does not "
                                                     "match)); baking instead"))
        << log->Dump();
    EXPECT_NE(LineStarting(*log, "NavMeshSurface.BuildNavMesh: 'Level' baked"), "");
  }

  // A stored file under another bake's name is not taken for it.
  NavMeshSurface* other = Enable(Level({2.0f, 1.0f, 0.0f}));
  // The file is intact but holds the mesh of the moved wall under the first level's name. The key
  // inside has to be compared with the one asked for, or the surface would walk on a mesh for
  // other geometry.
  res.Write(NavMeshStore::ResourcePath(key), other->navMeshData()->ToBytes());
  Restart();
  {
    ScopedLogCapture log;
    Enable(Level());
    EXPECT_NE(LineStarting(*log, "NavMeshStore.Find: '" + NavMeshStore::ResourcePath(key) + "' is not usable (it holds the bake "), "")
        << log->Dump();
  }
}

/// A stored mesh whose tile was changed by `damage`, with its checksum made to match again: only
/// the check of the tile's contents stands between such bytes and Detour.
std::string Resealed(std::string bytes, const std::function<void(std::string& tile, const dtMeshHeader&)>& damage) {
  // The header is 4 bytes of letters, 4 of format, 8 of key, 8 of checksum, six settings of 4,
  // then 4 for the polygons and 4 for the tile size: 56 together. The checksum follows the first
  // three, at 4 + 4 + 8 = 16.
  constexpr size_t kHeader = 56, kChecksumAt = 16;
  std::string tile = bytes.substr(kHeader);
  dtMeshHeader h;
  // Copied out because bytes in a string need not be aligned for a dtMeshHeader. `damage` gets
  // this copy as it was before the change.
  std::memcpy(&h, tile.data(), sizeof h);
  damage(tile, h);
  // Has to follow the damage, so that the sum covers the changed tile. The stored tile size is not
  // updated, so a `damage` must keep the tile's length.
  const uint64_t sum = NavMeshData::TileChecksum(tile);
  bytes.replace(kHeader, std::string::npos, tile);
  std::memcpy(bytes.data() + kChecksumAt, &sum, sizeof sum);
  return bytes;
}

/// Offsets of a tile's sections, as Detour lays them out.
struct Sections {
  explicit Sections(const dtMeshHeader& h) {
    // Rounds a section up to a multiple of four bytes: 10 becomes 12, and 12 stays 12.
    const auto part = [](size_t item, int n) { return (item * static_cast<size_t>(n) + 3) & ~size_t{3}; };
    verts = part(sizeof(dtMeshHeader), 1);
    // Each offset is the previous section's start plus its rounded size, so the order of these
    // lines is the order in the tile. A vertex is three floats, 12 bytes; a detail triangle is 4
    // bytes.
    polys = verts + part(12, h.vertCount);
    links = polys + part(sizeof(dtPoly), h.polyCount);
    detailMeshes = links + part(sizeof(dtLink), h.maxLinkCount);
    detailVerts = detailMeshes + part(sizeof(dtPolyDetail), h.detailMeshCount);
    detailTris = detailVerts + part(12, h.detailVertCount);
    bvTree = detailTris + part(4, h.detailTriCount);
  }
  size_t verts, polys, links, detailMeshes, detailVerts, detailTris, bvTree;
};

// Changes one T in place by way of a copy, since `at` need not be aligned for it. T has to be a
// plain type that can be copied as bytes, and `at` has to leave room for a whole one.
template <class T, class F>
void Patch(std::string& tile, size_t at, F change) {
  T v;
  std::memcpy(&v, tile.data() + at, sizeof v);
  change(v);
  std::memcpy(tile.data() + at, &v, sizeof v);
}

TEST_F(NavMeshStoreTest, ATileWithAMatchingChecksumButIndicesOutsideItsArraysIsRefusedBeforeDetourSeesIt) {
  NavMeshSurface* surface = Enable(Level());
  ASSERT_TRUE(surface->navMeshData());
  const std::string bytes = surface->navMeshData()->ToBytes();
  {
    std::string why;
    // The control case: resealed without damage, the mesh still loads. The refusals below
    // therefore come from the damage and not from the resealing.
    ASSERT_TRUE(NavMeshData::FromBytes(Resealed(bytes, [](std::string&, const dtMeshHeader&) {}), &why)) << why;
  }
  using Damage = std::function<void(std::string&, const dtMeshHeader&)>;
  struct Case {
    const char* name;
    Damage damage;
    const char* reason;
  };
  // Builds the damage for polygon `i`. The returned function holds `i` and `f` by value because it
  // runs later, in the loop, when this call is long over.
  const auto poly = [](int i, std::function<void(dtPoly&)> f) -> Damage {
    return [=](std::string& t, const dtMeshHeader& h) { Patch<dtPoly>(t, Sections(h).polys + sizeof(dtPoly) * i, f); };
  };
  const auto detail = [](int i, std::function<void(dtPolyDetail&)> f) -> Damage {
    return [=](std::string& t, const dtMeshHeader& h) {
      Patch<dtPolyDetail>(t, Sections(h).detailMeshes + sizeof(dtPolyDetail) * i, f);
    };
  };
  // Changes counts or bounds in the tile's own header, which is at offset 0. The tile keeps its
  // length, so a changed count needs another to make up for it if the sections are still to add
  // up.
  const auto header = [](std::function<void(dtMeshHeader&)> f) -> Damage {
    return [=](std::string& t, const dtMeshHeader&) { Patch<dtMeshHeader>(t, 0, f); };
  };
  // Detour stores a neighbour as its index plus one, with 0 for none, so 5000 is reported as 4999.
  // The huge bases aim at sums in 32 bits: 12 bytes times 2^30 wraps round to 0, and a base of
  // 0xfffffff0 plus a count can wrap to a small number. Both would then look as if they lay inside
  // the array.
  const Case cases[] = {
      {"a polygon with 7 vertices", poly(0, [](dtPoly& p) { p.vertCount = 7; }), "polygon 0 has 7 vertices"},
      {"a polygon with 2 vertices", poly(1, [](dtPoly& p) { p.vertCount = 2; }), "polygon 1 has 2 vertices"},
      {"a vertex index past the vertices", poly(0, [](dtPoly& p) { p.verts[1] = 60000; }), "polygon 0 uses vertex 60000"},
      {"a neighbour past the polygons", poly(0, [](dtPoly& p) { p.neis[0] = 5000; }), "polygon 0 has neighbour 4999"},
      {"an off-mesh type on a ground polygon", poly(0, [](dtPoly& p) { p.setType(DT_POLYTYPE_OFFMESH_CONNECTION); }),
       "polygon 0 has the wrong type"},
      {"detail vertices past the array", detail(0, [](dtPolyDetail& d) { d.vertBase = 1u << 30; }),
       "the detail mesh of polygon 0 lies outside"},
      {"detail triangles past the array", detail(0, [](dtPolyDetail& d) { d.triBase = 0xfffffff0u; }),
       "the detail mesh of polygon 0 lies outside"},
      {"a detail triangle with a vertex the polygon lacks",
       [](std::string& t, const dtMeshHeader& h) {
         dtPolyDetail d;
         std::memcpy(&d, t.data() + Sections(h).detailMeshes, sizeof d);
         // The first byte of a detail triangle is a vertex number, counted over the polygon's own
         // vertices and then its detail vertices. 250 is more than this polygon has.
         t[Sections(h).detailTris + 4 * d.triBase] = static_cast<char>(250);
       },
       "the detail triangles of polygon 0 use a vertex"},
      {"a tree leaf past the polygons",
       [](std::string& t, const dtMeshHeader& h) {
         // The position of the first leaf depends on the bake, so every leaf is changed and the
         // expected reason leaves out the node's number.
         for (int n = 0; n < h.bvNodeCount; ++n)
           Patch<dtBVNode>(t, Sections(h).bvTree + sizeof(dtBVNode) * n, [](dtBVNode& b) {
             // In Detour's tree a value of 0 or more is a leaf's polygon, and a negative one tells
             // how many nodes to skip. Only the leaves are changed here.
             if (b.i >= 0) b.i = 1 << 20;
           });
       },
       "tree node "},
      {"a tree escape past the nodes",
       [](std::string& t, const dtMeshHeader& h) {
         // Node 0 is the root, and its skip becomes 2^30 nodes, far past the end of the tree.
         Patch<dtBVNode>(t, Sections(h).bvTree, [](dtBVNode& b) { b.i = -(1 << 30); });
       },
       "tree node 0 points outside the tile"},
      {"a vertex at infinity",
       [](std::string& t, const dtMeshHeader& h) {
         // The 4 bytes skipped are the x of vertex 0, so this is its y.
         Patch<float>(t, Sections(h).verts + 4, [](float& y) { y = std::numeric_limits<float>::infinity(); });
       },
       "vertex 0 is not a finite point"},
      {"no room for links", header([](dtMeshHeader& h) {
         // Hands the bytes of the links to extra detail meshes so that the sections still fill the
         // tile, and a check of the total size cannot be what refuses it. The old link count is
         // needed for this, so it is cleared afterwards.
         h.detailMeshCount += static_cast<int>(sizeof(dtLink) * h.maxLinkCount / sizeof(dtPolyDetail));
         h.maxLinkCount = 0;
       }),
       "the tile has no room for links"},
      {"off-mesh connections past the polygons", header([](dtMeshHeader& h) { h.offMeshBase = h.polyCount + 1; }),
       "the off-mesh connections"},
      {"fewer detail meshes than polygons",
       header([](dtMeshHeader& h) {
         h.detailMeshCount -= 1;
         h.detailVertCount += 1;  // 12 bytes, as the one detail mesh less
       }),
       "detail meshes for"},
      {"bounds not a box", header([](dtMeshHeader& h) { h.bmax[0] = h.bmin[0] - 1; }), "the tile's bounds are not a box"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(NavMeshData::FromBytes(Resealed(bytes, c.damage), &why)) << c.name;
    // Searched for anywhere in the message, since some of the expected pieces, such as "detail
    // meshes for", do not stand at its start.
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.name << ": " << why;
  }

  // In the store: named in a line, and the surface bakes afresh.
  ScratchResources res;
  const uint64_t key = surface->navMeshData()->bakeKey();
  // The changed tile is stored under the right name, with its own key and a matching checksum, so
  // the check of the contents alone can turn it down.
  res.Write(NavMeshStore::ResourcePath(key), Resealed(bytes, poly(0, [](dtPoly& p) { p.verts[0] = 65535; })));
  Restart();
  ScopedLogCapture log;
  NavMeshSurface* again = Enable(Level());
  ASSERT_TRUE(again->navMeshData());
  // The damaged file leaves no trace in the result: the new bake equals the first one byte for
  // byte.
  EXPECT_EQ(again->navMeshData()->ToBytes(), bytes);
  EXPECT_NE(LineStarting(*log, "NavMeshStore.Find: '" + NavMeshStore::ResourcePath(key) +
                                   "' is not usable (polygon 0 uses vertex 65535 of "),
            "")
      << log->Dump();
  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::SamplePosition({-5, 0, 0}, hit, 0.5f));
}

TEST_F(NavMeshStoreTest, ALevelLoadedAgainInTheRunTakesItsEarlierBakeAsAMeshOfItsOwn) {
  GameObject* a = Level();
  NavMeshSurface* first = Enable(a);
  ASSERT_TRUE(first->navMeshData());
  // Starts after the first bake, so the lines caught here belong to the second level.
  ScopedLogCapture log;
  // The same level again (a scene loaded a second time), while the first still stands.
  NavMeshSurface* second = Enable(Level());
  ASSERT_TRUE(second->navMeshData());
  EXPECT_TRUE(log->Contains("NavMeshSurface.BuildNavMesh: 'Level' took its bake of " +
                            std::to_string(first->navMeshData()->polygonCount()) + " polygons from earlier in this run"))
      << log->Dump();
  EXPECT_NE(second->navMeshData(), first->navMeshData()) << "each surface owns its mesh";
  EXPECT_EQ(second->navMeshData()->ToBytes(), first->navMeshData()->ToBytes());
  // The surface enabled last provides the world's mesh.
  EXPECT_EQ(NavMesh::current(), second->navMeshData());
  // The first one going leaves the second's mesh in place; and a rebake of unchanged geometry
  // keeps the surface on a mesh.
  Object::DestroyImmediate(a);
  EXPECT_EQ(NavMesh::current(), second->navMeshData());
  ASSERT_TRUE(second->BuildNavMesh());
  // Asks the surface again instead of keeping the earlier pointer, since the rebake may have given
  // it another mesh.
  EXPECT_EQ(NavMesh::current(), second->navMeshData());
  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::SamplePosition({-5, 0, 0}, hit, 0.5f));
}

}  // namespace
}  // namespace engine
