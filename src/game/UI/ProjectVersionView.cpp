/*
 * Fills in the version and platform texts on waking and moves the folder between two fixed
 * positions on each toggle.
 */
#include "engine/core/Application.h"
#include "game/UI/RoomUnlockPopupView.h"

namespace Pellworth::Preview::View::Impl {

void ProjectVersionView::Awake() {
  if (_versionText) _versionText->set_text("v" + engine::Application::version() + " (" + buildNumber + ")");
  if (_platformText) _platformText->set_text(engine::Application::platform());
}

void ProjectVersionView::Toggle() {
  _isActive = !_isActive;
  // The flag starts true, so the first toggle moves the folder down to -500.
  if (_versionFolderRect) _versionFolderRect->set_anchoredPosition(_isActive ? engine::Vector2(0.0f, 0.0f) : engine::Vector2(0.0f, -500.0f));
}

}  // namespace Pellworth::Preview::View::Impl
