// SelectableSound: gives a plain toolkit control that is not a ButtonExtended (a toggle, an object
// button of the upgrade window) the button sound of its object: on each press it tells the
// IButtonSound on the same object (AudioButtonSound, SilentButtonSound) whether the control could
// be used, then passes the press on, so it clicks or thuds like every ButtonExtended. A scene
// component; main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/ui/EventData.h"

namespace ZarvoApp::UI::ExtendedButton::Impl {

class SelectableSound final : public engine::Component, public engine::IPointerDownHandler {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.UI.ExtendedButton.Impl.SelectableSound")

  void OnPointerDown(engine::PointerEventData& eventData) override;
};

}  // namespace ZarvoApp::UI::ExtendedButton::Impl
