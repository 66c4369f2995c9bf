// The render queue without a GPU: what a camera culls, which renderers cast into its shadow, how
// draws batch and order, which local lights it keeps, and that a steady scene reuses its lists.
#include "engine/EngineTypes.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace engine {
namespace {

// Sets up small scenes and inspects the lists the render queue makes from them: draw items,
// batches, shadow casters and local lights. The fixture places one camera above a wide ground
// cube, and the helpers add shapes and lights around it. Build() runs the queue and returns a
// reference to the camera's view, which the next Build() fills again, so anything needed for a
// later comparison has to be copied or checked before then.
class RenderQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterEngineTypes();
    Screen::SetSize(1280, 720);
    _rt = std::make_unique<Runtime>();
    _rt->CreateScene("Test");
    // Looking down at 45 degrees onto the ground around the origin.
    GameObject* go = GameObject::Create("Camera");
    go->transform()->set_position(Vector3(0, 10, -10));
    go->transform()->set_eulerAngles(Vector3(45, 0, 0));
    _cam = go->AddComponent<Camera>();
    // A height of 1 centred at y -0.5 puts the top at y 0, so unit cubes at y 0.5 stand on it. It
    // is a renderer like the others and is included in the counts the tests expect.
    _ground = MakeCube("Ground", Vector3(0, -0.5f, 0), Vector3(40, 1, 40));
  }

  // Despite its name it makes other shapes too, through the last parameter. Without a material the
  // object gets the shared _plain, so such objects have equal materials and can batch.
  MeshRenderer* MakeCube(const char* name, Vector3 pos, Vector3 scale = Vector3(1, 1, 1),
                         std::shared_ptr<Material> material = nullptr, PrimitiveType shape = PrimitiveType::Cube) {
    GameObject* go = GameObject::Create(name);
    go->transform()->set_position(pos);
    go->transform()->set_localScale(scale);
    go->AddComponent<MeshFilter>()->SetPrimitive(shape);
    auto* r = go->AddComponent<MeshRenderer>();
    r->set_sharedMaterial(material ? material : _plain);
    return r;
  }
  Light* MakeLight(LightType type, Vector3 pos, Vector3 euler = Vector3::zero()) {
    GameObject* go = GameObject::Create("Light");
    go->transform()->set_position(pos);
    go->transform()->set_eulerAngles(euler);
    auto* l = go->AddComponent<Light>();
    l->type = type;
    return l;
  }
  const CameraView& Build() {
    _queue.Build(1280, 720);
    EXPECT_EQ(_queue.views().size(), 1u);
    return _queue.views()[0];
  }
  // Draw items are matched to renderers by world matrix, compared exactly. Two objects with the
  // same placement could not be told apart, so test objects need distinct ones.
  static bool Holds(const std::vector<DrawItem>& items, const MeshRenderer* r) {
    const glm::mat4& m = r->transform()->localToWorldMatrix();
    return std::any_of(items.begin(), items.end(), [&](const DrawItem& it) { return it.model == m; });
  }

  std::unique_ptr<Runtime> _rt;
  std::shared_ptr<Material> _plain = std::make_shared<Material>();
  Camera* _cam = nullptr;
  MeshRenderer* _ground = nullptr;
  // One queue lives through the whole test, so its settings and the storage of its lists last from
  // one Build() to the next.
  RenderQueue _queue;
};

TEST_F(RenderQueueTest, WhatTheCameraCannotSeeIsCulledAndCounted) {
  MeshRenderer* inView = MakeCube("InView", Vector3(0, 0.5f, 0));
  MeshRenderer* behind = MakeCube("Behind", Vector3(0, 0.5f, -60));
  MeshRenderer* otherLayer = MakeCube("OtherLayer", Vector3(1, 0.5f, 1));
  behind->castShadows = false;
  otherLayer->gameObject()->set_layer(9);
  // Clears bit 9 and leaves the other layers visible.
  _cam->cullingMask = ~(1 << 9);

  const CameraView& v = Build();
  EXPECT_TRUE(Holds(v.opaque, inView));
  EXPECT_TRUE(Holds(v.opaque, _ground));
  EXPECT_FALSE(Holds(v.opaque, behind));
  EXPECT_FALSE(Holds(v.opaque, otherLayer)) << "a layer the camera leaves out is not even counted";
  // Of the four renderers, the ground and InView are drawn and Behind is culled; OtherLayer
  // appears in neither number.
  EXPECT_EQ(v.renderersDrawn, 2);
  EXPECT_EQ(v.renderersCulled, 1);
  EXPECT_TRUE(inView->isVisible());
  EXPECT_FALSE(behind->isVisible());
}

