// Cost of a physics step: 200 dynamic boxes falling onto a static floor and piling up, stepped by
// the engine (a Runtime frame at 50 fps runs exactly one fixed step: scene sync, Bullet step,
// write-back to the Transforms, contact and trigger notifications), against a bare Bullet world
// stepping the same boxes. Both restart the scene every 250 steps (5 s: the fall and the pile),
// outside the timing. The ratio engine / bare is the module's overhead per step.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace {

constexpr int kBodies = 200;
constexpr int kCycle = 250;

engine::Vector3 Place(int i) {
  // 10 x 20 columns, 5 boxes high, slightly offset so the piles topple.
  return {static_cast<float>(i % 10) * 1.2f + 0.05f * (i % 3), 1.0f + static_cast<float>(i / 40) * 1.5f,
          static_cast<float>((i / 10) % 4) * 1.2f};
}

std::unique_ptr<engine::Runtime> EngineScene() {
  engine::Runtime::Options options;
  options.clock = std::make_unique<engine::SimulatedClock>(50);
  auto rt = std::make_unique<engine::Runtime>(std::move(options));
  rt->CreateScene("PhysicsBench");
  auto* floor = engine::GameObject::Create("Floor")->AddComponent<engine::BoxCollider>();
  floor->transform()->set_position({0, -0.5f, 0});
  floor->size = {100, 1, 100};
  for (int i = 0; i < kBodies; ++i) {
    engine::GameObject* go = engine::GameObject::Create("Box");
    go->transform()->set_position(Place(i));
    go->AddComponent<engine::BoxCollider>();
    go->AddComponent<engine::Rigidbody>();
  }
  rt->Tick();  // frame 0: no fixed step yet
  return rt;
}

void BM_EnginePhysicsStep(benchmark::State& state) {
  std::unique_ptr<engine::Runtime> rt;
  int step = 0;
  for (auto _ : state) {
    if (step++ % kCycle == 0) {
      state.PauseTiming();
      rt.reset();
      rt = EngineScene();
      state.ResumeTiming();
    }
    rt->Tick();
  }
}

/// The same boxes in Bullet alone: same broadphase, solver, shapes, margins and sleeping.
struct BareWorld {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btBoxShape floorShape{btVector3(50, 0.5f, 50)};
  btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
  std::vector<std::unique_ptr<btRigidBody>> bodies;

  BareWorld() {
    world.setGravity(btVector3(0, -9.81f, 0));
    floorShape.setMargin(0.01f);
    boxShape.setMargin(0.01f);
    Add(floorShape, 0.0f, btVector3(0, -0.5f, 0));
    for (int i = 0; i < kBodies; ++i) {
      engine::Vector3 p = Place(i);
      Add(boxShape, 1.0f, btVector3(p.x, p.y, p.z));
    }
  }
  ~BareWorld() {
    for (auto& b : bodies) world.removeRigidBody(b.get());
  }
  void Add(btCollisionShape& shape, float mass, const btVector3& at) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape.calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
    info.m_friction = 0.6f;
    info.m_startWorldTransform.setOrigin(at);
    auto body = std::make_unique<btRigidBody>(info);
    body->setSleepingThresholds(0.05f, 0.05f);
    world.addRigidBody(body.get());
    bodies.push_back(std::move(body));
  }
};

void BM_BareBulletStep(benchmark::State& state) {
  std::unique_ptr<BareWorld> bare;
  int step = 0;
  for (auto _ : state) {
    if (step++ % kCycle == 0) {
      state.PauseTiming();
      bare.reset();
      bare = std::make_unique<BareWorld>();
      state.ResumeTiming();
    }
    bare->world.stepSimulation(0.02f, 0);
  }
}

}  // namespace

BENCHMARK(BM_EnginePhysicsStep)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_BareBulletStep)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
