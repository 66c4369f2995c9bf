#include "Snackora.UI/UITypes.h"

#include "Snackora.UI/Api/CloudBubble.h"
#include "Snackora.UI/Api/CustomerMood.h"
#include "Snackora.UI/Api/InfiniteLoaderBar.h"
#include "Snackora.UI/Api/LoaderBar.h"
#include "Snackora.UI/Api/SpritesCollection.h"
#include "engine/data/TypeRegistry.h"

namespace UI {

void RegisterSnackoraUITypes() {
  using engine::TypeRegistry;
  TypeRegistry::Component<LoaderBar>(LoaderBar::FULL_NAME)
      .Field("_graphics", &LoaderBar::_graphics)
      .Field("_fill", &LoaderBar::_fill)
      .Field("_duration", &LoaderBar::_duration);
  TypeRegistry::Component<InfiniteLoaderBar>(InfiniteLoaderBar::FULL_NAME)
      .Field("_graphics", &InfiniteLoaderBar::_graphics)
      .Field("_fill", &InfiniteLoaderBar::_fill)
      .Field("_duration", &InfiniteLoaderBar::_duration);
  TypeRegistry::Component<CloudBubble>(CloudBubble::FULL_NAME);
  TypeRegistry::Component<CustomerMood>(CustomerMood::FULL_NAME)
      .Field("_image", &CustomerMood::_image)
      .Field("_moodCloud", &CustomerMood::_moodCloud)
      .Field("_spritesCollection", &CustomerMood::_spritesCollection)
      .Field("_stateUpdateRange", &CustomerMood::_stateUpdateRange);
  TypeRegistry::Component<RandomMood>(RandomMood::FULL_NAME)
      .Field("_image", &RandomMood::_image)
      .Field("_moodCloud", &RandomMood::_moodCloud)
      .Field("_spritesCollection", &RandomMood::_spritesCollection);
  TypeRegistry::AssetType<SpritesCollection>(SpritesCollection::FULL_NAME)
      .Field("_sprites", &SpritesCollection::_sprites)
      .Field("_nullSprite", &SpritesCollection::_nullSprite);
}

}  // namespace UI
