// Upgradable: the older family of self-contained upgradable objects, which keep their own level
// and price (no unit model). Upgrade() always moves to the next level, wrapping to 0 after the
// last, sets Price from the price calculator and raises OnUpgrade, then the class shows the
// change. The selection material is selectedMaterial at level 0 and purchasedMaterial above.
// The game itself drives none of them (the editor may). Main thread only; scene views.
//
// Sections: the shared assets; Upgradable; LevelledUpgradable (the kinds that show one entry of
// a level list: UpgradableObject, MeshPackUpgradable, UpgradableTemplate); UpgradableEscalator.
#pragma once

#include "Tramwick.Upgrades/Api/MaterialComponents.h"
#include "Tramwick.Upgrades/Api/PriceCalculator.h"
#include "ZarvoApp.Utils/ObserverList.h"
#include "engine/core/ClassName.h"
#include "engine/core/Event.h"
#include "engine/data/Asset.h"
#include "engine/inject/View.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tramwick::Upgrades {

// ---- the shared assets ----------------------------------------------------------------------

class UpgradableObjectType : public engine::Asset {
 public:
  ENGINE_CLASS_NAME("Tramwick.Upgrades.UpgradableObjectType")
  std::string name;
  std::shared_ptr<engine::Sprite> sprite;
};

class UpgradeMaterialData : public engine::Asset {
 public:
  ENGINE_CLASS_NAME("Tramwick.Upgrades.UpgradeMaterialData")
  std::shared_ptr<engine::Material> defaultMaterial, selectedMaterial, purchasedMaterial;
};

/// Meshes of an object's levels; kept as data, read by nothing.
class MeshUpgradeData : public engine::Asset {
 public:
  ENGINE_CLASS_NAME("Tramwick.Upgrades.MeshUpgradeData")
  std::vector<std::shared_ptr<engine::Mesh>> Meshes;
};

// ---- Upgradable -----------------------------------------------------------------------------

class Upgradable : public engine::inject::View {
 public:
  std::shared_ptr<UpgradableObjectType> _type;        ///< editable
  std::string _description;                           ///< editable
  std::shared_ptr<UpgradeMaterialData> _materialData;  ///< editable
  std::shared_ptr<PriceCalculator> _priceCalculator;   ///< editable
  int32_t _currentLevel = 0;                          ///< editable
  double Price = 0.0;                                 ///< the price of the next level

  ::ZarvoApp::Utils::ObserverList<Upgradable&>& OnUpgrade() { return _onUpgrade; }

  virtual void Select() = 0;
  virtual void Deselect() = 0;
  virtual void Upgrade() = 0;
  virtual int32_t MaxLevel() const = 0;

  int32_t CurrentLevel() const { return _currentLevel; }
  std::string Name() const { return _type ? _type->name : std::string(); }
  std::shared_ptr<engine::Sprite> Sprite() const { return _type ? _type->sprite : nullptr; }
  const std::string& Description() const { return _description; }

 protected:
  std::shared_ptr<engine::Material> SelectionMaterial() const;
  std::shared_ptr<engine::Material> DefaultMaterial() const;
  double PriceOf(int32_t level) const { return _priceCalculator ? _priceCalculator->GetPrice(level) : 0.0; }
  /// Level + 1 modulo `count`, the new price and OnUpgrade.
  void StepLevel(int32_t count);
  /// The height squash of a level change: shrink, `swap`, grow back (at once for level 1).
  void AnimateChange(std::function<void()> swap);

  ::ZarvoApp::Utils::ObserverList<Upgradable&> _onUpgrade;
};

// ---- the family -----------------------------------------------------------------------------

/// A kind that shows one entry of its level list at a time (a mesh, a template). Start shows the
/// current level deselected and prices the next; Upgrade steps the level and swaps what shows;
/// a selection raises OnSelect, then paints the selection material and shows the renderers; a
/// deselection paints the default material and shows them only for a bought level. A kind says
/// how it shows a level and paints its renderers.
template <class Level>
class LevelledUpgradable : public Upgradable {
 public:
  std::vector<Level> _levels;  ///< editable
  engine::Event<> OnSelect;    ///< editor-wirable

