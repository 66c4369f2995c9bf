// The render model without a GPU: materials shared and owned, built-in meshes, pictures and
// fonts, particle emission, culling-group notifications.
#include "engine/EngineTypes.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Runtime.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/CullingGroup.h"
#include "engine/render/Font.h"
#include "engine/render/Frustum.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/StbImage.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <filesystem>

#include <unistd.h>

namespace engine {
namespace {

// Gives each test a fresh Runtime with an empty scene to create objects in. The engine types are
// registered first because scene JSON and resource files name their types as strings. The 1280 x
// 720 screen is what the frustum test later measures screen points against. A derived fixture must
// run this SetUp before it creates any object.
class RenderModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterEngineTypes();
    Screen::SetSize(1280, 720);
    _rt = std::make_unique<Runtime>();
    _rt->CreateScene("Test");
  }
  // googletest builds a new fixture object for each test, so the runtime and its scene do not
  // outlive the test.
  std::unique_ptr<Runtime> _rt;
};

// ---- materials ---------------------------------------------------------------------------------

TEST_F(RenderModelTest, RenderersNamingOneMaterialAssetShareItUntilOneAsksForItsOwnCopy) {
  // A names its material with the single "material" key and B with a one-element "materials"
  // array, so both spellings have to end at the same asset.
  Json scene = Json::parse(R"({"objects": [
    {"name": "A", "components": [{"type": "MeshFilter", "primitive": "Cylinder"},
                                 {"type": "MeshRenderer", "material": "Materials/TableRed"}]},
    {"name": "B", "components": [{"type": "MeshFilter", "primitive": "Cube"},
                                 {"type": "MeshRenderer", "materials": ["Materials/TableRed"]}]}]})");
  ASSERT_TRUE(SceneLoader::LoadJsonInto(_rt->activeScene(), scene, "inline"));
  auto* a = GameObject::Find("A")->GetComponent<MeshRenderer>();
  auto* b = GameObject::Find("B")->GetComponent<MeshRenderer>();
  // The checks below compare pointers, not colours, so this load must return the very object the
  // scene loader gave to A and B.
  auto asset = Resources::Load<Material>("Materials/TableRed");
  ASSERT_TRUE(asset);
  EXPECT_EQ(a->sharedMaterial(), asset);
  EXPECT_EQ(b->sharedMaterial(), asset);
  EXPECT_EQ(a->sharedMesh(), Mesh::GetBuiltin(PrimitiveType::Cylinder).get());

  // A copy by value: asset points at the shared material, so reading its colour only after the
  // change could not show whether it had moved.
  Color original = asset->color;
  // From this call on, a->sharedMaterial() returns the own copy as well, which is why the sharing
  // checks on A stand above it.
  auto own = a->material();
  EXPECT_NE(own, asset) << "material() must give this renderer its own copy";
  EXPECT_EQ(own->name(), asset->name() + " (Instance)");
  own->color = Color::black();
  EXPECT_EQ(asset->color, original) << "changing the own copy must leave the shared asset alone";
  EXPECT_EQ(b->sharedMaterial()->color, original);
  EXPECT_EQ(a->material(), own) << "the own copy is made once and kept";
  EXPECT_EQ(a->sharedMaterial(), own);
}

TEST_F(RenderModelTest, ARendererWithoutMaterialGetsAWhiteOneOnRequest) {
  GameObject* go = GameObject::Create("Plain");
  auto* r = go->AddComponent<MeshRenderer>();
  // Must be asked before material(), which creates the missing material.
  EXPECT_EQ(r->sharedMaterial(), nullptr);
  ASSERT_TRUE(r->material());
  EXPECT_EQ(r->material()->color, Color::white());
}

// ---- meshes ------------------------------------------------------------------------------------

struct PrimitiveCase {
  const char* name;
  PrimitiveType type;
  // Expected extent of the mesh's bounds at scale 1, per axis. A flat primitive has 0 on its thin
  // axis, such as {10, 0, 10} for the plane.
  Vector3 size;
};
// googletest finds this by argument lookup and prints the case's name in failure messages instead
// of the struct's raw bytes.
void PrintTo(const PrimitiveCase& c, std::ostream* os) { *os << c.name; }

