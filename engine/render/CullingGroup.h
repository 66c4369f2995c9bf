// CullingGroup: tells its owner when bounding spheres enter or leave a camera's view, so crowds
// off screen can stop animating. The owner keeps the sphere list (it may move the spheres each
// frame; the group reads them where they are) and must keep it alive while the group uses it.
// The group checks the spheres once a frame, after the late updates, against `targetCamera`
// (the main camera when absent) and calls `onStateChanged` for every sphere whose visibility
// changed; at the first check every visible sphere reports becoming visible.
// Owned by its creator (a plain object, not a component); Dispose or destruction stops it.
// Main thread only.
#pragma once

#include "engine/core/Object.h"
#include "engine/math/Vector.h"

#include <functional>
#include <vector>

namespace engine {

class Camera;
class Runtime;

struct BoundingSphere {
  Vector3 position;
  float radius = 1.0f;  ///< [Units: m]
  BoundingSphere() = default;
  BoundingSphere(const Vector3& p, float r) : position(p), radius(r) {}
};

struct CullingGroupEvent {
  int32_t index = 0;
  bool isVisible = false;
  bool wasVisible = false;
  bool hasBecomeVisible() const { return isVisible && !wasVisible; }
  bool hasBecomeInvisible() const { return !isVisible && wasVisible; }
};

class CullingGroup {
 public:
  CullingGroup();
  ~CullingGroup();
  CullingGroup(const CullingGroup&) = delete;
  CullingGroup& operator=(const CullingGroup&) = delete;

  Ref<Camera> targetCamera;
  std::function<void(const CullingGroupEvent&)> onStateChanged;

  /// The spheres to check; nullptr stops checking. The group reads the first
  /// `boundingSphereCount` of them (all when the count was not set).
  void SetBoundingSpheres(const std::vector<BoundingSphere>* spheres);
  void SetBoundingSphereCount(int32_t count);
  bool IsVisible(int32_t index) const;
  /// Checks now (the frame hook calls this; tests may too).
  void Evaluate();
  void Dispose();
  bool disposed() const { return _disposed; }

 private:
  const std::vector<BoundingSphere>* _spheres = nullptr;
  int32_t _count = -1;
  std::vector<uint8_t> _visible;
  Runtime* _runtime = nullptr;
  int32_t _hook = 0;
  bool _disposed = false;
};

}  // namespace engine
