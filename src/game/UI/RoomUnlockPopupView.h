// RoomUnlockPopupView: offers a room for unlocking: its name, the unlock time and a purchase
// button; a purchase closes the pop-up. ProjectVersionView: "v<version> (<build>)" and the
// platform's name in a small folder that a tap slides in and out. Main thread only.
#pragma once

#include "Tramwick.Economics/ICurrency.h"
#include "engine/core/ClassName.h"
#include "engine/inject/View.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/UI/PurchaseButtonView.h"
#include "game/UI/TimerView.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Tramwick::UI {

class RoomUnlockPopupView : public engine::inject::View {
 public:
  ENGINE_CLASS_NAME("Tramwick.UI.RoomUnlockPopupView")

  engine::Ref<PurchaseButtonView> _purchaseButton;  ///< editable
  engine::Ref<TimerView> _timer;                    ///< editable
  engine::Ref<engine::Text> _roomName;              ///< editable

  void OnEnable() override {
    if (_subscribed || !_purchaseButton) return;
    _subscribed = true;
    _purchaseButton->OnPurchase.AddListener([this] { Close(); });
  }
  void Close() { gameObject()->SetActive(false); }
  void SetRoomName(const std::string& name) {
    if (_roomName) _roomName->set_text(name);
  }
  void SetTime(float minutes) {
    if (_timer) _timer->SetTime(std::chrono::duration<double>(static_cast<double>(minutes) * 60.0));
  }
  void Initilize(std::shared_ptr<Tramwick::Economics::ICurrency> currency, double price, std::function<void()> action) {
    if (_purchaseButton) _purchaseButton->Initilize(std::move(currency), price, std::move(action));
  }

 private:
  bool _subscribed = false;
};

}  // namespace Tramwick::UI

namespace Pellworth::Preview::View::Impl {

class ProjectVersionView : public engine::Component, public engine::IPointerClickHandler {
 public:
  ENGINE_CLASS_NAME("Pellworth.Preview.View.Impl.ProjectVersionView")

  engine::Ref<engine::RectTransform> _versionFolderRect;  ///< editable
  engine::Ref<engine::Text> _versionText;                 ///< editable
  engine::Ref<engine::Text> _platformText;                ///< editable
  std::string buildNumber;                                ///< editable

  void Awake() override;
  void OnPointerClick(engine::PointerEventData&) override { Toggle(); }
  void Toggle();
  bool isActive() const { return _isActive; }

 private:
  bool _isActive = true;
};

}  // namespace Pellworth::Preview::View::Impl
