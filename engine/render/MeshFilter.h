// MeshFilter: which mesh an object shows. The MeshRenderer on the same object draws it.
// In JSON: "primitive": "Cube" (a built-in mesh) or "mesh": "Path/To/MeshAsset".
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace engine {

class MeshFilter : public Component {
 public:
  std::shared_ptr<Mesh> sharedMesh;

  std::shared_ptr<Mesh> mesh() const { return sharedMesh; }
  void set_mesh(std::shared_ptr<Mesh> m) { sharedMesh = std::move(m); }
  void SetPrimitive(PrimitiveType type) { sharedMesh = Mesh::GetBuiltin(type); }

  ENGINE_CLASS_NAME("Engine.MeshFilter")
};

}  // namespace engine
