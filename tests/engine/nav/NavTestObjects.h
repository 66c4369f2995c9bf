// Scene pieces the navigation tests build their levels from.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <string>

namespace engine::navtest {

/// A cube of `size` at `pos` under `parent`, drawn (so a surface above it bakes it).
inline GameObject* Box(const std::string& name, Transform* parent, const Vector3& pos, const Vector3& size) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(parent, false);
  go->transform()->set_localPosition(pos);
  go->transform()->set_localScale(size);
  go->AddComponent<MeshFilter>()->SetPrimitive(PrimitiveType::Cube);
  go->AddComponent<MeshRenderer>();
  return go;
}

}  // namespace engine::navtest
