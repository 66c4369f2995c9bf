#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A failure is reported at these lines and not at the caller's, so the text in what is needed to
// tell which check failed.
void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

TEST(Transform, WorldValuesFollowTheParentChain) {
  Runtime rt;
  Transform* parent = GameObject::Create("Parent")->transform();
  Transform* child = GameObject::Create("Child")->transform();
  parent->set_position({10, 0, 0});
  parent->set_rotation(Quaternion::Euler(0, 90, 0));
  parent->set_localScale({2, 2, 2});
  child->SetParent(parent, false);
  child->set_localPosition({0, 0, 1});
  // Parent yaw 90: its forward is world +X; a child one unit forward, scaled by 2.
  ExpectNear(child->position(), {12, 0, 0}, "child position");
  ExpectNear(child->forward(), {1, 0, 0}, "forward");
  // A yaw of 90 degrees carries +X to -Z, so the child's right axis points down world Z.
  ExpectNear(child->right(), {0, 0, -1}, "right");
  ExpectNear(child->up(), {0, 1, 0}, "up");
  ExpectNear(child->lossyScale(), {2, 2, 2}, "scale");

  child->set_position({10, 0, -4});
  // The world offset from the parent is (0, 0, -4). The parent's right axis is -Z, so that is 4
  // along local x, and dividing by the scale of 2 gives 2.
  ExpectNear(child->localPosition(), {2, 0, 0}, "local from world");
  ExpectNear(parent->InverseTransformPoint(parent->TransformPoint({1, 2, 3})), {1, 2, 3}, "round trip");
}

TEST(Transform, SetParentWithAndWithoutKeepingWorldPlacement) {
  Runtime rt;
  Transform* parent = GameObject::Create("Parent")->transform();
  parent->set_position({5, 0, 0});
  parent->set_rotation(Quaternion::Euler(0, 180, 0));
  Transform* kept = GameObject::Create("Kept")->transform();
  kept->set_position({1, 2, 3});
  Transform* local = GameObject::Create("Local")->transform();
  local->set_position({1, 2, 3});

  kept->SetParent(parent, true);
  local->SetParent(parent, false);
  ExpectNear(kept->position(), {1, 2, 3}, "world kept");
  // The parent is turned by 180 degrees, so the child can only keep facing +Z if its local
  // rotation was changed to cancel that turn.
  ExpectNear(kept->forward(), {0, 0, 1}, "world rotation kept");
  ExpectNear(local->localPosition(), {1, 2, 3}, "local kept");
  // The half turn takes (1, 2, 3) to (-1, 2, -3), and adding the parent's position (5, 0, 0) gives
  // (4, 2, -3).
  ExpectNear(local->position(), {4, 2, -3}, "moved with the parent");

  // Leaving out the second argument keeps the world placement, and the object joins the end of the
  // root list.
  kept->SetParent(nullptr);
  ExpectNear(kept->position(), {1, 2, 3}, "back at the root");
  EXPECT_EQ(rt.activeScene().rootObjects().back(), kept->gameObject());

  // No cycles.
  parent->SetParent(local);
  // local is already a child of parent, so the request is refused and parent stays at the root.
  EXPECT_EQ(parent->parent(), nullptr);
}

TEST(Transform, SiblingOrder) {
  Runtime rt;
  Transform* p = GameObject::Create("P")->transform();
  Transform* a = GameObject::Create("A")->transform();
  Transform* b = GameObject::Create("B")->transform();
  Transform* c = GameObject::Create("C")->transform();
  for (Transform* t : {a, b, c}) t->SetParent(p);
  // The children go from a, b, c to b, c, a. Moving a to the front restores a, b, c, and putting c
  // at index 1 then gives a, c, b.
  a->SetAsLastSibling();
  EXPECT_EQ(p->children(), (std::vector<Transform*>{b, c, a}));
  a->SetAsFirstSibling();
  EXPECT_EQ(a->GetSiblingIndex(), 0);
  c->SetSiblingIndex(1);
  EXPECT_EQ(p->children(), (std::vector<Transform*>{a, c, b}));
  EXPECT_EQ(p->GetChild(2), b);
  // With three children the last valid index is 2; one past it gives null rather than reading
  // beyond the list.
  EXPECT_EQ(p->GetChild(3), nullptr);
}

TEST(Transform, ReparentingUnderAnInactiveParentDeactivates) {
  Runtime rt;
  GameObject* off = GameObject::Create("Off");
  off->SetActive(false);
  GameObject* go = GameObject::Create("Go");
  go->transform()->SetParent(off->transform());
  EXPECT_FALSE(go->activeInHierarchy());
  go->transform()->SetParent(nullptr);
  // Being active again without a SetActive call shows that the object's own flag was left on while
  // the inactive parent held it off.
  EXPECT_TRUE(go->activeInHierarchy());
}

}  // namespace

