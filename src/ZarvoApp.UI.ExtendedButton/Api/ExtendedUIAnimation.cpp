/*
 * Notes the object's transform as a rectangle; _rect stays null for other transforms.
 */
#include "ZarvoApp.UI.ExtendedButton/Api/ExtendedUIAnimation.h"

#include "engine/ui/RectTransform.h"

namespace ZarvoApp::UI::ExtendedButton::Api {

void ExtendedUIAnimation::Awake() { _rect = dynamic_cast<engine::RectTransform*>(transform()); }

}  // namespace ZarvoApp::UI::ExtendedButton::Api
