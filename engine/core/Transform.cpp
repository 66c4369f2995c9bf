/*
 * Keeps each node's local placement as the stored truth and derives world values by walking up the
 * parent chain. Setters write local values, converting from world space where needed, then call
 * MarkDirty, which spreads down the children; localToWorldMatrix rebuilds the cached matrix on the
 * next read, parents first. Re-parenting edits the sibling lists, scene ownership, local values
 * and activation in one fixed sequence. The cache, its dirty flag and the stamp counter have no
 * locking, so const reads also belong on the main thread.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include <algorithm>

namespace engine {

Transform* Transform::root() {
  Transform* t = this;
  while (t->_parent) t = t->_parent;
  return t;
}

Transform* Transform::GetChild(int32_t index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return _children[static_cast<size_t>(index)];
}

// Takes the first child that matches each path part and never backtracks, so of two siblings named
// "Panel" only the first is searched. For "Panel/Button" the slash is at 5, so the next part
// starts at 6; a part without a match ends the loop with null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  size_t start = 0;
  while (cur && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    const Transform* next = nullptr;
    for (Transform* c : cur->_children)
      if (c->gameObject()->name() == part) {
        next = c;
        break;
      }
    cur = next;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(cur);
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->_parent)
    if (t == other) return true;
  return false;
}

// World values must be read before the relink, because they are computed through _parent.
// IsChildOf counts the node itself, so making a node its own parent is refused too.
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == _parent) return;
  if (parent && parent->IsChildOf(this)) return;  // would make a cycle
  Vector3 wp;
  Quaternion wr;
  Vector3 ws;
  if (worldPositionStays) {
    wp = position();
    wr = rotation();
    ws = lossyScale();
  }
  GameObject* go = gameObject();
  bool wasActive = go->activeInHierarchy();
  Scene* oldScene = go->scene();
  if (_parent) {
    std::erase(_parent->_children, this);
  } else if (oldScene) {
    std::erase(oldScene->_roots, go);
  }
  _parent = parent;
  Scene* newScene = parent ? parent->gameObject()->scene() : oldScene;
  if (parent) {
    parent->_children.push_back(this);
  } else if (newScene) {
    newScene->_roots.push_back(go);
  }
  // Parent links do not own objects, the scene's list does, so every object of the subtree has to
  // change scenes, not just its top node.
  if (newScene != oldScene && oldScene && newScene) {
    // Move the subtree's ownership along with it.
    std::vector<Transform*> stack{this};
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      newScene->Adopt(oldScene->Take(t->gameObject()));
      for (Transform* c : t->_children) stack.push_back(c);
    }
  }
  if (worldPositionStays) {
    if (_parent) {
      Quaternion pr = _parent->rotation();
      _localPosition = _parent->InverseTransformPoint(wp);
      _localRotation = Quaternion::Inverse(pr) * wr;
      Vector3 ps = _parent->lossyScale();
      // Divides out the new parent's scale: world scale 6 under a parent scale of 2 gives local 3.
      // A zero parent axis gives 0 instead of a division by zero.
      _localScale = Vector3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0);
    } else {
      _localPosition = wp;
      _localRotation = wr;
      _localScale = ws;
    }
  }
  MarkDirty();
  OnTransformParentChanged();
  // Compared with the state taken before the move, so activation callbacks run only when the new
  // place really changes it, and only once links, scene and placement are final.
  bool nowActive = go->activeSelf() && (!_parent || _parent->gameObject()->activeInHierarchy()) &&
                   !(newScene && newScene->isAssetScene());
  if (Runtime::Exists() && wasActive != nowActive) {
    if (nowActive) go->PropagateActivation();
    else go->PropagateDeactivation();
  }
}

void Transform::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int32_t>::max()); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// The item is erased before the clamp, so the index counts positions among the other siblings: in
// [A, B, C], moving A to 1 gives [B, A, C]. A huge index lands at the end, a negative one at the
// front.
void Transform::SetSiblingIndex(int32_t index) {
  GameObject* go = gameObject();
  auto move = [index](auto& vec, auto* item) {
    auto it = std::find(vec.begin(), vec.end(), item);
    if (it == vec.end()) return;
    vec.erase(it);
    size_t i = static_cast<size_t>(std::clamp<int64_t>(index, 0, static_cast<int64_t>(vec.size())));
    vec.insert(vec.begin() + static_cast<std::ptrdiff_t>(i), item);
  };
  if (_parent) {
    move(_parent->_children, this);
    _parent->OnTransformChanged();
  } else if (go->scene()) {
    move(go->scene()->_roots, go);
  }
}

int32_t Transform::GetSiblingIndex() const {
  if (_parent) {
    auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
    return static_cast<int32_t>(it - _parent->_children.begin());
  }
  auto* scene = gameObject()->scene();
  if (!scene) return 0;
  auto& roots = scene->_roots;
  auto it = std::find(roots.begin(), roots.end(), gameObject());
  return static_cast<int32_t>(it - roots.begin());
}

void Transform::MarkDirty() {
  // A dirty node only ever has dirty descendants (a world matrix is computed from the parent's,
  // which cleans the parent first), so the walk ends at the first node found dirty: an animator
  // turning a dozen joints of one body visits each node once per frame, not once per ancestor.
  if (_worldDirty) return;
  MarkTreeDirty();
}

uint64_t Transform::NextStamp() {
  static uint64_t last = 0;  // main thread only, like every transform
  return ++last;
}

// Flag and stamp are set before the callback, so a callback that reads world values gets fresh
// ones. Children go through MarkDirty, which stops at those already dirty.
void Transform::MarkTreeDirty() {
  _worldDirty = true;
  _changeStamp = NextStamp();
  OnTransformChanged();
  for (Transform* c : _children) c->MarkDirty();
}

void Transform::set_localPosition(const Vector3& p) {
  _localPosition = p;
  MarkDirty();
}
void Transform::set_localRotation(const Quaternion& q) {
  _localRotation = glm::normalize(glm::quat(q));
  MarkDirty();
}
void Transform::set_localScale(const Vector3& s) {
  _localScale = s;
  MarkDirty();
}

// Scale applies first, then rotation, then translation, then the parent's matrix. The recursive
// call cleans the ancestors before this node, which is the invariant MarkDirty's early return
// relies on.
const glm::mat4& Transform::localToWorldMatrix() const {
  if (_worldDirty) {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), glm::vec3(_localPosition)) * glm::mat4_cast(glm::quat(_localRotation)) *
                      glm::scale(glm::mat4(1.0f), glm::vec3(_localScale));
    _world = _parent ? _parent->localToWorldMatrix() * local : local;
    _worldDirty = false;
  }
  return _world;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

// A root returns its local position without touching the cache, so this read does not clear the
// dirty flag.
Vector3 Transform::position() const {
  if (!_parent) return _localPosition;
  const glm::mat4& m = localToWorldMatrix();
  return Vector3(m[3][0], m[3][1], m[3][2]);
}

void Transform::set_position(const Vector3& p) {
  _localPosition = _parent ? _parent->InverseTransformPoint(p) : p;
  MarkDirty();
}

Quaternion Transform::rotation() const {
  Quaternion q = _localRotation;
  for (Transform* t = _parent; t; t = t->_parent) q = t->_localRotation * q;
  return q;
}

void Transform::set_rotation(const Quaternion& q) {
  _localRotation = _parent ? Quaternion(Quaternion::Inverse(_parent->rotation()) * q) : q;
  _localRotation = glm::normalize(glm::quat(_localRotation));
  MarkDirty();
}

// Multiplies local scales per axis and ignores rotation: a child of scale 1 under a parent scaled
// (2, 1, 1) reports (2, 1, 1) even when turned 90 degrees about z.
Vector3 Transform::lossyScale() const {
  Vector3 s = _localScale;
  for (Transform* t = _parent; t; t = t->_parent) s = Vector3::Scale(s, t->_localScale);
  return s;
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  set_rotation(q);
  set_position(p);
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
  glm::vec4 r = localToWorldMatrix() * glm::vec4(p.x, p.y, p.z, 1.0f);
  return Vector3(r.x, r.y, r.z);
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  glm::vec4 r = worldToLocalMatrix() * glm::vec4(p.x, p.y, p.z, 1.0f);
  return Vector3(r.x, r.y, r.z);
}

void Transform::Translate(const Vector3& delta, bool worldSpace) {
  set_position(position() + (worldSpace ? delta : TransformDirection(delta)));
}

// Multiplying on the left turns about the world axes, on the right about the node's own axes.
void Transform::Rotate(const Vector3& euler, bool worldSpace) {
  Quaternion q = Quaternion::Euler(euler);
  if (worldSpace) set_rotation(q * rotation());
  else set_localRotation(_localRotation * q);
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
  Vector3 dir = target - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation is left as it was.
  if (dir.sqrMagnitude() < 1e-12f) return;
  set_rotation(Quaternion::LookRotation(dir, worldUp));
}

}  // namespace engine
