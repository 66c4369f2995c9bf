#include "Tramwick.Upgrades/UpgradesTypes.h"

#include "Tramwick.Upgrades/Api/CameraFocuser.h"
#include "Tramwick.Upgrades/Api/ClickableObject.h"
#include "Tramwick.Upgrades/Api/TestUpgradeButton.h"
#include "Tramwick.Upgrades/Api/UnitUpgradeArea.h"
#include "Tramwick.Upgrades/Api/Upgradable.h"
#include "Tramwick.Upgrades/Api/UpgradableMediator.h"
#include "Tramwick.Upgrades/Api/Worker.h"
#include "engine/data/TypeFields.h"

#include <string>

namespace Tramwick::Upgrades {

namespace {
// Adds the fields that the four upgradable components inherit from Upgradable. It is a template
// because each component has its own builder type, and it returns the builder so that the caller
// can chain further fields.
template <class T>
engine::TypeRegistry::Builder<T>& UpgradableFields(engine::TypeRegistry::Builder<T>& b) {
  return b.Field("_type", &Upgradable::_type)
      .Field("_description", &Upgradable::_description)
      .Field("_materialData", &Upgradable::_materialData)
      .Field("_priceCalculator", &Upgradable::_priceCalculator)
      .Field("_currentLevel", &Upgradable::_currentLevel);
}
}  // namespace

void RegisterUpgradesTypes() {
  using engine::TypeRegistry;
  TypeRegistry::Component<::Upgrades::ClickableObject>()
      .Field("_minDragDelta", &::Upgrades::ClickableObject::_minDragDelta)
      .Field("_maxClickTime", &::Upgrades::ClickableObject::_maxClickTime);
  TypeRegistry::Component<::Upgrades::UpgradableMediator>()
      .Field("_unitId", &::Upgrades::UpgradableMediator::_unitId)
      .Field("_clickableObject", &::Upgrades::UpgradableMediator::_clickableObject)
      .Field("_cameraFocuser", &::Upgrades::UpgradableMediator::_cameraFocuser);
  TypeRegistry::Component<::Upgrades::UnitUpgradeArea>()
      .Field("_name", &::Upgrades::UnitUpgradeArea::_name)
      .Field("_upgradables", &::Upgrades::UnitUpgradeArea::_upgradables);
  TypeRegistry::Component<CameraFocuser>()
      .Field("_cameraFocusPos", &CameraFocuser::_cameraFocusPos)
      .Field("_cameraFocusOffset", &CameraFocuser::_cameraFocusOffset)
      .Field("_zoomValue", &CameraFocuser::_zoomValue)
      .Field("_frameSize", &CameraFocuser::_frameSize);
  TypeRegistry::Component<MaterialChanger>().Field("_renderers", &MaterialChanger::_renderers);
  TypeRegistry::Component<VisualController>();
  TypeRegistry::Component<Project::Worker>()
      .Field("_price", &Project::Worker::_price)
      .Field("_icon", &Project::Worker::_icon)
      .Field("_object", &Project::Worker::_object);
  TypeRegistry::Component<::Upgrades::TestUpgradeButton>()
      .Field("_id", &::Upgrades::TestUpgradeButton::_id)
      .Field("_priceText", &::Upgrades::TestUpgradeButton::_priceText)
      .Field("_button", &::Upgrades::TestUpgradeButton::_button)
      .Field("_icon", &::Upgrades::TestUpgradeButton::_icon);

  TypeRegistry::AssetType<UpgradePriceCalculator>()
      .Field("startPrice", &PriceCalculator::startPrice)
      .Field("stepCost", &PriceCalculator::stepCost);
  TypeRegistry::AssetType<UpgradableObjectType>()
      .Field("name", &UpgradableObjectType::name)
      .Field("sprite", &UpgradableObjectType::sprite);
  TypeRegistry::AssetType<UpgradeMaterialData>()
      .Field("defaultMaterial", &UpgradeMaterialData::defaultMaterial)
      .Field("selectedMaterial", &UpgradeMaterialData::selectedMaterial)
      .Field("purchasedMaterial", &UpgradeMaterialData::purchasedMaterial);
  TypeRegistry::AssetType<MeshUpgradeData>().Field("Meshes", &MeshUpgradeData::Meshes);

  {
    auto b = TypeRegistry::Component<UpgradableObject>();
    UpgradableFields(b)
        .Field("_levels", &UpgradableObject::_levels)
        .Field("_meshFilter", &UpgradableObject::_meshFilter)
        .Field("_renderer", &UpgradableObject::_renderer)
        .Field("_props", &UpgradableObject::_props);
  }
  {
    auto b = TypeRegistry::Component<::Upgrades::MeshPackUpgradable>();
    UpgradableFields(b)
        .Field("_levels", &::Upgrades::MeshPackUpgradable::_levels)
        .Field("_visualControllers", &::Upgrades::MeshPackUpgradable::_visualControllers);
  }
  {
    auto b = TypeRegistry::Component<::Upgrades::UpgradableTemplate>();
    UpgradableFields(b).Field("_levels", &::Upgrades::UpgradableTemplate::_levels);
  }
  {
    auto b = TypeRegistry::Component<UpgradableEscalator>();
    UpgradableFields(b).Field("_levels", &UpgradableEscalator::_levels).Field("_duration", &UpgradableEscalator::_duration);
  }
}

}  // namespace Tramwick::Upgrades
