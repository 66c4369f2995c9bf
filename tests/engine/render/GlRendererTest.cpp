// Renders small frames off-screen (EGL surfaceless, Mesa llvmpipe) and checks key pixels.
// Skipped when no GL context can be made on this machine.
#include "engine/EngineTypes.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/gl/GlContext.h"
#include "engine/platform/gl/GlRenderer.h"
#include "engine/platform/Screenshot.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

class GlRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    _ctx = gl::GlContext::CreateOffscreen(&error);
    if (!_ctx) GTEST_SKIP() << "no OpenGL context: " << error;
    _renderer = std::make_unique<gl::GlRenderer>();
    ASSERT_TRUE(_renderer->Init(&error)) << error;
    _rt = std::make_unique<Runtime>();
    _rt->CreateScene("Test");
    RenderSettings::ambientLight = Color(0.2f, 0.2f, 0.2f, 1);
  }
  void TearDown() override {
    _rt.reset();
    _renderer.reset();
    _ctx.reset();
    // Scene-wide settings are process-wide: each test leaves them as it found them.
    RenderSettings::ambientLight = _saved.ambient;
    RenderSettings::fog = _saved.fog;
    RenderSettings::fogColor = _saved.fogColor;
    RenderSettings::fogStart = _saved.fogStart;
    RenderSettings::fogEnd = _saved.fogEnd;
  }
  struct Saved {
    Color ambient = RenderSettings::ambientLight;
    bool fog = RenderSettings::fog;
    Color fogColor = RenderSettings::fogColor;
    float fogStart = RenderSettings::fogStart, fogEnd = RenderSettings::fogEnd;
  } _saved;

  Camera* MakeCamera(Vector3 pos, Vector3 euler, Color background) {
    GameObject* go = GameObject::Create("Camera");
    go->set_tag("MainCamera");
    go->transform()->set_position(pos);
    go->transform()->set_eulerAngles(euler);
    auto* cam = go->AddComponent<Camera>();
    cam->backgroundColor = background;
    return cam;
  }
  MeshRenderer* MakeCube(Vector3 pos, Vector3 scale, Color color) {
    GameObject* go = GameObject::Create("Cube");
    go->transform()->set_position(pos);
    go->transform()->set_localScale(scale);
    go->AddComponent<MeshFilter>()->SetPrimitive(PrimitiveType::Cube);
    auto* r = go->AddComponent<MeshRenderer>();
    r->material()->color = color;
    return r;
  }
  Light* MakeSun(Vector3 euler, float intensity) {
    GameObject* go = GameObject::Create("Sun");
    go->transform()->set_eulerAngles(euler);
    auto* l = go->AddComponent<Light>();
    l->intensity = intensity;
    l->shadowStrength = 1.0f;
    return l;
  }
  /// Renders at w x h and returns RGBA bytes, top row first.
  std::vector<uint8_t> Render(int w, int h) {
    gl::GlRenderTarget target(w, h, 0);
    EXPECT_TRUE(target.ok());
    _renderer->RenderFrame(w, h, target.fbo());
    return target.ReadRgbaTopDown();
  }
  static Color Pixel(const std::vector<uint8_t>& px, int w, int x, int yFromTop) {
    const uint8_t* p = &px[(static_cast<size_t>(yFromTop) * w + x) * 4];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
  }

  std::unique_ptr<gl::GlContext> _ctx;
  std::unique_ptr<gl::GlRenderer> _renderer;
  std::unique_ptr<Runtime> _rt;
};

#define EXPECT_COLOR_NEAR(c, R, G, B, tol)                                                         \
  do {                                                                                           \
    Color c_ = (c);                                                                              \
    EXPECT_NEAR(c_.r, R, tol) << "red";                                                          \
    EXPECT_NEAR(c_.g, G, tol) << "green";                                                        \
    EXPECT_NEAR(c_.b, B, tol) << "blue";                                                         \
  } while (0)

