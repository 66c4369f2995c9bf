// SpritesCollection: a list of pictures picked by index, with a stand-in picture for an index out
// of range (mood bubbles draw a random one). A configuration asset, shared and read-only at run
// time.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/data/Asset.h"
#include "engine/render/Sprite.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace UI {

class SpritesCollection : public engine::Asset {
 public:
  ENGINE_CLASS_NAME("UI.SpritesCollection")

  std::vector<std::shared_ptr<engine::Sprite>> _sprites;
  std::shared_ptr<engine::Sprite> _nullSprite;

  int32_t Count() const { return static_cast<int32_t>(_sprites.size()); }
  /// The picture at `index`, or `_nullSprite` when the index is out of range.
  std::shared_ptr<engine::Sprite> GetSprite(int32_t index) const;
};

}  // namespace UI
