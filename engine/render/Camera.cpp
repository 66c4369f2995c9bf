/*
 * Keeps a list of enabled cameras and converts between world, viewport and screen positions.
 * OnEnable and OnDisable maintain the list that main and AllCameras read. The conversions all
 * build on worldToCameraMatrix and projectionMatrix, which are computed afresh on each call from
 * the transform, the public settings and the screen size, so nothing has to be invalidated when
 * those change.
 */
#include "engine/render/Camera.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

namespace {
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> cams;
  return cams;
}
}  // namespace

void Camera::OnEnable() { Enabled().push_back(this); }
void Camera::OnDisable() { std::erase(Enabled(), this); }

// The list is in the order of enabling, so among several tagged cameras the one enabled earliest
// wins, whatever its depth.
Camera* Camera::main() {
  for (Camera* c : Enabled())
    if (c->gameObject()->CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> cams;
  AllCameras(cams);
  return cams;
}

void Camera::AllCameras(std::vector<Camera*>& out) {
  out.assign(Enabled().begin(), Enabled().end());
  // An insertion sort: stable, and unlike std::stable_sort it needs no buffer (a few cameras).
  for (size_t i = 1; i < out.size(); ++i)
    for (size_t j = i; j > 0 && out[j]->depth < out[j - 1]->depth; --j) std::swap(out[j], out[j - 1]);
}

// At least one pixel, so that aspect and ScreenPointToRay never divide by zero on an empty
// viewport.
int Camera::pixelWidth() const { return std::max(1, static_cast<int>(Screen::width() * rect.width)); }
int Camera::pixelHeight() const { return std::max(1, static_cast<int>(Screen::height() * rect.height)); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

glm::mat4 Camera::worldToCameraMatrix() const {
  // Our world is left-handed (+Z forward); GL view space looks down -Z: flip z after the inverse.
  glm::mat4 flip = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
  Transform* t = transform();
  // Only position and rotation go in; a scaled object does not stretch the view.
  glm::mat4 camToWorld = glm::translate(glm::mat4(1.0f), glm::vec3(t->position())) * glm::mat4_cast(glm::quat(t->rotation()));
  return flip * glm::inverse(camToWorld);
}

glm::mat4 Camera::projectionMatrix() const {
  float a = aspect();
  if (orthographic) {
    float h = orthographicSize;
    return glm::ortho(-h * a, h * a, -h, h, nearClipPlane, farClipPlane);
  }
  return glm::perspective(glm::radians(fieldOfView), a, nearClipPlane, farClipPlane);
}

Ray Camera::ScreenPointToRay(const Vector3& sp) const {
  // Maps the camera's viewport to -1..1: on a 1920 pixel wide screen with rect.x and rect.width at
  // 0.5, x = 1440 gives (1440 - 960) / 960 * 2 - 1 = 0, the middle.
  float nx = ((sp.x - rect.x * Screen::width()) / pixelWidth()) * 2.0f - 1.0f;
  float ny = ((sp.y - rect.y * Screen::height()) / pixelHeight()) * 2.0f - 1.0f;
  glm::mat4 inv = glm::inverse(projectionMatrix() * worldToCameraMatrix());
  // Unprojects the same pixel on the near and far planes; the ray therefore starts on the near
  // plane, not at the camera.
  glm::vec4 n = inv * glm::vec4(nx, ny, -1.0f, 1.0f);
  glm::vec4 f = inv * glm::vec4(nx, ny, 1.0f, 1.0f);
  Vector3 pn = glm::vec3(n) / n.w;
  Vector3 pf = glm::vec3(f) / f.w;
  return Ray(pn, pf - pn);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& w) const {
  glm::vec4 view = worldToCameraMatrix() * glm::vec4(w.x, w.y, w.z, 1.0f);
  glm::vec4 clip = projectionMatrix() * view;
  // In perspective w is the distance in front of the camera, so a point level with it would divide
  // by zero; it lands at 0.5, 0.5 instead. Behind the camera w is negative and x and y come out
  // mirrored, so check z first.
  float iw = clip.w != 0.0f ? 1.0f / clip.w : 0.0f;
  return {(clip.x * iw + 1.0f) * 0.5f, (clip.y * iw + 1.0f) * 0.5f, -view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& w) const {
  Vector3 v = WorldToViewportPoint(w);
  return {rect.x * Screen::width() + v.x * pixelWidth(), rect.y * Screen::height() + v.y * pixelHeight(), v.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& sp) const {
  Ray r = ScreenPointToRay(sp);
  // Distance along the view axis, not along the ray.
  Vector3 fwd = transform()->forward();
  float cosA = Vector3::Dot(r.direction, fwd);
  if (orthographic) {
    // Moves the ray's origin back from the near plane to the camera's own plane, so that sp.z
    // counts from the camera.
    Vector3 origin = r.origin - fwd * Vector3::Dot(r.origin - transform()->position(), fwd);
    return origin + fwd * sp.z;
  }
  // Dividing by the cosine makes the depth come out as sp.z: with a unit direction and cosA 0.5, a
  // depth of 10 lies 20 along the ray.
  return transform()->position() + r.direction * (cosA != 0.0f ? sp.z / cosA : 0.0f);
}

}  // namespace engine