// Takes its case as a parameter and does not derive from RenderModelTest, so the built-in meshes
// must be available without a Runtime or a scene.
class BuiltinMeshTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(BuiltinMeshTest, IsWellFormedAndHasTheConventionalSize) {
  auto m = Mesh::GetBuiltin(GetParam().type);
  ASSERT_TRUE(m);
  // The mesh and each coarser stand-in: well formed, of the same size, each coarser than the last
  // and taking over at a smaller size on screen.
  const Mesh* finer = nullptr;
  float lastBelow = INFINITY;
  auto check = [&](const Mesh& mesh, const std::string& what) {
    SCOPED_TRACE(what);
    ASSERT_FALSE(mesh.triangles.empty());
    EXPECT_EQ(mesh.triangles.size() % 3, 0u);
    EXPECT_EQ(mesh.normals.size(), mesh.vertices.size());
    EXPECT_EQ(mesh.uv.size(), mesh.vertices.size());
    // An index equal to the vertex count is already one past the end, hence strictly less.
    for (uint32_t i : mesh.triangles) ASSERT_LT(i, mesh.vertices.size());
    for (auto& n : mesh.normals) ASSERT_NEAR(n.magnitude(), 1.0f, 1e-3f);
    // A stand-in's facets lie within the round outline, a little inside at most.
    Vector3 size = mesh.bounds().size();
    for (int k = 0; k < 3; ++k) {
      EXPECT_LE(size[k], GetParam().size[k] + 1e-3f) << "axis " << k;
      EXPECT_GE(size[k], GetParam().size[k] * (finer ? 0.85f : 1.0f) - 1e-3f) << "axis " << k;
    }
    if (finer) {
      EXPECT_LT(mesh.triangles.size(), finer->triangles.size());
    }
    // Set last, because a null value marks the first call: it selects the exact size limit and
    // skips the triangle comparison. The pointer stays valid since m owns the whole chain.
    finer = &mesh;
  };
  check(*m, GetParam().name);
  for (const Mesh::Lod& lod : m->lods) {
    ASSERT_TRUE(lod.mesh);
    check(*lod.mesh, lod.mesh->name());
    EXPECT_TRUE(lod.mesh->lods.empty());
    // Thresholds have to fall along the list, so that the last entry is the one for the smallest
    // sizes, as the ForPixels(0) check expects.
    EXPECT_LT(lod.belowPixels, lastBelow);
    EXPECT_GT(lod.belowPixels, 2.0f) << "a stand-in takes over only where its facets cannot show";
    lastBelow = lod.belowPixels;
  }
  EXPECT_EQ(m->ForPixels(1e6f), m.get());
  EXPECT_EQ(m->ForPixels(0.0f), m->lods.empty() ? m.get() : m->lods.back().mesh.get());
  EXPECT_EQ(Mesh::GetBuiltin(GetParam().type), m) << "built-in meshes are shared";
}

