// IUpgradableView: the look of an upgradable scene object, driven by its mediator. UpdateSkin
// shows the look of a level (at once, or with the skins' disappear/appear/pulse animations);
// Select and Deselect highlight the present look and preview the next level's one.
// Main thread only.
#pragma once

#include <cstdint>

namespace ZarvoApp::Balance::UpgradableView::Api {

class IUpgradableView {
 public:
  virtual ~IUpgradableView() = default;
  virtual void UpdateSkin(int32_t level, bool immediately) = 0;
  virtual void Select() = 0;
  virtual void Deselect() = 0;
};

}  // namespace ZarvoApp::Balance::UpgradableView::Api
