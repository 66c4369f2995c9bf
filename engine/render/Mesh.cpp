#include "engine/render/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace engine {

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    _bounds = Bounds();
    return;
  }
  Vector3 mn = vertices[0], mx = vertices[0];
  for (auto& v : vertices) {
    mn = Vector3::Min(mn, v);
    mx = Vector3::Max(mx, v);
  }
  _bounds.SetMinMax(mn, mx);
}

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vector3::zero());
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
    // Clockwise winding seen from the front (left-handed world), so the cross product is (c-a)x(b-a).
    Vector3 n = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    normals[a] = normals[a] + n;
    normals[b] = normals[b] + n;
    normals[c] = normals[c] + n;
  }
  for (auto& n : normals) n = n.normalized();
}

void Mesh::MarkModified() {
  RecalculateBounds();
  ++_version;
}

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

struct Builder {
  std::shared_ptr<Mesh> m = std::make_shared<Mesh>();
  uint32_t Add(Vector3 p, Vector3 n, Vector2 t) {
    m->vertices.push_back(p);
    m->normals.push_back(n);
    m->uv.push_back(t);
    return static_cast<uint32_t>(m->vertices.size() - 1);
  }
  // Triangles are wound clockwise seen from the side the normal points to (our front faces).
  void Tri(uint32_t a, uint32_t b, uint32_t c) { m->triangles.insert(m->triangles.end(), {a, b, c}); }
  void QuadFace(Vector3 center, Vector3 right, Vector3 up, Vector3 n) {
    uint32_t a = Add(center - right - up, n, {0, 0});
    uint32_t b = Add(center - right + up, n, {0, 1});
    uint32_t c = Add(center + right + up, n, {1, 1});
    uint32_t d = Add(center + right - up, n, {1, 0});
    Tri(a, b, c);
    Tri(a, c, d);
  }
};

std::shared_ptr<Mesh> MakeCube() {
  Builder b;
  const float h = 0.5f;
  // Each face: normal, right and up seen from outside (left-handed: right x up = -normal... we
  // pick right/up so that the quad winds clockwise seen from outside).
  struct Face { Vector3 n, r, u; };
  const std::array<Face, 6> faces = {{
      {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},    // back face (towards -Z, seen from -Z)
      {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},    // front
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},     // right
      {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},   // left
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},     // top
      {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},   // bottom
  }};
  for (auto& f : faces) b.QuadFace(f.n * h, f.r * h, f.u * h, f.n);
  return b.m;
}

std::shared_ptr<Mesh> MakePlane(float size, int cells, Vector3 n, Vector3 r, Vector3 u) {
  Builder b;
  for (int y = 0; y <= cells; ++y)
    for (int x = 0; x <= cells; ++x) {
      float fx = static_cast<float>(x) / cells, fy = static_cast<float>(y) / cells;
      b.Add(r * ((fx - 0.5f) * size) + u * ((fy - 0.5f) * size), n, {fx, fy});
    }
  auto idx = [cells](int x, int y) { return static_cast<uint32_t>(y * (cells + 1) + x); };
  for (int y = 0; y < cells; ++y)
    for (int x = 0; x < cells; ++x) {
      b.Tri(idx(x, y), idx(x, y + 1), idx(x + 1, y + 1));
      b.Tri(idx(x, y), idx(x + 1, y + 1), idx(x + 1, y));
    }
  return b.m;
}

// A surface of revolution around Y: rings from the bottom to the top, each with a radius and a
// height; normals given per ring as (radial, vertical) weights.
struct Ring { float y, radius, nr, ny, v; };

void Revolve(Builder& b, const std::vector<Ring>& rings, int segments) {
  uint32_t base = static_cast<uint32_t>(b.m->vertices.size());
  for (auto& ring : rings)
    for (int s = 0; s <= segments; ++s) {
      float a = 2.0f * kPi * static_cast<float>(s) / segments;
      float ca = std::cos(a), sa = std::sin(a);
      b.Add({ca * ring.radius, ring.y, sa * ring.radius}, Vector3(ca * ring.nr, ring.ny, sa * ring.nr).normalized(),
            {static_cast<float>(s) / segments, ring.v});
    }
  uint32_t row = static_cast<uint32_t>(segments + 1);
  for (size_t r = 0; r + 1 < rings.size(); ++r)
    for (int s = 0; s < segments; ++s) {
      uint32_t a = base + static_cast<uint32_t>(r) * row + s, c = a + row;
      // Angle grows from +X towards +Z, which is clockwise seen from +Y in a left-handed world;
      // seen from outside that makes (a, c, c+1) clockwise.
      b.Tri(a, c, c + 1);
      b.Tri(a, c + 1, a + 1);
    }
}