// The last argument turns the case name into the test's suffix, as in
// IsWellFormedAndHasTheConventionalSize/Cube. These names must be unique and may hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Primitives, BuiltinMeshTest,
                         ::testing::Values(PrimitiveCase{"Cube", PrimitiveType::Cube, {1, 1, 1}},
                                           PrimitiveCase{"Sphere", PrimitiveType::Sphere, {1, 1, 1}},
                                           PrimitiveCase{"Cylinder", PrimitiveType::Cylinder, {1, 2, 1}},
                                           PrimitiveCase{"Capsule", PrimitiveType::Capsule, {1, 2, 1}},
                                           PrimitiveCase{"Plane", PrimitiveType::Plane, {10, 0, 10}},
                                           PrimitiveCase{"Quad", PrimitiveType::Quad, {1, 1, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderModelTest, RendererBoundsFollowTheObjectsPlacementAndScale) {
  GameObject* go = GameObject::Create("Box");
  go->transform()->set_position({3, 1, -2});
  go->transform()->set_localScale({2, 4, 6});
  go->AddComponent<MeshFilter>()->SetPrimitive(PrimitiveType::Cube);
  auto* r = go->AddComponent<MeshRenderer>();
  // The box is in world space: the unit cube stretched by {2, 4, 6} around the object's position,
  // which gives a height of 4.
  Bounds b = r->bounds();
  EXPECT_NEAR(b.center.x, 3, 1e-4f);
  EXPECT_NEAR(b.size().y, 4, 1e-4f);
  go->transform()->set_eulerAngles({0, 90, 0});
  // Asked for again because b is a copy from before the turn. The extents 2 and 6 on x and z must
  // now have changed places.
  b = r->bounds();
  EXPECT_NEAR(b.size().x, 6, 1e-3f) << "a quarter turn swaps the box's x and z";
  EXPECT_NEAR(b.size().z, 2, 1e-3f);
}

// ---- pictures and fonts ------------------------------------------------------------------------

TEST(TextureTest, DecodedPngKeepsTheBottomRowFirstAndBadBytesGiveNothing) {
  // 2x2 picture, file order top row first: red, green / blue, white.
  const uint8_t px[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  std::string png = stb::EncodePng(2, 2, px);
  auto t = Texture::Decode(png);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->width(), 2);
  // y counts upwards, so the file's second row (blue, white) is read at y 0 and its first row
  // (red, green) at y 1.
  EXPECT_EQ(t->GetPixel(0, 0), Color::blue()) << "row 0 is the bottom row";
  EXPECT_EQ(t->GetPixel(0, 1), Color::red());
  EXPECT_EQ(t->GetPixel(1, 1), Color::green());
  EXPECT_EQ(Texture::Decode("not a picture"), nullptr);
  EXPECT_EQ(Texture::Decode(""), nullptr);

  // A PNG whose header claims 16000 x 16000 pixels (a gigabyte of RGBA) is refused by its size
  // before a pixel is decoded.
  std::string huge = stb::EncodePng(1, 1, px);
  // Overwrites four bytes with the most significant first, as PNG stores its numbers: 16000 is
  // 0x3E80 and becomes 00 00 3E 80.
  const auto bigEndian = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) huge[at + static_cast<size_t>(i)] = static_cast<char>(v >> (24 - 8 * i));
  };
  // The signature takes 8 bytes and the chunk's length and type 4 each, which puts the width at
  // byte 16 and the height at 20. The header's checksum is not renewed, so the expected message
  // must come from the size and not from a checksum test.
  bigEndian(16, 16000);  // IHDR width, then height
  bigEndian(20, 16000);
  ScopedLogCapture log;
  EXPECT_EQ(Texture::Decode(huge), nullptr);
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Texture.Decode: 16000 x 16000 pixels, more than the 4096 x 4096 allowed"))
      << log->Dump();
}

TEST_F(RenderModelTest, TheShippedFontBakesAndMeasuresText) {
  auto font = Resources::Load<Font>("Fonts/DejaVuSans");
  ASSERT_TRUE(font);
  ASSERT_TRUE(font->baked());
  const auto& a = font->GetGlyph('A');
  EXPECT_GT(a.advance, 10.0f);
  EXPECT_GT(a.size.y, 10.0f);
  EXPECT_GT(font->ascent(), 0.0f);
  // Both are measured from the baseline with up as positive, so the part of a letter below the
  // line gives a negative descent.
  EXPECT_LT(font->descent(), 0.0f);
  // Glyph advances are kept at the baked pixelSize and scaled to the size asked for. With an
  // advance of 30 baked at 48 pixels, for example, "AA" at size 24 would measure 2 * 30 * 24 / 48
  // = 30.
  EXPECT_NEAR(font->MeasureLine("AA", 24.0f), 2 * a.advance * 24.0f / font->pixelSize, 1e-3f);
  EXPECT_EQ(font->GetGlyph(0x4E2D).advance, font->GetGlyph('?').advance) << "unknown glyphs fall back to '?'";
}