TEST_F(GlRendererTest, ClearsToTheCameraBackgroundAndDrawsALitCubeInTheCentre) {
  MakeCamera({0, 10, 0}, {90, 0, 0}, Color(0.0f, 0.0f, 1.0f));
  MakeSun({90, 0, 0}, 1.0f);  // straight down: the top face gets the full light
  MakeCube({0, 0, 0}, {2, 2, 2}, Color(1.0f, 0.5f, 0.0f));
  auto px = Render(64, 64);
  EXPECT_COLOR_NEAR(Pixel(px, 64, 2, 2), 0.0f, 0.0f, 1.0f, 0.02f);
  // ambient 0.2 (top face: x1.0) + sun 1.0 -> 1.2 x albedo, clamped
  EXPECT_COLOR_NEAR(Pixel(px, 64, 32, 32), 1.0f, 0.6f, 0.0f, 0.03f);
}

TEST_F(GlRendererTest, FacesTurnedFromTheLightGetOnlyAmbient) {
  MakeCamera({0, 10, 0}, {90, 0, 0}, Color(0, 0, 0));
  MakeSun({-90, 0, 0}, 1.0f);  // pointing up: the top face is unlit
  MakeCube({0, 0, 0}, {2, 2, 2}, Color(1, 1, 1));
  auto px = Render(32, 32);
  EXPECT_COLOR_NEAR(Pixel(px, 32, 16, 16), 0.2f, 0.2f, 0.2f, 0.03f);
}

TEST_F(GlRendererTest, ShadowOfACubeDarkensTheGroundBelowIt) {
  MakeCamera({0, 20, 0}, {90, 0, 0}, Color(0, 0, 0));
  MakeSun({90, 0, 0}, 1.0f);
  auto* ground = MakeCube({0, -0.5f, 0}, {20, 1, 20}, Color(1, 1, 1));
  ground->castShadows = false;
  auto* blocker = MakeCube({0, 3, 0}, {2, 0.2f, 2}, Color(1, 0, 0));
  (void)blocker;
  auto px = Render(64, 64);
  // Far from the blocker the ground is fully lit; the centre is the red blocker; just beside
  // the blocker's edge the ground is lit again. Move the blocker aside to see its shadow.
  EXPECT_GT(Pixel(px, 64, 10, 10).r, 0.95f);
  blocker->transform()->set_position({0, 3, 0});
  blocker->gameObject()->SetActive(false);
  auto* high = MakeCube({0, 6, 0}, {2, 0.2f, 2}, Color(1, 0, 0));
  high->gameObject()->transform()->set_position({0, 6, 0});
  // A sun tilted 45 degrees around X throws the shadow towards +Z (up on this screen).
  _rt->activeScene();
  for (Light* l : Light::enabledLights()) l->transform()->set_eulerAngles({45, 0, 0});
  px = Render(64, 64);
  if (getenv("DUMP")) WritePng("/tmp/shadow.png", 64, 64, px);
  Color shadowed = Pixel(px, 64, 32, 32 - 19);  // 6 m towards +Z at 20 m height, fov 60: about 19 px
  Color lit = Pixel(px, 64, 32, 32 + 19);
  EXPECT_LT(shadowed.g, lit.g - 0.3f) << "the ground under the shadow should be darker";
}

TEST_F(GlRendererTest, PointAndSpotLightsLightTheGroundWithinTheirReach) {
  MakeCamera({0, 20, 0}, {90, 0, 0}, Color(0, 0, 0));  // no sun: ambient 0.2 only
  MakeCube({0, -0.5f, 0}, {20, 1, 20}, Color(1, 1, 1));
  auto light = [&](LightType type, Vector3 pos, Color color) {
    GameObject* go = GameObject::Create("Lamp");
    go->transform()->set_position(pos);
    go->transform()->set_eulerAngles({90, 0, 0});  // spot: pointing down
    auto* l = go->AddComponent<Light>();
    l->type = type;
    l->color = color;
    l->range = 4.0f;
    l->spotAngle = 40.0f;
    return l;
  };
  light(LightType::Point, {-4, 1, 0}, Color(1, 0, 0));
  light(LightType::Spot, {4, 1, 0}, Color(0, 1, 0));
  auto px = Render(64, 64);
  // 20 m up with a 60 degree view: about 2.8 px per metre; +X is to the right.
  const Color underPoint = Pixel(px, 64, 32 - 11, 32), underSpot = Pixel(px, 64, 32 + 11, 32);
  const Color between = Pixel(px, 64, 32, 32), spotEdge = Pixel(px, 64, 32 + 11, 32 - 6);
  EXPECT_GT(underPoint.r, 0.6f);
  EXPECT_NEAR(underPoint.g, 0.2f, 0.04f);
  EXPECT_GT(underSpot.g, 0.6f);
  EXPECT_NEAR(underSpot.r, 0.2f, 0.04f);
  EXPECT_COLOR_NEAR(between, 0.2f, 0.2f, 0.2f, 0.04f);  // beyond both ranges: ambient only
  EXPECT_LT(spotEdge.g, 0.3f) << "outside the spot's cone (2 m off its axis, 1 m below it)";
}

