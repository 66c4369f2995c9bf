// Mesh: triangle geometry (positions, normals, texture coordinates, 32-bit indices) and the
// built-in primitives. An asset: shared by every MeshFilter that shows it. The renderer keeps a
// GPU copy and refreshes it when `version()` changes (call MarkModified after editing the
// arrays). Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/data/Asset.h"
#include "engine/math/Geometry.h"
#include "engine/math/Vector.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

/// The built-in primitives, numbered like the mobile engine we follow.
enum class PrimitiveType { Sphere = 0, Capsule = 1, Cylinder = 2, Cube = 3, Plane = 4, Quad = 5 };

class Mesh : public Asset {
 public:
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;      ///< one per vertex (recomputed by RecalculateNormals)
  std::vector<Vector2> uv;           ///< one per vertex, or empty
  std::vector<uint32_t> triangles;   ///< three indices per triangle

  /// A coarser stand-in for when the mesh is small on screen.
  struct Lod {
    /// The stand-in is drawn when the mesh's world bounding sphere spans at most this many
    /// pixels (or shadow-map texels) across.
    float belowPixels = 0.0f;
    std::shared_ptr<Mesh> mesh;
  };
  /// Stand-ins from the finest to the coarsest (falling belowPixels); empty: always this mesh.
  std::vector<Lod> lods;
  /// The mesh to draw where the bounding sphere spans `pixels` across: this one or a stand-in.
  const Mesh* ForPixels(float pixels) const {
    const Mesh* pick = this;
    for (const Lod& l : lods) {
      if (pixels > l.belowPixels) break;
      pick = l.mesh.get();
    }
    return pick;
  }

  const Bounds& bounds() const { return _bounds; }
  void RecalculateBounds();
  /// Smooth normals from the triangles (area weighted).
  void RecalculateNormals();
  /// Recomputes the bounds and bumps the version so renderers upload the new data.
  void MarkModified();
  uint32_t version() const { return _version; }

  /// The shared built-in mesh of a primitive (made once). Sizes follow the usual convention:
  /// cube 1 m, sphere diameter 1 m, cylinder and capsule 2 m tall with diameter 1 m, plane
  /// 10 x 10 m facing +Y, quad 1 x 1 m facing -Z. The round ones (sphere, capsule, cylinder)
  /// carry coarser stand-ins in `lods`, each used while its facets stay within half a pixel of
  /// the true outline.
  static std::shared_ptr<Mesh> GetBuiltin(PrimitiveType type);

  ENGINE_CLASS_NAME("Engine.Mesh")

 private:
  Bounds _bounds;
  uint32_t _version = 1;
};

}  // namespace engine