void Cap(Builder& b, float y, float radius, bool top, int segments) {
  Vector3 n = top ? Vector3::up() : Vector3::down();
  uint32_t center = b.Add({0, y, 0}, n, {0.5f, 0.5f});
  uint32_t first = static_cast<uint32_t>(b.m->vertices.size());
  for (int s = 0; s <= segments; ++s) {
    float a = 2.0f * kPi * static_cast<float>(s) / segments;
    b.Add({std::cos(a) * radius, y, std::sin(a) * radius}, n, {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
  }
  for (int s = 0; s < segments; ++s) {
    if (top) b.Tri(center, first + s + 1, first + s);
    else b.Tri(center, first + s, first + s + 1);
  }
}

std::shared_ptr<Mesh> MakeCylinder(int seg) {
  Builder b;
  Revolve(b, {{-1.0f, 0.5f, 1, 0, 0}, {1.0f, 0.5f, 1, 0, 1}}, seg);
  Cap(b, 1.0f, 0.5f, true, seg);
  Cap(b, -1.0f, 0.5f, false, seg);
  return b.m;
}

std::vector<Ring> SphereRings(float radius, float yOffsetTop, float yOffsetBottom, int stacks, float vScale) {
  std::vector<Ring> rings;
  for (int i = 0; i <= stacks; ++i) {
    float phi = -kPi / 2 + kPi * static_cast<float>(i) / stacks;  // -90..90 degrees
    float y = std::sin(phi) * radius, r = std::cos(phi) * radius;
    float off = phi < 0 ? yOffsetBottom : yOffsetTop;
    rings.push_back({y + off, r, std::cos(phi), std::sin(phi), static_cast<float>(i) / stacks * vScale});
  }
  return rings;
}

std::shared_ptr<Mesh> MakeSphere(int segments, int stacks) {
  Builder b;
  Revolve(b, SphereRings(0.5f, 0, 0, stacks, 1.0f), segments);
  return b.m;
}

std::shared_ptr<Mesh> MakeCapsule(int segments, int stacks) {
  Builder b;
  // The lower half sphere ends on the equator 0.5 m below the centre, the upper one starts on
  // the equator 0.5 m above it; the band between them is the straight part (stacks is even).
  std::vector<Ring> rings;
  for (int i = 0; i <= stacks; ++i) {
    float phi = -kPi / 2 + kPi * static_cast<float>(i) / stacks;
    float y = std::sin(phi) * 0.5f, r = std::cos(phi) * 0.5f;
    float v = static_cast<float>(i) / stacks;
    if (i < stacks / 2) rings.push_back({y - 0.5f, r, std::cos(phi), std::sin(phi), v});
    else if (i == stacks / 2) {
      rings.push_back({-0.5f, 0.5f, 1, 0, v});
      rings.push_back({0.5f, 0.5f, 1, 0, v});
    } else rings.push_back({y + 0.5f, r, std::cos(phi), std::sin(phi), v});
  }
  Revolve(b, rings, segments);
  return b.m;
}

/// A round primitive at a number of segments around (and its stacks, for sphere and capsule).
std::shared_ptr<Mesh> MakeRound(PrimitiveType type, int segments) {
  const int stacks = std::max(4, segments * 2 / 3 / 2 * 2);
  switch (type) {
    case PrimitiveType::Sphere: return MakeSphere(segments, stacks);
    case PrimitiveType::Capsule: return MakeCapsule(segments, stacks);
    default: return MakeCylinder(segments);
  }
}

/// The finest round primitive and its stand-ins. A circle of radius r drawn with n facets strays
/// r (1 - cos(pi / n)) from the true outline at most; a level serves while that stays within half
/// a pixel. The chain speaks of the bounding sphere of the mesh's box (what the renderer
/// measures), so the round radius is taken as its part of that.
std::shared_ptr<Mesh> MakeRoundWithLods(PrimitiveType type, const char* name) {
  constexpr int kFinest = 24;
  constexpr int kCoarser[] = {12, 8, 6};
  constexpr float kMaxStrayPixels = 0.5f;
  std::shared_ptr<Mesh> finest = MakeRound(type, kFinest);
  finest->set_name(name);
  finest->RecalculateBounds();
  const float roundRadius = 0.5f;
  const float boundingDiameter = 2.0f * finest->bounds().extents.magnitude();
  for (int n : kCoarser) {
    std::shared_ptr<Mesh> m = MakeRound(type, n);
    m->set_name(std::string(name) + " (" + std::to_string(n) + " sides)");
    m->RecalculateBounds();
    const float maxRadiusPixels = kMaxStrayPixels / (1.0f - std::cos(kPi / static_cast<float>(n)));
    finest->lods.push_back({maxRadiusPixels * boundingDiameter / roundRadius, std::move(m)});
  }
  return finest;
}

}  // namespace

std::shared_ptr<Mesh> Mesh::GetBuiltin(PrimitiveType type) {
  static std::array<std::shared_ptr<Mesh>, 6> cache;
  auto i = static_cast<size_t>(type);
  if (i >= cache.size()) return nullptr;
  if (!cache[i]) {
    std::shared_ptr<Mesh> m;
    switch (type) {
      case PrimitiveType::Sphere: m = MakeRoundWithLods(type, "Sphere"); break;
      case PrimitiveType::Capsule: m = MakeRoundWithLods(type, "Capsule"); break;
      case PrimitiveType::Cylinder: m = MakeRoundWithLods(type, "Cylinder"); break;
      case PrimitiveType::Cube: m = MakeCube(); m->set_name("Cube"); break;
      case PrimitiveType::Plane: m = MakePlane(10.0f, 10, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}); m->set_name("Plane"); break;
      case PrimitiveType::Quad: m = MakePlane(1.0f, 1, {0, 0, -1}, {1, 0, 0}, {0, 1, 0}); m->set_name("Quad"); break;
    }
    m->RecalculateBounds();
    cache[i] = m;
  }
  return cache[i];
}

}  // namespace engine