TEST_F(RenderQueueTest, CastersAreTheRenderersWhoseShadowCanFallIntoTheView) {
  Light* sun = MakeLight(LightType::Directional, Vector3::zero(), Vector3(50, 0, 0));
  const Vector3 toward = sun->transform()->forward();  // where the light travels
  const Vector3 shadowSpot(0, 0, 5);                   // a visible spot of the ground
  // Moved 25 units back against the light, so its shadow lands on the visible spot. With the sun
  // pitched 50 degrees, forward is about (0, -0.77, 0.64), which puts the cube near (0, 19.2,
  // -11.1), above and behind the camera.
  MeshRenderer* overhead = MakeCube("Overhead", shadowSpot - toward * 25.0f, Vector3(2, 2, 2));
  MeshRenderer* faraway = MakeCube("Faraway", Vector3(200, 0.5f, 200));
  MeshRenderer* noCast = MakeCube("NoCast", Vector3(1, 0.5f, 0));
  noCast->castShadows = false;
  auto glass = std::make_shared<Material>();
  glass->transparent = true;
  glass->renderQueue = 3000;
  MeshRenderer* window = MakeCube("Window", Vector3(-1, 0.5f, 0), Vector3(1, 1, 1), glass);
  ASSERT_FALSE(Frustum::FromMatrix(_cam->projectionMatrix() * _cam->worldToCameraMatrix()).IntersectsBounds(overhead->bounds()))
      << "the premise: the overhead caster is out of view";

  const CameraView& v = Build();
  ASSERT_TRUE(v.shadow.enabled);
  EXPECT_TRUE(Holds(v.shadow.casters, overhead)) << "out of view, but its shadow falls into it";
  EXPECT_TRUE(Holds(v.shadow.casters, _ground));
  EXPECT_FALSE(Holds(v.shadow.casters, faraway)) << "its shadow falls far outside the view";
  EXPECT_FALSE(Holds(v.shadow.casters, noCast));
  EXPECT_FALSE(Holds(v.shadow.casters, window)) << "transparent surfaces cast no shadow";
  EXPECT_FALSE(Holds(v.opaque, overhead));

  // Every caster is in the light's window: its centre projects inside the map.
  for (const DrawItem& c : v.shadow.casters) {
    // Column 3 of a glm matrix is the translation, here the caster's centre. After the division by
    // w, the map spans -1 to 1 on both axes, and 1.05 leaves a small margin for centres at its
    // edge.
    glm::vec4 p = v.shadow.lightViewProj * c.model[3];
    if (c.model == _ground->transform()->localToWorldMatrix()) continue;  // larger than the view
    EXPECT_LE(std::abs(p.x / p.w), 1.05f);
    EXPECT_LE(std::abs(p.y / p.w), 1.05f);
  }

  sun->shadows = LightShadows::None;
  EXPECT_FALSE(Build().shadow.enabled);
  // Turned on again so that the queue's own switch is the only thing left that can disable the
  // shadow below.
  sun->shadows = LightShadows::Soft;
  _queue.shadows = false;
  EXPECT_FALSE(Build().shadow.enabled);
}

TEST_F(RenderQueueTest, ShadowsReachAsFarAsTheGroundTheCameraSees) {
  MakeLight(LightType::Directional, Vector3::zero(), Vector3(50, 30, 0));
  // Copied as a number, because the next Build() writes its own distance into the view.
  const float near = Build().shadow.distance;
  EXPECT_GT(near, 10.0f);
  EXPECT_LT(near, 60.0f) << "the view meets the ground well before the far plane";

  _cam->transform()->set_position(Vector3(0, 30, -30));  // zoomed out: more ground, further
  const float far = Build().shadow.distance;
  EXPECT_GT(far, near * 2.0f);

  // Looking level, the upper half of the view never meets the ground, so only the cap can bound
  // the distance.
  _cam->transform()->set_eulerAngles(Vector3(0, 0, 0));  // to the horizon: capped
  EXPECT_LE(Build().shadow.distance, _queue.maxShadowDistance + 50.0f);
}

