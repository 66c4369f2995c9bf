/*
 * Hides the close button on Awake and forwards its clicks to the handler set at that moment; an
 * absent label or button is skipped.
 */
#include "Core.SDKBundleLite/Impl/Ads/AdPlaceholderView.h"

#include "engine/core/GameObject.h"

namespace ZarvoSDK {

void AdPlaceholderView::Awake() {
  if (closeButton) {
    closeButton->gameObject()->SetActive(false);
    closeButton->onClick.AddListener([this] {
      if (onClose) onClose();
    });
  }
}

void AdPlaceholderView::SetLabel(const std::string& text) {
  if (label) label->set_text(text);
}

void AdPlaceholderView::RevealClose() {
  if (closeButton) closeButton->gameObject()->SetActive(true);
}

}  // namespace ZarvoSDK
