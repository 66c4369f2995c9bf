/*
 * Makes sprites from textures and converts their pixel rectangle to texture coordinates.
 */
#include "engine/render/Sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture) {
  auto s = std::make_shared<Sprite>();
  s->texture = std::move(texture);
  if (s->texture) s->set_name(s->texture->name());
  return s;
}

Rect Sprite::textureRect() const {
  if ((rect.width > 0 && rect.height > 0) || !texture) return rect;
  return Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
}

// A 32 by 32 rect at (16, 0) in a 64 by 32 texture gives (0.25, 0, 0.75, 1). Without a usable
// texture size the full range is returned, avoiding a division by zero.
Vector4 Sprite::uvRect() const {
  Rect r = textureRect();
  if (!texture || texture->width() == 0 || texture->height() == 0) return {0, 0, 1, 1};
  float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  return {r.x / w, r.y / h, (r.x + r.width) / w, (r.y + r.height) / h};
}

void Sprite::OnAfterLoad() {
  if (pixelsPerUnit <= 0.0f) pixelsPerUnit = 100.0f;
}

}  // namespace engine