TEST_F(RenderQueueTest, RoundMeshesSmallOnScreenOrInTheShadowMapAreDrawnWithFewerFacets) {
  MakeLight(LightType::Directional, Vector3::zero(), Vector3(50, 30, 0));
  const Mesh* sphere = Mesh::GetBuiltin(PrimitiveType::Sphere).get();
  ASSERT_FALSE(sphere->lods.empty());
  // The camera is about 3.6 units from this ball and 26.7 from the far one, which is also a fifth
  // as wide. On screen the far ball is therefore roughly 37 times smaller.
  MeshRenderer* nearBall = MakeCube("Near", Vector3(0, 8, -7), Vector3(1, 1, 1), nullptr, PrimitiveType::Sphere);
  MeshRenderer* farBall = MakeCube("Far", Vector3(0, 0.5f, 15), Vector3(0.2f, 0.2f, 0.2f), nullptr, PrimitiveType::Sphere);
  MeshRenderer* box = MakeCube("Box", Vector3(1, 0.5f, 15), Vector3(0.2f, 0.2f, 0.2f));
  auto meshOf = [](const std::vector<DrawItem>& items, const MeshRenderer* r) -> const Mesh* {
    for (const DrawItem& it : items)
      if (it.model == r->transform()->localToWorldMatrix()) return it.mesh;
    return nullptr;
  };

  const CameraView& v = Build();
  EXPECT_EQ(meshOf(v.opaque, nearBall), sphere) << "a metre-wide ball close to the camera keeps every facet";
  EXPECT_EQ(meshOf(v.opaque, farBall), sphere->lods.back().mesh.get()) << "a few pixels across: the coarsest";
  EXPECT_EQ(meshOf(v.opaque, box), Mesh::GetBuiltin(PrimitiveType::Cube).get()) << "meshes without stand-ins stay";
  ASSERT_TRUE(v.shadow.enabled);
  const Mesh* nearCaster = meshOf(v.shadow.casters, nearBall);
  ASSERT_TRUE(nearCaster);
  // The shadow map's texels decide there, not the screen's pixels.
  EXPECT_EQ(nearCaster, sphere->ForPixels(2.0f * nearBall->bounds().extents.magnitude() / v.shadow.texelSize));

  // The same ball drawn larger (a zoom) gets finer again; the chain is the mesh's own.
  _cam->fieldOfView = 5.0f;
  EXPECT_NE(meshOf(Build().opaque, farBall), sphere->lods.back().mesh.get());
}

TEST_F(RenderQueueTest, OpaqueBatchesJoinEqualMaterialMeshAndHandedness) {
  auto red = std::make_shared<Material>();
  auto blue = std::make_shared<Material>();
  MakeCube("A", Vector3(0, 0.5f, 0), Vector3(1, 1, 1), red);
  MakeCube("B", Vector3(2, 0.5f, 0), Vector3(1, 1, 1), red);
  // A negative scale on one axis turns the triangles' winding around, so this cube cannot share a
  // draw with A and B although its mesh and material are the same.
  MakeCube("Mirrored", Vector3(-2, 0.5f, 0), Vector3(-1, 1, 1), red);
  MakeCube("Ball", Vector3(0, 0.5f, 2), Vector3(1, 1, 1), red, PrimitiveType::Sphere);
  MakeCube("Blue", Vector3(2, 0.5f, 2), Vector3(1, 1, 1), blue);

  const CameraView& v = Build();
  ASSERT_EQ(v.opaque.size(), 6u);
  std::vector<uint32_t> sizes;
  uint32_t covered = 0;
  for (const DrawBatch& b : v.opaqueBatches) {
    sizes.push_back(b.count);
    // Together with the final total, this shows that the batches leave no gaps and do not overlap.
    EXPECT_EQ(b.begin, covered) << "batches cover the items in order";
    covered += b.count;
    for (uint32_t k = 1; k < b.count; ++k) {
      const DrawItem &first = v.opaque[b.begin], &it = v.opaque[b.begin + k];
      EXPECT_TRUE(it.mesh == first.mesh && it.material == first.material && it.mirrored == first.mirrored);
    }
  }
  EXPECT_EQ(covered, 6u);
  // Sorted because the order of the batches is not part of what is checked, only how the items are
  // grouped.
  std::sort(sizes.begin(), sizes.end());
  EXPECT_EQ(sizes, (std::vector<uint32_t>{1, 1, 1, 1, 2})) << "ground, mirrored, ball, blue alone; A and B together";
}