TEST_F(RenderModelTest, ADamagedFontIsRefusedBeforeStbReadsItAndDrawsNoText) {
  auto good = FileSystem::ReadFile(Resources::FilePath("Fonts/DejaVuSans.ttf"));
  ASSERT_TRUE(good && good->size() > 4096);
  std::string hugeDirectory = good->substr(0, 64);
  // Bytes 4 and 5 hold the table count. At 16 bytes a record, 65535 tables would need over a
  // million bytes, far past the 64 kept here.
  hugeDirectory[4] = '\xff';  // 65 thousand tables claimed in 64 bytes
  hugeDirectory[5] = '\xff';
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The collection case passes its length of 16 because the literal contains zero bytes, and a
  // string built from the bare pointer would end at the first of them.
  const Case cases[] = {
      {"zeros", std::string(4096, '\0')},
      {"empty", ""},
      {"cut to its header", good->substr(0, 12)},
      {"cut in half", good->substr(0, good->size() / 2)},
      {"cut by one byte", good->substr(0, good->size() - 1)},
      {"table directory beyond the end", hugeDirectory},
      {"a font collection of nothing", std::string("ttcf\0\1\0\0\0\0\0\1\x7f\xff\xff\xff", 16)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new font for each case, so that no state from the previous one can hide a wrong result.
    Font font;
    EXPECT_FALSE(Font::CheckTrueType(c.bytes).empty());
    EXPECT_FALSE(font.Bake(c.bytes));
    EXPECT_FALSE(font.baked());
    EXPECT_EQ(font.GetGlyph('A').advance, 0.0f) << "an unbaked font measures nothing";
  }
  // The counterpart to the loop: a check that refused every font would pass all the cases above.
  EXPECT_EQ(Font::CheckTrueType(*good), "") << "the shipped font passes";

  // Through the resources: the error names the file, and the font stays unbaked.
  auto dir = std::filesystem::temp_directory_path() / ("snackora-font-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "Fonts");
  ASSERT_TRUE(FileSystem::WriteFileAtomic(dir / "Fonts" / "Zeros.ttf", std::string(4096, '\0')));
  // This file is what "Fonts/Zeros" names. It gives the type to create and points to the font data
  // by a path relative to the resources folder.
  ASSERT_TRUE(FileSystem::WriteFileAtomic(dir / "Fonts" / "Zeros.json",
                                          R"({"$type": "Engine.Font", "file": "Fonts/Zeros.ttf"})"));
  const std::string saved = Application::resourcesPath();
  Application::SetResourcesPath(dir.string());
  ScopedLogCapture log;
  auto font = Resources::Load<Font>("Fonts/Zeros");
  // The resources path is shared by the whole process. It is put back before the first ASSERT
  // after the load, since a failing ASSERT returns at once and would leave later tests looking in
  // a folder that is gone.
  Application::SetResourcesPath(saved);
  std::filesystem::remove_all(dir);
  // Damaged font data still yields a Font object, not null; it is merely unbaked.
  ASSERT_TRUE(font);
  EXPECT_FALSE(font->baked());
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Font: 'Fonts/Zeros.ttf' is not a usable font: not a TrueType or OpenType "
                                             "font; text in 'Fonts/Zeros' is not drawn"))
      << log->Dump();
}