// The lit program is built per set of features a view uses (shadows, fog, local lights): turning
// each on and off between frames must switch what is drawn, with nothing left over from the last.
TEST_F(GlRendererTest, FogAndLocalLightsComeAndGoBetweenFrames) {
  MakeCamera({0, 20, 0}, {90, 0, 0}, Color(0, 0, 0));  // no sun: ambient 0.2 only
  MakeCube({0, -0.5f, 0}, {20, 1, 20}, Color(1, 1, 1));
  const Color ambientOnly(0.2f, 0.2f, 0.2f);
  auto centre = [&] { return Pixel(Render(32, 32), 32, 16, 16); };
  EXPECT_COLOR_NEAR(centre(), ambientOnly.r, ambientOnly.g, ambientOnly.b, 0.04f);

  RenderSettings::fog = true;
  RenderSettings::fogColor = Color(0, 0, 1);
  RenderSettings::fogStart = 0.0f;
  RenderSettings::fogEnd = 20.0f;  // the ground is 20 m away: all fog
  EXPECT_COLOR_NEAR(centre(), 0.0f, 0.0f, 1.0f, 0.05f);

  GameObject* go = GameObject::Create("Lamp");
  go->transform()->set_position({0, 1, 0});
  auto* lamp = go->AddComponent<Light>();
  lamp->type = LightType::Point;
  lamp->color = Color(1, 0, 0);
  lamp->range = 4.0f;
  RenderSettings::fogEnd = 1000.0f;  // fog still on, hardly any of it at 20 m
  const Color lampAndFog = centre();
  EXPECT_GT(lampAndFog.r, 0.6f);
  EXPECT_GT(lampAndFog.b, lampAndFog.g) << "a little fog tints it blue";

  RenderSettings::fog = false;
  const Color lampOnly = centre();
  EXPECT_GT(lampOnly.r, 0.6f);
  EXPECT_NEAR(lampOnly.b, lampOnly.g, 0.02f);
  go->SetActive(false);
  EXPECT_COLOR_NEAR(centre(), ambientOnly.r, ambientOnly.g, ambientOnly.b, 0.04f);
}

TEST_F(GlRendererTest, ParticlesOfABurstAreDrawn) {
  MakeCamera({0, 0, -10}, {0, 0, 0}, Color(0, 0, 0));
  GameObject* go = GameObject::Create("Burst");
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->startColor = Color(0, 1, 0, 1);
  ps->endColor = Color(0, 1, 0, 1);
  ps->startSize = 1.0f;
  ps->startSpeed = 0.0f;
  ps->shapeRadius = 0.0f;
  ps->burstCount = 5;
  ps->Play();
  auto px = Render(32, 32);
  EXPECT_GT(Pixel(px, 32, 16, 16).g, 0.9f);
  ps->Clear();
  px = Render(32, 32);
  EXPECT_LT(Pixel(px, 32, 16, 16).g, 0.05f);
}