TEST_F(RenderQueueTest, TransparentItemsGoBackToFrontAndOnlyNeighboursShareADraw) {
  auto glass = std::make_shared<Material>();
  glass->transparent = true;
  glass->renderQueue = 3000;
  // The copy has the same settings but is a different object, which is enough to break a batch:
  // materials are compared by identity.
  auto tinted = glass->Clone();
  // Created in the order near, far, mid, so the order of creation cannot pass for the sorted one.
  // Seen from the camera at z -10, back to front is z 8, 2, -4.
  MeshRenderer* nearest = MakeCube("Near", Vector3(0, 0.5f, -4), Vector3(1, 1, 1), glass);
  MeshRenderer* farthest = MakeCube("Far", Vector3(0, 0.5f, 8), Vector3(1, 1, 1), glass);
  MeshRenderer* middle = MakeCube("Mid", Vector3(0, 0.5f, 2), Vector3(1, 1, 1), glass);

  {
    const CameraView& v = Build();
    ASSERT_EQ(v.transparent.size(), 3u);
    EXPECT_EQ(v.transparent[0].model, farthest->transform()->localToWorldMatrix());
    EXPECT_EQ(v.transparent[1].model, middle->transform()->localToWorldMatrix());
    EXPECT_EQ(v.transparent[2].model, nearest->transform()->localToWorldMatrix());
    ASSERT_EQ(v.transparentBatches.size(), 1u);
    EXPECT_EQ(v.transparentBatches[0].count, 3u);
  }
  middle->set_sharedMaterial(tinted);  // another material between: the order holds, so three draws
  EXPECT_EQ(Build().transparentBatches.size(), 3u);
}

TEST_F(RenderQueueTest, OnlyTheNearestLocalLightsWithinViewAreKept) {
  // Six lights at z 0, 3, 6, 9, 12 and 15 compete with the spot for the places. The light at z -80
  // is out of view, and the directional one is not a local light, so neither may take a place.
  for (int i = 0; i < 6; ++i) MakeLight(LightType::Point, Vector3(0, 1, static_cast<float>(i * 3)))->range = 2.0f;
  MakeLight(LightType::Point, Vector3(0, 1, -80))->range = 5.0f;  // behind the camera
  Light* spot = MakeLight(LightType::Spot, Vector3(0, 3, -3), Vector3(90, 0, 0));
  spot->spotAngle = 60.0f;
  spot->intensity = 2.0f;
  MakeLight(LightType::Directional, Vector3::zero(), Vector3(50, 0, 0));

  const CameraView& v = Build();
  ASSERT_EQ(v.lights.size(), static_cast<size_t>(RenderQueue::kMaxLocalLights));
  EXPECT_EQ(v.lights[0].type, LightType::Spot) << "the nearest to the camera first";
  // spotAngle is the full cone, so the outer edge lies at half of it: 60 degrees gives cos(30) =
  // 0.866.
  EXPECT_NEAR(v.lights[0].cosOuter, std::cos(glm::radians(30.0f)), 1e-4f);
  EXPECT_NEAR(v.lights[0].color.r, 2.0f, 1e-4f) << "colour times intensity";
  EXPECT_NEAR(v.lights[0].direction.y, -1.0f, 1e-3f);
  for (size_t i = 1; i < v.lights.size(); ++i) {
    EXPECT_EQ(v.lights[i].type, LightType::Point);
    // The spot holds place 0, so place i holds the point light created as number i - 1, at z (i -
    // 1) * 3.
    EXPECT_NEAR(v.lights[i].position.z, static_cast<float>((i - 1) * 3), 1e-4f);
  }
}

TEST_F(RenderQueueTest, ASteadySceneIsRebuiltInTheSameStorage) {
  MakeLight(LightType::Directional, Vector3::zero(), Vector3(50, 30, 0));
  // A grid of 5 by 4 boxes, 2 apart: box 7 stands at x 4, z 2. Distinct placements give the lists
  // real content to hold.
  for (int i = 0; i < 20; ++i) MakeCube("Box", Vector3(static_cast<float>(i % 5) * 2, 0.5f, static_cast<float>(i / 5) * 2));
  Build();
  // The first Build() grows the lists, so the addresses to compare with are taken after the
  // second.
  const CameraView& v = Build();
  const DrawItem* opaque = v.opaque.data();
  const DrawBatch* batches = v.opaqueBatches.data();
  const DrawItem* casters = v.shadow.casters.data();
  const size_t count = v.opaque.size();
  for (int frame = 0; frame < 3; ++frame) {
    const CameraView& again = Build();
    // An unchanged data() pointer means that the list was refilled in place and not allocated
    // anew; the equal count below shows that it was filled with as many items.
    EXPECT_EQ(again.opaque.data(), opaque);
    EXPECT_EQ(again.opaqueBatches.data(), batches);
    EXPECT_EQ(again.shadow.casters.data(), casters);
    EXPECT_EQ(again.opaque.size(), count);
  }
}

}  // namespace
}  // namespace engine
