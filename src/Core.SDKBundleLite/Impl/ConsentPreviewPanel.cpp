#include "Core.SDKBundleLite/Impl/ConsentPreviewPanel.h"

#include "Core.SDKBundleLite/Api/ZarvoSDKCore.h"
#include "Core.SDKBundleLite/Impl/StandInRecord.h"
#include "Core.SDKBundleLite/Impl/UserConsent/UserConsentFeature.h"

#include <algorithm>

namespace ZarvoSDK {

std::string ConsentPreviewPanel::Describe(size_t linesPerModule) {
  ZarvoSDKCore* core = ZarvoSDKCore::Instance();
  UserConsentFeature* feature = core ? core->userConsentFeature() : nullptr;
  if (!feature) return "No SDK bundle core.";
  const ConsentData& d = feature->userData;
  std::string out = "Law: " + (d.applicableLaw.empty() ? std::string("(none yet)") : d.applicableLaw) +
                    "   Status: " + ConsentData::ToString(d.consentStatus) + "\n";
  for (auto& [module, consent] : d.modStatus) {
    out += "\n" + module + ": consent " + (consent ? "True" : "False") + "\n";
    auto it = StandInRecord::Modules().find(module);
    if (it == StandInRecord::Modules().end() || it->second.calls.empty()) {
      out += "  (nothing sent)\n";
      continue;
    }
    const auto& calls = it->second.calls;
    size_t first = calls.size() > linesPerModule ? calls.size() - linesPerModule : 0;
    // Counts both the calls skipped here and those the record has already dropped: with 20 kept, 5
    // dropped and a limit of 14, first is 6 and the line reports 11.
    size_t earlier = first + it->second.dropped;
    if (earlier > 0) out += "  ... " + std::to_string(earlier) + " earlier calls (in the log)\n";
    for (size_t i = first; i < calls.size(); ++i) out += "  " + calls[i] + "\n";
  }
  return out;
}

void ConsentPreviewPanel::Refresh() {
  if (!body) return;
  engine::RectTransform* box = panel.get();
  engine::RectTransform* text = body->rectTransform();
  auto* screen = box ? dynamic_cast<engine::RectTransform*>(box->parent()) : nullptr;
  if (!box || !text || !screen) {
    body->set_text(Describe());
    return;
  }
  // The room the panel may take, and what of it the title and margins use.
  const float chrome = box->rect().height - text->rect().height;
  // The anchored y is negative below the top edge: a screen height of 1000, y of -100 and a
  // clearance of 330 leave 570.
  const float room = screen->rect().height + box->anchoredPosition().y - bottomClearance;
  const float width = text->rect().width;
  float height = 0.0f;
  for (size_t lines = MAX_LINES_PER_MODULE;; --lines) {
    body->set_text(Describe(lines));
    height = body->Measure(width).y;
    // Stopping at one line also keeps the unsigned counter from passing zero; if even that text is
    // too tall, the height is clamped to the room.
    if (lines == 1 || height + chrome <= room) break;
  }
  box->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, std::max(chrome, std::min(room, height + chrome)));
}

void ConsentPreviewPanel::Start() { StartRoutine(RefreshLoop()); }

engine::Routine ConsentPreviewPanel::RefreshLoop() {
  while (true) {
    Refresh();
    // Real time keeps the panel refreshing while the game's time scale is 0.
    co_await engine::WaitForSecondsRealtime{0.5f};
  }
}

}  // namespace ZarvoSDK