TEST_F(GlRendererTest, ARendererScaledToNothingIsNotDrawnAndCastsNoShadowTillItGrows) {
  MakeCamera({0, 20, 0}, {90, 0, 0}, Color(0, 0, 0));
  MakeSun({90, 0, 0}, 1.0f);
  auto* ground = MakeCube({0, -0.5f, 0}, {20, 1, 20}, Color(1, 1, 1));
  ground->castShadows = false;
  GameObject* prop = GameObject::Create("Prop");  // a hidden prop: a parent at scale 0
  prop->transform()->set_position({0, 3, 0});
  prop->transform()->set_localScale({0, 0, 0});
  auto* cube = MakeCube({0, 0, 0}, {4, 0.2f, 4}, Color(1, 0, 0));
  cube->transform()->SetParent(prop->transform(), false);
  auto px = Render(64, 64);
  EXPECT_EQ(_renderer->stats().renderersDrawn, 1) << "the ground alone";
  EXPECT_GT(Pixel(px, 64, 32, 32).g, 0.95f) << "no shadow, no red cube";
  prop->transform()->set_localScale({1, 1, 1});
  px = Render(64, 64);
  EXPECT_EQ(_renderer->stats().renderersDrawn, 2);
  EXPECT_LT(Pixel(px, 64, 32, 32).g, 0.1f) << "grown, the red cube shows";
}

TEST_F(GlRendererTest, ObjectsSharingMaterialAndMeshAreDrawnTogetherAndEachKeepsItsPlace) {
  MakeCamera({0, 20, 0}, {90, 0, 0}, Color(0, 0, 0));
  auto shared = std::make_shared<Material>();
  shared->color = Color(0, 1, 0);
  shared->shader = ShaderKind::Unlit;
  for (int i = 0; i < 40; ++i) {
    auto* r = MakeCube({-9.5f + (i % 8) * 2.7f, 0, -5.0f + (i / 8) * 2.5f}, {1, 1, 1}, Color::white());
    r->sharedMaterials = {shared};
    r->castShadows = false;
  }
  auto px = Render(64, 64);
  EXPECT_EQ(_renderer->stats().renderersDrawn, 40);
  EXPECT_EQ(_renderer->stats().drawCalls, 1) << "forty equal cubes should go out as one instanced draw";
  // The first cube of the row sits left of the centre, the gap between cubes stays black.
  EXPECT_GT(Pixel(px, 64, 32 + static_cast<int>(-9.5f * 64 / 23.1f), 32 + static_cast<int>(5.0f * 64 / 23.1f)).g, 0.9f);
  EXPECT_LT(Pixel(px, 64, 32 + static_cast<int>(-8.15f * 64 / 23.1f), 32).g, 0.1f);
}

TEST_F(GlRendererTest, WorldTextFacesACameraOnItsFrontSide) {
  RegisterEngineTypes();
  MakeCamera({0, 0, -10}, {0, 0, 0}, Color(0, 0, 0));
  GameObject* go = GameObject::Create("Sign");
  auto* text = go->AddComponent<TextMesh>();
  text->text = "HELLO";
  text->characterSize = 2.5f;
  text->color = Color(1, 0, 1);
  auto magenta = [&](const std::vector<uint8_t>& px) {
    int n = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        Color c = Pixel(px, 64, x, y);
        if (c.r > 0.7f && c.b > 0.7f && c.g < 0.2f) ++n;
      }
    return n;
  };
  EXPECT_GT(magenta(Render(64, 64)), 30) << "the letters should show in the text colour";
  go->transform()->set_eulerAngles({0, 180, 0});
  EXPECT_GT(magenta(Render(64, 64)), 30) << "seen from behind it still draws (mirrored)";
  text->text.clear();
  EXPECT_EQ(magenta(Render(64, 64)), 0);
}

