// MeshRenderer: draws the MeshFilter's mesh of its object with its materials (one per
// sub-mesh; our meshes have one, so the first material is used). In JSON:
//   {"type": "MeshRenderer", "material": "Materials/Wood"}  or  "materials": ["Materials/Wood"]
#pragma once

#include "engine/core/ClassName.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
 public:
  MeshRenderer() : Renderer(Kind::Mesh) {}
  /// The object's MeshFilter mesh, or nullptr.
  Mesh* sharedMesh() const;
  Bounds bounds() const override;
  ENGINE_CLASS_NAME("Engine.MeshRenderer")
};

}  // namespace engine