  void Start() override {
    View::Start();
    ShowLevel(_currentLevel);
    Deselect();
    Price = PriceOf(_currentLevel);
  }
  void Select() override {
    OnSelect.Invoke();
    Paint(SelectionMaterial(), true);
  }
  void Deselect() override { Paint(DefaultMaterial(), _currentLevel > 0); }
  void Upgrade() override {
    StepLevel(static_cast<int32_t>(_levels.size()));
    AnimateChange([this] { ShowUpgrade(); });
  }
  int32_t MaxLevel() const override { return static_cast<int32_t>(_levels.size()) - 1; }

 protected:
  virtual void ShowLevel(int32_t level) = 0;
  /// What shows once an upgrade swapped the level; the current level by default.
  virtual void ShowUpgrade() { ShowLevel(_currentLevel); }
  /// Puts `material` on the renderers (none keeps theirs) and shows or hides them.
  virtual void Paint(const std::shared_ptr<engine::Material>& material, bool shown) = 0;
};

class UpgradableObject : public LevelledUpgradable<std::shared_ptr<engine::Mesh>> {
 public:
  ENGINE_CLASS_NAME("Tramwick.Upgrades.UpgradableObject")
  engine::Ref<engine::MeshFilter> _meshFilter;        ///< editable
  engine::Ref<engine::MeshRenderer> _renderer;        ///< editable
  std::vector<engine::Ref<engine::Renderer>> _props;  ///< editable

  /// Paints first, then raises OnSelect; a deselection also shows the props of a bought level.
  void Select() override;
  void Deselect() override;

 private:
  void ShowLevel(int32_t level) override;
  void Paint(const std::shared_ptr<engine::Material>& material, bool shown) override;
};

}  // namespace Tramwick::Upgrades

namespace Upgrades {

class MeshPackUpgradable : public Tramwick::Upgrades::LevelledUpgradable<std::shared_ptr<engine::Mesh>> {
 public:
  ENGINE_CLASS_NAME("Upgrades.MeshPackUpgradable")
  std::vector<engine::Ref<Tramwick::Upgrades::VisualController>> _visualControllers;  ///< editable

 private:
  void ShowLevel(int32_t level) override;
  void Paint(const std::shared_ptr<engine::Material>& material, bool shown) override;
};

/// Levels are templates (`_levels`): the current one is copied under the object.
class UpgradableTemplate : public Tramwick::Upgrades::LevelledUpgradable<engine::Ref<engine::GameObject>> {
 public:
  ENGINE_CLASS_NAME("Upgrades.UpgradableTemplate")
  engine::GameObject* instance() const { return _instance.get(); }

 private:
  /// Copies the level's template under the object (the copy before goes).
  void ShowLevel(int32_t level) override;
  /// The new copy, purchased and shown.
  void ShowUpgrade() override;
  void Paint(const std::shared_ptr<engine::Material>& material, bool shown) override;
  engine::Ref<engine::GameObject> _instance;
  engine::Ref<Tramwick::Upgrades::MaterialChanger> _materialChanger;
};

}  // namespace Upgrades

namespace Tramwick::Upgrades {

class UpgradableEscalator : public Upgradable {
 public:
  ENGINE_CLASS_NAME("Tramwick.Upgrades.UpgradableEscalator")
  std::vector<engine::Ref<engine::GameObject>> _levels;  ///< editable: one active at a time
  float _duration = 5.0f;                                ///< editable [Units: s]
  engine::Event<> OnSelect;

  void Start() override;
  void Select() override;
  void Deselect() override;
  void Upgrade() override;
  int32_t MaxLevel() const override { return static_cast<int32_t>(_levels.size()) - 1; }

 private:
  MaterialChanger* ChangerOf(int32_t level) const;
};

}  // namespace Tramwick::Upgrades
