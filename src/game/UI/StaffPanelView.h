// StaffPanelView: one hireable staff member in the worker window: its icon, a hire button (a
// purchase button) and a fire button; hiring shows the fire button, firing the hire button.
// WorkerWindowView: the list of staff panels, made from a template for each worker while the
// window is open (a second request while open is ignored). Main thread only.
#pragma once

#include "Tramwick.Economics/ICurrency.h"
#include "Tramwick.Upgrades/Api/Worker.h"
#include "engine/core/ClassName.h"
#include "engine/inject/View.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/UI/LabledButtonView.h"
#include "game/UI/PurchaseButtonView.h"
#include "game/UI/Scroll.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tramwick::UI {

class StaffPanelView : public engine::inject::View {
 public:
  ENGINE_CLASS_NAME("Tramwick.UI.StaffPanelView")

  engine::Ref<engine::Image> _icon;               ///< editable
  engine::Ref<PurchaseButtonView> _hireButton;    ///< editable
  engine::Ref<LabledButtonView> _fireButton;      ///< editable

  void SetIcon(std::shared_ptr<engine::Sprite> sprite) {
    if (_icon) _icon->sprite = std::move(sprite);
  }
  void SetHireButton(std::shared_ptr<Tramwick::Economics::ICurrency> currency, double price, std::function<void()> action);
  void SetFireButton(std::function<void()> action);
  void ActivateHireButton(bool value);
  void ActivateFireButton(bool value) { ActivateHireButton(!value); }
};

class WorkerWindowView : public engine::inject::View {
 public:
  ENGINE_CLASS_NAME("Tramwick.UI.WorkerWindowView")

  engine::Ref<engine::Image> _icon;                 ///< editable
  engine::Ref<engine::Text> _header;                ///< editable
  engine::Ref<engine::GameObject> _staffPanelTemplate;  ///< editable: carries a StaffPanelView
  engine::Ref<Scroll> _scroll;                      ///< editable

  void SetIcon(std::shared_ptr<engine::Sprite> sprite) {
    if (_icon) _icon->sprite = std::move(sprite);
  }
  void SetHeader(const std::string& text) {
    if (_header) _header->set_text(text);
  }
  void GenerateStaffPanels(const std::vector<engine::Ref<Tramwick::Project::Worker>>& workers,
                           std::shared_ptr<Tramwick::Economics::ICurrency> currency);
  void OnDisable() override { _isActive = false; }
  bool isActive() const { return _isActive; }

 private:
  bool _isActive = false;
};

}  // namespace Tramwick::UI