// A tiny font (tests/fuzz/make_seeds.py: glyphs 'A' to 'D', simple, with curves and composite,
// and a kerning pair), damaged where stb_truetype would read, write or recurse out of bounds.
TEST(FontTest, DamagedOutlinesMapsAndMetricsAreRefusedBeforeStbWalksThem) {
  auto tiny = FileSystem::ReadFile(std::string(SNACKORA_TEST_FIXTURES) + "/fonts/Tiny.ttf");
  ASSERT_TRUE(tiny);
  // Reads a big-endian 16-bit number. The casts to uint8_t matter because char may be signed, and
  // a byte such as 0xFF would then widen to -1 and spoil the upper bits.
  auto u16 = [](const std::string& b, size_t at) {
    return static_cast<uint32_t>((static_cast<uint8_t>(b[at]) << 8) | static_cast<uint8_t>(b[at + 1]));
  };
  auto u32 = [&](const std::string& b, size_t at) { return (u16(b, at) << 16) | u16(b, at + 2); };
  auto put16 = [](std::string& b, size_t at, uint32_t v) {
    b[at] = static_cast<char>(v >> 8);
    b[at + 1] = static_cast<char>(v & 0xff);
  };
  // Finds a table's offset. The directory starts at byte 12 with 16 bytes a record: the tag first,
  // the offset 8 bytes in. A missing tag records a failure and returns 0.
  auto table = [&](const char* tag) -> size_t {
    for (size_t i = 0; i < u16(*tiny, 4); ++i)
      if (tiny->compare(12 + 16 * i, 4, tag) == 0) return u32(*tiny, 12 + 16 * i + 8);
    ADD_FAILURE() << "no table " << tag;
    return 0;
  };
  const size_t glyf = table("glyf"), loca = table("loca"), cmap = table("cmap"), hhea = table("hhea"), kern = table("kern");
  // Reads loca as 32-bit entries, so the fixture must use the long format. The offset comes from
  // the undamaged font, not from the copy being changed.
  auto glyph = [&](size_t g) { return glyf + u32(*tiny, loca + 4 * g); };
  // The map follows a 4-byte header and one 8-byte encoding record, hence 12; a second record in
  // the fixture would shift it. The field at map + 6 stores twice the segment count.
  const size_t map = cmap + 12, segments = u16(*tiny, map + 6) / 2;
  // The deltas come after 14 bytes of header, the end codes, 2 bytes of padding and the start
  // codes. With two segments that is 14 + 4 + 2 + 4 = 24 bytes into the map.
  const size_t deltas = map + 14 + 2 * segments + 2 + 2 * segments;

  Font good;
  ASSERT_TRUE(good.Bake(*tiny)) << Font::CheckTrueType(*tiny);
  EXPECT_GT(good.GetGlyph('D').advance, 0.0f);
  EXPECT_LT(good.Kerning('A', 'D'), 0.0f) << "the pair of the kern table";

  struct Case {
    const char* reason;
    std::function<void(std::string&)> damage;
  };
  // Each case changes one field. A glyph starts with its contour count, then its box from byte 2;
  // its own data begins at byte 10. For a composite glyph, byte 12 is the component's glyph number
  // and byte 14 its x shift; for a simple one, bytes 10 and 12 are the last points of contours one
  // and two. A delta of 0 leaves the character code itself as the glyph number, and 0xff38 is -200
  // as a signed ascent.
  const Case cases[] = {
      {"glyph 3 contains itself through its components", [&](std::string& b) { put16(b, glyph(3) + 12, 3); }},
      {"glyph 4's components are moved beyond the coordinate range", [&](std::string& b) { put16(b, glyph(4) + 14, 32767); }},
      {"glyph 1's box is inverted", [&](std::string& b) { put16(b, glyph(1) + 2, 30000); }},
      {"glyph 1 is cut short", [&](std::string& b) { put16(b, glyph(1), 100); }},
      {"glyph 2's contours overlap", [&](std::string& b) { put16(b, glyph(2) + 12, u16(b, glyph(2) + 10)); }},
      {"glyph 2 ends before it starts",
       [&](std::string& b) {
         // The entry at loca + 12 is where glyph 3 starts and so where glyph 2 ends. Moving glyph
         // 2's start 4 bytes beyond it gives the glyph a negative length. The 32-bit value is
         // written as two halves.
         const uint32_t after = u32(b, loca + 12) + 4;
         put16(b, loca + 8, after >> 16);
         put16(b, loca + 10, after & 0xffff);
       }},
      {"the character map's search fields do not match its segments", [&](std::string& b) { put16(b, map + 8, 2); }},
      {"the character map names a glyph the font does not have", [&](std::string& b) { put16(b, deltas, 0); }},
      {"the horizontal metrics are empty", [&](std::string& b) { put16(b, hhea + 34, 0); }},
      {"the font's ascent is not above its descent", [&](std::string& b) { put16(b, hhea + 4, 0xff38); }},
      {"the kerning pairs are cut short", [&](std::string& b) { put16(b, kern + 10, 1000); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    // Damage is done to a copy and only overwrites bytes, so the offsets worked out from the
    // original hold for every case.
    std::string bytes = *tiny;
    c.damage(bytes);
    // The exact reason is compared, so each kind of damage has to be caught by its own check and
    // not by another that happens to fail first.
    EXPECT_EQ(Font::CheckTrueType(bytes), c.reason);
    Font font;
    EXPECT_FALSE(font.Bake(bytes));
  }
}

TEST(FontTest, Utf8DecodingTakesWholeSequencesAndReplacesBrokenOnes) {
  struct Case {
    const char* text;
    std::vector<uint32_t> codepoints;
  };
  // C3 A9 joins the low bits of both bytes: 0x03 * 64 + 0x29 = 0xE9. A broken lead byte uses up
  // only itself, so the '(' or 'a' after it is still read. The last literal is split because 'a'
  // is a hex digit and would otherwise join the \xFF escape.
  const Case cases[] = {
      {"Ab", {'A', 'b'}},
      {"\xC3\xA9t\xC3\xA9", {0xE9, 't', 0xE9}},
      {"\xE2\x82\xAC", {0x20AC}},
      {"\xC3", {0xFFFD}},             // cut short at the end
      {"\xC3(", {0xFFFD, '('}},       // continuation byte missing
      {"\xFF" "a", {0xFFFD, 'a'}},
  };
  for (const Case& c : cases) {
    std::string s = c.text;
    std::vector<uint32_t> got;
    // NextCodepoint moves i itself. It must advance on broken bytes too, or this loop would never
    // end.
    for (size_t i = 0; i < s.size();) got.push_back(Font::NextCodepoint(s, i));
    EXPECT_EQ(got, c.codepoints) << "text: " << c.text;
  }
}

TEST_F(RenderModelTest, PicturesLoadAsTexturesAndSpritesWithTheirSidecarSettings) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("snackora-render-" + std::to_string(::getpid()));
  fs::create_directories(dir / "Sprites");
  const uint8_t px[4 * 4 * 4] = {};  // 4x4, transparent black
  std::string png = stb::EncodePng(4, 4, px);
  ASSERT_TRUE(FileSystem::WriteFileAtomic(dir / "Sprites/panel.png", png));
  ASSERT_TRUE(FileSystem::WriteFileAtomic(dir / "Sprites/plain.png", png));
  // The settings file sits beside the picture under the same base name. The negative scale is
  // there to be refused while the border from the same file is kept.
  ASSERT_TRUE(FileSystem::WriteFileAtomic(dir / "Sprites/panel.sprite.json", R"({"border": [1, 1, 2, 2], "pixelsPerUnit": -5})"));
  ASSERT_TRUE(FileSystem::WriteFileAtomic(dir / "Sprites/broken.png", std::string("not a png")));
  std::string saved = Application::resourcesPath();
  Application::SetResourcesPath(dir.string());
  // Clears the cache after the switch of folder, so the loads below read these files and not
  // something already loaded under the same name.
  Resources::UnloadAll();

  auto tex = Resources::Load<Texture>("Sprites/plain");
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->width(), 4);
  EXPECT_EQ(tex->resourcePath(), "Sprites/plain");
  auto plain = Resources::Load<Sprite>("Sprites/plain");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->texture, tex) << "a sprite shares the texture loaded from the same picture";
  EXPECT_EQ(plain->uvRect(), Vector4(0, 0, 1, 1));
  auto panel = Resources::Load<Sprite>("Sprites/panel");
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->border, Vector4(1, 1, 2, 2));
  EXPECT_EQ(panel->pixelsPerUnit, 100.0f) << "a non-positive scale falls back to the default";
  {
    ScopedLogCapture logs;
    // The file exists but its bytes are no picture, whereas "Sprites/missing" has no file at all.
    // Both must give null.
    EXPECT_EQ(Resources::Load<Texture>("Sprites/broken"), nullptr);
    EXPECT_EQ(Resources::Load<Sprite>("Sprites/missing"), nullptr);
  }

  // Also drops what was cached from the temporary folder, so no later test is handed these
  // pictures.
  Resources::UnloadAll();
  Application::SetResourcesPath(saved);
  fs::remove_all(dir);
}