namespace {

// The world matrix from the local placements alone, without any cached state.
glm::mat4 Recomputed(const Transform* t) {
  // Read from right to left: scale first, then rotation, then translation. In another order the
  // scale or rotation would also act on the offset.
  glm::mat4 local = glm::translate(glm::mat4(1.0f), glm::vec3(t->localPosition())) *
                    glm::mat4_cast(glm::quat(t->localRotation())) * glm::scale(glm::mat4(1.0f), glm::vec3(t->localScale()));
  // The parent's matrix goes on the left, so a point passes through the local placement first and
  // the root's last.
  return t->parent() ? Recomputed(t->parent()) * local : local;
}

TEST(Transform, CachedWorldMatricesFollowEveryChangeWhateverWasReadInBetween) {
  // A chain root > mid > leaf and a second child of mid: moves and reads interleaved the way an
  // animator (many joints set per frame) and a renderer (reads some of them) interleave them.
  // Each run plays the first k steps on a fresh chain and only then checks every node, so the
  // checks themselves never clean what the steps left dirty.
  struct Step {
    // This and read are indexes into the list all below: 0 root, 1 mid, 2 leaf, 3 other.
    int moved;
    Vector3 euler;
    int read;  // -1: read nothing before the next step
  };
  // The first step turns root and reads only leaf, so other has not been read since the change.
  // The second step turns mid with no read at all, which leaves a branch refreshed part way and
  // then changed again.
  const std::vector<Step> steps = {{0, {0, 30, 0}, 2},  {1, {20, 0, 0}, -1}, {0, {0, 60, 0}, -1}, {1, {40, 0, 0}, 1},
                                   {0, {0, 90, 10}, -1}, {2, {5, 0, 0}, 3},  {1, {0, 0, 45}, -1}, {0, {0, 0, 0}, 0}};
  for (size_t k = 1; k <= steps.size(); ++k) {
    Runtime rt;
    Transform* root = GameObject::Create("Root")->transform();
    Transform* mid = GameObject::Create("Mid")->transform();
    Transform* leaf = GameObject::Create("Leaf")->transform();
    Transform* other = GameObject::Create("Other")->transform();
    mid->SetParent(root, false);
    leaf->SetParent(mid, false);
    other->SetParent(mid, false);
    leaf->set_localPosition({0, -1, 0});
    other->set_localPosition({1, 0, 0});
    (void)leaf->localToWorldMatrix();
    (void)other->localToWorldMatrix();
    // The order has to match the indexes used in steps.
    std::vector<Transform*> all = {root, mid, leaf, other};
    for (size_t i = 0; i < k; ++i) {
      all[static_cast<size_t>(steps[i].moved)]->set_localEulerAngles(steps[i].euler);
      // The sign is tested before the cast, because -1 as a size_t would be a huge index.
      if (steps[i].read >= 0) (void)all[static_cast<size_t>(steps[i].read)]->localToWorldMatrix();
    }
    for (Transform* t : all) {
      const glm::mat4 cached = t->localToWorldMatrix(), fresh = Recomputed(t);
      // glm matrices are indexed by column first, then row.
      for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(cached[c][r], fresh[c][r], 1e-5f) << "after " << k << " steps, " << t->name();
    }
  }
}

TEST(Transform, AnUnchangedSyncStampMeansAnUnchangedWorldPlacement) {
  // A mirror (as the physics world keeps one) syncs some nodes now and then and trusts an
  // unchanged stamp. Whatever was changed, read or synced in between, a node whose stamp is the
  // one of its last sync must still have the world matrix of that sync; and a sync with no
  // change in between finds the stamp unchanged.
  Runtime rt;
  Transform* root = GameObject::Create("Root")->transform();
  Transform* mid = GameObject::Create("Mid")->transform();
  Transform* leaf = GameObject::Create("Leaf")->transform();
  Transform* other = GameObject::Create("Other")->transform();
  Transform* spare = GameObject::Create("Spare")->transform();
  mid->SetParent(root, false);
  leaf->SetParent(mid, false);
  other->SetParent(mid, false);
  std::vector<Transform*> all = {root, mid, leaf, other, spare};
  struct Synced {
    uint64_t stamp = 0;
    glm::mat4 world{1.0f};
  };
  std::vector<Synced> mirror(all.size());
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t n) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % n;
  };
  for (int step = 0; step < 400; ++step) {
    Transform* t = all[next(static_cast<uint32_t>(all.size()))];
    switch (next(6)) {
      case 0: t->set_localPosition({static_cast<float>(next(9)), 1.0f, 0.0f}); break;
      case 1: t->set_localEulerAngles({0.0f, static_cast<float>(next(360)), 0.0f}); break;
      case 2: t->set_localScale({1.0f + static_cast<float>(next(3)), 1.0f, 1.0f}); break;
      case 3:
        // Re-parented under a node outside its subtree (or to the scene root).
        if (Transform* p = all[next(static_cast<uint32_t>(all.size()))]; p != t && !p->IsChildOf(t)) t->SetParent(p, next(2) == 0);
        else t->SetParent(nullptr, next(2) == 0);
        break;
      case 4: (void)t->localToWorldMatrix(); break;
      default: break;
    }
    const size_t i = next(static_cast<uint32_t>(all.size()));
    // Only the stamp is asked for: the world placement is worked out apart, so that nothing
    // but SyncStamp itself cleans the node.
    const uint64_t stamp = all[i]->SyncStamp();
    const glm::mat4 world = Recomputed(all[i]);
    if (stamp == mirror[i].stamp) {
      for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) ASSERT_EQ(world[c][r], mirror[i].world[c][r]) << "an unchanged stamp hid a change, step " << step;
    }
    mirror[i] = {stamp, world};
    ASSERT_EQ(all[i]->SyncStamp(), stamp) << "nothing changed since the sync";
  }
}

}  // namespace