// With back faces culled, a wrongly wound primitive would show its inside, which faces away
// from a light shining along the view: dark. Every side of every primitive, and of each of its
// coarser stand-ins, must come out lit; mirrored placements too; planes and quads show only their
// front.
TEST_F(GlRendererTest, EveryPrimitiveShowsItsLitOutsideFromEverySide) {
  RenderSettings::ambientLight = Color(0, 0, 0);
  Camera* cam = MakeCamera({0, 0, -8}, {0, 0, 0}, Color(0, 0, 0));
  Light* sun = MakeSun({0, 0, 0}, 1.0f);
  sun->shadows = LightShadows::None;
  auto* r = MakeCube({0, 0, 0}, {1, 1, 1}, Color(0, 1, 0));
  auto* filter = r->GetComponent<MeshFilter>();
  const Vector3 sides[] = {{0, 0, -1}, {0, 0, 1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
  auto greenSeenFrom = [&](const Vector3& side) {
    cam->transform()->set_position(side * 8.0f);
    cam->transform()->LookAt(Vector3::zero(), std::abs(side.y) > 0.5f ? Vector3::forward() : Vector3::up());
    sun->transform()->set_rotation(cam->transform()->rotation());
    auto px = Render(16, 16);
    return Pixel(px, 16, 8, 8).g;
  };
  struct Case { std::string name; std::shared_ptr<Mesh> mesh; Vector3 scale; };
  std::vector<Case> closed;
  for (PrimitiveType t : {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Cylinder, PrimitiveType::Capsule}) {
    std::shared_ptr<Mesh> m = Mesh::GetBuiltin(t);
    // Seen this small the built-in mesh is drawn as its coarsest stand-in; the finer ones are
    // set as meshes of their own (a stand-in has none).
    closed.push_back({m->name(), m, {1, 1, 1}});
    for (const Mesh::Lod& lod : m->lods) closed.push_back({lod.mesh->name(), lod.mesh, {1, 1, 1}});
  }
  closed.push_back({"mirrored Cube", Mesh::GetBuiltin(PrimitiveType::Cube), {-1, 1, 1}});
  closed.push_back({"mirrored Cylinder", Mesh::GetBuiltin(PrimitiveType::Cylinder), {1, -1, 1}});
  for (const Case& c : closed) {
    filter->set_mesh(c.mesh);
    r->transform()->set_localScale(c.scale * 4.0f);  // large enough that the middle pixel looks at the middle
    for (const Vector3& side : sides) EXPECT_GT(greenSeenFrom(side), 0.5f) << c.name << " from " << side.ToString();
  }
  r->transform()->set_localScale({1, 1, 1});
  filter->SetPrimitive(PrimitiveType::Plane);
  EXPECT_GT(greenSeenFrom({0, 1, 0}), 0.5f) << "a plane faces up";
  EXPECT_LT(greenSeenFrom({0, -1, 0}), 0.05f) << "and is not drawn from below";
  r->material()->doubleSided = true;
  RenderSettings::ambientLight = Color(0.5f, 0.5f, 0.5f);  // lit from the wrong side: only ambient shows
  EXPECT_GT(greenSeenFrom({0, -1, 0}), 0.2f) << "a double-sided material draws it from below";
}

TEST(GlesShaderTest, TheShadersBuildAndDrawOnOpenGLES3) {
  std::string error;
  auto ctx = gl::GlContext::CreateOffscreenGles(&error);
  if (!ctx) GTEST_SKIP() << "no OpenGL ES context: " << error;
  gl::GlRenderer renderer;
  ASSERT_TRUE(renderer.Init(&error)) << error;
  EXPECT_TRUE(renderer.isGles());
  Runtime rt;
  rt.CreateScene("Es");
  GameObject* cam = GameObject::Create("Camera");
  cam->set_tag("MainCamera");
  cam->transform()->set_position({0, 0, -5});
  cam->AddComponent<Camera>()->backgroundColor = Color(0, 0, 0);
  GameObject* cube = GameObject::Create("Cube");
  cube->AddComponent<MeshFilter>()->SetPrimitive(PrimitiveType::Cube);
  auto* mr = cube->AddComponent<MeshRenderer>();
  mr->material()->shader = ShaderKind::Unlit;
  mr->material()->color = Color::green();
  gl::GlRenderTarget target(16, 16, 0);
  ASSERT_TRUE(target.ok());
  renderer.RenderFrame(16, 16, target.fbo());
  auto px = target.ReadRgbaTopDown();
  EXPECT_EQ(px[(8 * 16 + 8) * 4 + 1], 255) << "the cube should be drawn green";
}

}  // namespace
}  // namespace engine
