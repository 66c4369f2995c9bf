// Material: how a surface is shaded: a colour, an optional main texture with tiling, the
// shader family and whether it blends. A JSON asset under resources/Materials/ ("$type":
// "Material") shared by every renderer that names it; MeshRenderer::material() makes the
// renderer's own copy the first time it is asked. Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/data/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>

namespace engine {

enum class ShaderKind {
  Lit = 0,          ///< one directional light plus ambient
  Unlit = 1,        ///< colour x texture, no lighting
};

class Material : public Asset {
 public:
  Material() = default;
  /// A copy with the same values, named "<name> (Instance)" (not cached, no resource path).
  std::shared_ptr<Material> Clone() const;

  Color color = Color::white();
  std::shared_ptr<Texture> mainTexture;           ///< nullptr: plain colour
  Vector2 mainTextureScale{1.0f, 1.0f};
  Vector2 mainTextureOffset{0.0f, 0.0f};
  ShaderKind shader = ShaderKind::Lit;
  bool transparent = false;                       ///< blended, drawn after the opaque surfaces
  float emission = 0.0f;                          ///< [Limit: 0..1] share of the colour shown unlit
  int32_t renderQueue = 2000;                     ///< draw order among materials (transparent: 3000)
  bool doubleSided = false;                       ///< draw back faces too (front faces wind clockwise)

  void SetColor(const Color& c) { color = c; }
  void OnAfterLoad() override;
  ENGINE_CLASS_NAME("Engine.Material")
};

}  // namespace engine