// ---- particles ---------------------------------------------------------------------------------

TEST_F(RenderModelTest, ABurstAppearsOnPlayAndFadesAfterItsLifetime) {
  GameObject* go = GameObject::Create("Fx");
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->burstCount = 10;
  ps->startLifetime = 0.5f;
  ps->duration = 0.2f;
  EXPECT_EQ(ps->particleCount(), 0) << "not playing on awake by default";
  ps->Play();
  // No frame has run yet, so Play itself must emit the burst.
  EXPECT_EQ(ps->particleCount(), 10);
  EXPECT_TRUE(ps->isPlaying());
  // Emission ends at 0.2 s, and a particle born at the very end lives about 0.5 s more. One second
  // leaves 0.3 s to spare for the random spread of lifetimes.
  _rt->RunSeconds(1.0);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying()) << "a finished non-looping system stops by itself";
}

TEST_F(RenderModelTest, StopEndsEmissionButLetsParticlesLiveAndClearRemovesThem) {
  GameObject* go = GameObject::Create("Fx");
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->burstCount = 0;
  ps->rateOverTime = 60.0f;
  ps->loop = true;
  // Longer than the 1.5 s this test simulates, so no particle dies and the count can change only
  // through emission.
  ps->startLifetime = 10.0f;
  ps->Play();
  _rt->RunSeconds(1.0);
  int afterOneSecond = ps->particleCount();
  // 60 a second for one second, give or take the particles that fall on the first or last frame.
  EXPECT_NEAR(afterOneSecond, 60, 2);
  ps->Stop();
  _rt->RunSeconds(0.5);
  EXPECT_EQ(ps->particleCount(), afterOneSecond) << "stopped: no new particles, the live ones stay";
  // isPlaying stays true while particles are alive; isEmitting is what tells that Stop took
  // effect.
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_FALSE(ps->isEmitting());
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(RenderModelTest, PlayStopAndClearReachTheEmittersBelowUnlessAskedNotTo) {
  // One effect of three emitters: flames on the root, smoke below, embers on an inactive child.
  GameObject* root = GameObject::Create("Fire");
  GameObject* smokeGo = GameObject::Create("Smoke");
  GameObject* embersGo = GameObject::Create("Embers");
  smokeGo->transform()->SetParent(root->transform(), false);
  embersGo->transform()->SetParent(smokeGo->transform(), false);
  embersGo->SetActive(false);
  // The order is root, smoke, embers, and the indices 0, 1 and 2 below rely on it.
  std::vector<ParticleSystem*> all = {root->AddComponent<ParticleSystem>(), smokeGo->AddComponent<ParticleSystem>(),
                                      embersGo->AddComponent<ParticleSystem>()};
  for (auto* ps : all) {
    ps->burstCount = 3;
    ps->loop = true;
    ps->startLifetime = 10.0f;
  }
  // Reaches two levels down and includes the inactive embers. The counts are read without a tick,
  // so each emitter must burst at once.
  all[0]->Play();
  for (auto* ps : all) {
    EXPECT_TRUE(ps->isEmitting()) << ps->gameObject()->name();
    EXPECT_EQ(ps->particleCount(), 3) << ps->gameObject()->name();
  }
  all[0]->Stop();
  for (auto* ps : all) EXPECT_FALSE(ps->isEmitting()) << ps->gameObject()->name();
  all[0]->Clear();
  for (auto* ps : all) EXPECT_EQ(ps->particleCount(), 0) << ps->gameObject()->name();

  // Stop and Clear have left all three idle, so whatever emits now was started by this call.
  all[0]->Play(false);
  EXPECT_TRUE(all[0]->isEmitting());
  EXPECT_FALSE(all[1]->isEmitting()) << "withChildren false plays the root alone";
  // Starts the embers along with the smoke, so that the next line has a running child to leave
  // alone.
  all[1]->Play();
  all[1]->Stop(false);
  EXPECT_TRUE(all[2]->isEmitting()) << "withChildren false stops the one system alone";
  EXPECT_TRUE(all[0]->isEmitting()) << "a child never reaches up to its parent";
}

TEST_F(RenderModelTest, ParticlesGrowOrShrinkTowardsTheirEndSize) {
  struct Case {
    float endSizeScale;
    float atHalfLife;  // expected size at half life, as a multiple of the start size
  };
  // Size runs in a straight line from 1 to the end scale, so at half life it is 1 + (end - 1) / 2:
  // an end of 3 gives 2, and 0 gives 0.5. An end of -2 is treated as 0; taken as it stands it
  // would give -0.5.
  for (Case c : {Case{1.0f, 1.0f}, Case{3.0f, 2.0f}, Case{0.0f, 0.5f}, Case{-2.0f, 0.5f}}) {
    SCOPED_TRACE(c.endSizeScale);
    GameObject* go = GameObject::Create("Fx");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->burstCount = 1;
    ps->startLifetime = 100.0f;  // long enough that the lifetime's random spread stays well inside
    ps->endSizeScale = c.endSizeScale;
    ps->Play();
    ASSERT_EQ(ps->particleCount(), 1);
    const auto& p = ps->particles().front();
    // p refers to the live particle, whose size changes in Simulate, so the starting size is
    // copied first.
    float start = p.size;
    EXPECT_FLOAT_EQ(p.startSize, start);
    // Uses the particle's own lifetime, because the random spread makes it differ from
    // startLifetime.
    ps->Simulate(p.lifetime * 0.5f);
    EXPECT_NEAR(ps->particles().front().size, start * c.atHalfLife, start * 1e-3f);
    GameObject::Destroy(go);
  }
}

TEST_F(RenderModelTest, MaxParticlesCapsEmission) {
  GameObject* go = GameObject::Create("Fx");
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->maxParticles = 5;
  ps->burstCount = 50;
  // The burst of 50 is cut to the limit, not dropped as a whole.
  ps->Play();
  EXPECT_EQ(ps->particleCount(), 5);
}

// ---- culling -----------------------------------------------------------------------------------

class CullingGroupTest : public RenderModelTest {
 protected:
  void SetUp() override {
    // Must come first: it makes the runtime and scene in which the camera is created. No test
    // passes this camera to its group, so the tag is what marks it as the one to use.
    RenderModelTest::SetUp();
    GameObject* go = GameObject::Create("Cam");
    go->set_tag("MainCamera");
    _cam = go->AddComponent<Camera>();  // at the origin looking along +Z
  }
  Camera* _cam = nullptr;
};

TEST_F(CullingGroupTest, ReportsSpheresEnteringAndLeavingTheView) {
  std::vector<BoundingSphere> spheres = {{{0, 0, 10}, 1}, {{0, 0, -10}, 1}, {{0, 0, 2000}, 1}};
  std::vector<CullingGroupEvent> events;
  CullingGroup group;
  // The group is given the address of the list, so it sees the moves made further down without
  // another call. The list is declared before the group and therefore outlives it.
  group.SetBoundingSpheres(&spheres);
  group.onStateChanged = [&](const CullingGroupEvent& e) { events.push_back(e); };
  // Spheres count as hidden until the first check, so one that starts out of view causes no event.
  _rt->Tick();
  ASSERT_EQ(events.size(), 1u) << "only the sphere in front is visible at the first check";
  EXPECT_EQ(events[0].index, 0);
  EXPECT_TRUE(events[0].hasBecomeVisible());
  EXPECT_TRUE(group.IsVisible(0));
  EXPECT_FALSE(group.IsVisible(1));
  EXPECT_FALSE(group.IsVisible(2)) << "beyond the far plane";

  events.clear();
  _rt->Tick();
  EXPECT_TRUE(events.empty()) << "no change, no notification";

  spheres[0].position = {0, 0, -10};
  spheres[1].position = {0, 0, 10};
  // Spheres 0 and 1 have traded places and sphere 2 is still out of range, so two events are due,
  // in index order.
  _rt->Tick();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_TRUE(events[0].hasBecomeInvisible());
  EXPECT_EQ(events[1].index, 1);
  EXPECT_TRUE(events[1].hasBecomeVisible());
}

TEST_F(CullingGroupTest, SphereCountLimitsTheCheckAndASphereTouchingTheEdgeIsVisible) {
  std::vector<BoundingSphere> spheres = {{{0, 0, -10}, 1}, {{0, 0, 10}, 1}};
  CullingGroup group;
  group.SetBoundingSpheres(&spheres);
  // Sphere 1 lies in plain view, so only the count can keep it from being reported visible.
  group.SetBoundingSphereCount(1);
  group.Evaluate();
  EXPECT_FALSE(group.IsVisible(1)) << "beyond the count";
  // Just behind the near plane but overlapping it with its radius.
  spheres[0].position = {0, 0, _cam->nearClipPlane - 0.5f};
  // The centre is 0.5 short of the near plane and the radius is 1, so the sphere reaches 0.5 into
  // the view.
  group.Evaluate();
  EXPECT_TRUE(group.IsVisible(0));
}

TEST_F(CullingGroupTest, DisposingInsideTheCallbackStopsFurtherNotifications) {
  std::vector<BoundingSphere> spheres = {{{0, 0, 10}, 1}, {{1, 0, 10}, 1}};
  int calls = 0;
  CullingGroup group;
  group.SetBoundingSpheres(&spheres);
  // Both spheres become visible in the same check, so two calls would be due. Disposing in the
  // first must end the round under way, and the second Tick shows that the group stays silent.
  group.onStateChanged = [&](const CullingGroupEvent&) {
    ++calls;
    group.Dispose();
  };
  _rt->Tick();
  _rt->Tick();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(group.disposed());
}

TEST_F(CullingGroupTest, FrustumMatchesWorldToScreenPoint) {
  _cam->transform()->set_position({5, 10, -3});
  _cam->transform()->set_eulerAngles({40, 20, 0});
  // Built only after the camera has been placed and turned, so that it describes the same view as
  // the screen points below.
  Frustum f = Frustum::FromCamera(*_cam);
  const Vector3 points[] = {{5, 0, 10}, {-30, 0, 0}, {5, 30, 5}, {5, 0, 400}, {60, 0, 20}};
  for (const Vector3& p : points) {
    Vector3 s = _cam->WorldToScreenPoint(p);
    // s.z is the depth in front of the camera and must lie between the clip planes; x and y must
    // fall on the screen.
    bool onScreen = s.z > _cam->nearClipPlane && s.z < _cam->farClipPlane && s.x >= 0 && s.x <= Screen::width() &&
                    s.y >= 0 && s.y <= Screen::height();
    // A radius of 0 turns the sphere test into a point test. The frustum and the projection reach
    // the answer by separate routes, so a mistake in either shows up as a disagreement.
    EXPECT_EQ(f.ContainsSphere(p, 0.0f), onScreen) << p.ToString();
  }
}

}  // namespace
}  // namespace engine
