/*
 * Tells the type registry which UI components and assets exist and which of their members can be
 * reached by name. Each entry pairs a string with a member pointer, so renaming a member means
 * changing the pointer here, while changing the string changes the name under which data finds the
 * field.
 */
#include "Snackora.UI/UITypes.h"

#include "Snackora.UI/Api/CloudBubble.h"
#include "Snackora.UI/Api/CustomerMood.h"
#include "Snackora.UI/Api/InfiniteLoaderBar.h"
#include "Snackora.UI/Api/LoaderBar.h"
#include "Snackora.UI/Api/SpritesCollection.h"
#include "engine/data/TypeFields.h"

namespace UI {

void RegisterSnackoraUITypes() {
  using engine::TypeRegistry;
  TypeRegistry::Component<LoaderBar>()
      .Field("_graphics", &LoaderBar::_graphics)
      .Field("_fill", &LoaderBar::_fill)
      .Field("_duration", &LoaderBar::_duration);
  TypeRegistry::Component<InfiniteLoaderBar>()
      .Field("_graphics", &InfiniteLoaderBar::_graphics)
      .Field("_fill", &InfiniteLoaderBar::_fill)
      .Field("_duration", &InfiniteLoaderBar::_duration);
  // No fields are listed because the bubble works out its transform and facing in Start.
  TypeRegistry::Component<CloudBubble>();
  TypeRegistry::Component<CustomerMood>()
      .Field("_image", &CustomerMood::_image)
      .Field("_moodCloud", &CustomerMood::_moodCloud)
      .Field("_spritesCollection", &CustomerMood::_spritesCollection)
      .Field("_waitingSprites", &CustomerMood::_waitingSprites)
      .Field("_stateUpdateRange", &CustomerMood::_stateUpdateRange);
  TypeRegistry::Component<RandomMood>()
      .Field("_image", &RandomMood::_image)
      .Field("_moodCloud", &RandomMood::_moodCloud)
      .Field("_spritesCollection", &RandomMood::_spritesCollection);
  // Registered as an asset, not a component: the moods refer to a collection through their own
  // fields.
  TypeRegistry::AssetType<SpritesCollection>()
      .Field("_sprites", &SpritesCollection::_sprites)
      .Field("_nullSprite", &SpritesCollection::_nullSprite);
}

}  // namespace UI
