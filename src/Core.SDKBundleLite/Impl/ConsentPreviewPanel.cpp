#include "Core.SDKBundleLite/Impl/ConsentPreviewPanel.h"

#include "Core.SDKBundleLite/Api/ZarvoSDKCore.h"
#include "Core.SDKBundleLite/Impl/StandInRecord.h"
#include "Core.SDKBundleLite/Impl/UserConsent/UserConsentFeature.h"

namespace ZarvoSDK {

std::string ConsentPreviewPanel::Describe() {
  ZarvoSDKCore* core = ZarvoSDKCore::Instance();
  UserConsentFeature* feature = core ? core->userConsentFeature() : nullptr;
  if (!feature) return "No SDK bundle core.";
  const ConsentData& d = feature->userData;
  std::string out = "Law: " + (d.applicableLaw.empty() ? std::string("(none yet)") : d.applicableLaw) +
                    "   Status: " + ConsentData::ToString(d.consentStatus) + "\n";
  for (auto& [module, consent] : d.modStatus) {
    out += "\n" + module + ": consent " + (consent ? "True" : "False") + "\n";
    auto it = StandInRecord::Calls().find(module);
    if (it == StandInRecord::Calls().end() || it->second.empty()) {
      out += "  (nothing sent)\n";
      continue;
    }
    const auto& calls = it->second;
    size_t first = calls.size() > MAX_LINES_PER_MODULE ? calls.size() - MAX_LINES_PER_MODULE : 0;
    if (first > 0) out += "  ... " + std::to_string(first) + " earlier calls (in the log)\n";
    for (size_t i = first; i < calls.size(); ++i) out += "  " + calls[i] + "\n";
  }
  return out;
}

void ConsentPreviewPanel::Refresh() {
  if (body) body->set_text(Describe());
}

void ConsentPreviewPanel::Start() { StartRoutine(RefreshLoop()); }

engine::Routine ConsentPreviewPanel::RefreshLoop() {
  while (true) {
    Refresh();
    co_await engine::WaitForSecondsRealtime{0.5f};
  }
}

}  // namespace ZarvoSDK
