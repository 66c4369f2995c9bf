// AUpgradableSkin: one part of an upgradable object's look (renderers, components that are
// enabled with it, child objects that are active with it) shown for a range of levels given by
// the view's SkinReference. The first Activate initialises the skin; later calls that ask for
// the state it already has return at once (without calling back) unless forced. A SkinAnimation
// and an ASkinSelector on the same object are found the first time they are needed.
// UpgradableSkin is the default implementation. Main thread only.
#pragma once

#include "ZarvoApp.Balance.UpgradableView/Impl/Default/RendererReference.h"
#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace ZarvoApp::Balance::UpgradableView::Impl::Default::Skin {

namespace Animation { class SkinAnimation; }
namespace Selection { class ASkinSelector; }

using Action = std::function<void()>;

class AUpgradableSkin : public engine::Component {
 public:
  std::vector<RendererReference> Renderers;                 ///< editable
  std::vector<engine::Ref<engine::Component>> Components;   ///< editable: enabled with the skin
  std::vector<engine::Ref<engine::GameObject>> Objects;     ///< editable: active with the skin

  bool IsInitialized() const { return _isInitialized; }
  bool IsActive() const { return _isActive; }

  virtual void Activate(bool activate, Action callback, bool immediately, bool force = false) = 0;
  virtual void Upgrade(Action callback, bool immediately) = 0;
  virtual void Select(const std::shared_ptr<engine::Material>& material) = 0;
  virtual void Deselect() = 0;
  /// Ends a running appear, disappear or pulse at once, so IsActive is the state it was heading for.
  virtual void CompleteAnimation() {}

 protected:
  bool _isInitialized = false;
  bool _isActive = false;
};

class UpgradableSkin : public AUpgradableSkin {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.Balance.UpgradableView.Impl.Default.Skin.UpgradableSkin")

  void Activate(bool activate, Action callback, bool immediately, bool force = false) override;
  void Upgrade(Action callback, bool immediately) override;
  void Select(const std::shared_ptr<engine::Material>& material) override;
  void Deselect() override;
  void CompleteAnimation() override;

  /// Authoring: adds a reference for every renderer among the children that none holds yet.
  void FetchRenderers();

 private:
  Animation::SkinAnimation* animation();
  Selection::ASkinSelector* selector();
  void EnableRenderers(bool value);
  void SetParts(bool activate);

  bool _lookedUpAnimation = false;
  bool _lookedUpSelector = false;
  engine::Ref<Animation::SkinAnimation> _animation;
  engine::Ref<Selection::ASkinSelector> _selector;
};

/// The level range a skin is shown for: MinLevel <= level <= MaxLevel.
struct SkinReference {
  ENGINE_CLASS_NAME("ZarvoApp.Balance.UpgradableView.Impl.Default.Skin.SkinReference")
  int32_t MinLevel = 0;
  int32_t MaxLevel = 1;
  engine::Ref<AUpgradableSkin> Skin;

  bool InRange(int32_t level) const { return MinLevel <= level && level <= MaxLevel; }
  bool IsActive() const { return Skin && Skin->IsActive(); }
  bool IsInitialized() const { return Skin && Skin->IsInitialized(); }
};

}  // namespace ZarvoApp::Balance::UpgradableView::Impl::Default::Skin
