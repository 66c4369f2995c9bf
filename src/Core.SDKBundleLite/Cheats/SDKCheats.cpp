/*
 * Lets a developer send ad and consent requests to the SDK bundle from cheat buttons. A static
 * table ties the cheat ids and labels to member functions, and those functions keep no state of
 * their own: they fetch the live core at the moment of the click, log, and pass the request on. Ad
 * requests name no ad unit, and the ad modules are reached through the core, not directly.
 */
#include "Core.SDKBundleLite/Cheats/SDKCheats.h"

#include "Core.SDKBundleLite/Api/ZarvoSDKCore.h"
#include "Core.SDKBundleLite/Impl/UserConsent/UserConsentFeature.h"
#include "ZarvoApp.Cheats/Api/ICheatService.h"
#include "engine/core/Debug.h"

#include <string>

namespace ZarvoSDK {

using namespace ZarvoApp::Cheats::Api;

namespace {
// The placement the game's own rewarded videos use, so the reward reaches the game's delegate.
constexpr const char* REWARD_PLACEMENT = "callback_rv_received";

// The core can be absent at one click and live at the next, so its pointer is not kept between
// calls. On null the warning naming `cheat` has already been logged, and callers only need to
// return.
ZarvoSDKCore* LiveCore(const char* cheat) {
  ZarvoSDKCore* core = ZarvoSDKCore::Instance();
  if (!core) engine::Debug::LogWarning(engine::LogPrefix(SDKCheats::kShortName, cheat) + "no SDK bundle core; nothing done");
  return core;
}

const char* Ready(bool ready) { return ready ? "ready" : "not ready (nothing is shown)"; }
}  // namespace

const CheatClassDeclaration& SDKCheats::Declaration() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. In the chain, an Entry and a Group follow the Method they describe; the four ad cheats
  // repeat the same group id, "sdk_ads".
  static const CheatClassDeclaration table =
      CheatTable<SDKCheats>("SDKCheats")
          .Class(CheatClass("SDK Bundle"))
          .Context("game")
          .Method(&SDKCheats::ShowInterstitial, "ShowInterstitial")
          .Entry(CheatMethod("sdk_show_inter", "Show Interstitial", CheatMethodTypes::Operation))
          .Group(CheatGroup("sdk_ads", "Ads"))
          .Method(&SDKCheats::ShowRewardedVideo, "ShowRewardedVideo")
          .Entry(CheatMethod("sdk_show_rv", "Show Rewarded Video", CheatMethodTypes::Operation))
          .Group(CheatGroup("sdk_ads", "Ads"))
          .Method(&SDKCheats::ShowBanner, "ShowBanner")
          .Entry(CheatMethod("sdk_show_banner", "Show Banner", CheatMethodTypes::Operation))
          .Group(CheatGroup("sdk_ads", "Ads"))
          .Method(&SDKCheats::RemoveBanner, "RemoveBanner")
          .Entry(CheatMethod("sdk_remove_banner", "Remove Banner", CheatMethodTypes::Operation))
          .Group(CheatGroup("sdk_ads", "Ads"))
          .Method(&SDKCheats::OpenOptOutPopup, "OpenOptOutPopup")
          .Entry(CheatMethod("sdk_opt_out", "Open Consent Opt-Out", CheatMethodTypes::Operation))
          .Group(CheatGroup("sdk_consent", "Consent"))
          .Build();
  return table;
}

void SDKCheats::ShowInterstitial() {
  ZarvoSDKCore* core = LiveCore("ShowInterstitial");
  if (!core) return;
  // Readiness is read before the request, so the line shows the state at the click. It does not
  // gate anything: the request below goes out even when the answer is "not ready".
  engine::Debug::Log(engine::LogPrefix(SDKCheats::kShortName, "ShowInterstitial") + "interstitial " + Ready(core->IsInterstitialReady(std::nullopt)));
  core->ShowInterstitial(std::nullopt);
  Cheats::ClosePanel();
}

void SDKCheats::ShowRewardedVideo() {
  ZarvoSDKCore* core = LiveCore("ShowRewardedVideo");
  if (!core) return;
  engine::Debug::Log(engine::LogPrefix(SDKCheats::kShortName, "ShowRewardedVideo") + "rewarded video " + Ready(core->IsRewardedVideoReady(std::nullopt)));
  // The null map means the video is shown without parameters, so a reward delegate must cope with
  // an absent map.
  core->ShowRewardedVideo(REWARD_PLACEMENT, nullptr, std::nullopt);
  Cheats::ClosePanel();
}

void SDKCheats::ShowBanner() {
  ZarvoSDKCore* core = LiveCore("ShowBanner");
  if (!core) return;
  engine::Debug::Log(engine::LogPrefix(SDKCheats::kShortName, "ShowBanner") + "banner asked for at the bottom");
  core->CreateBanner(BannerPosition::BOTTOM, std::nullopt);
  Cheats::ClosePanel();
}

void SDKCheats::RemoveBanner() {
  ZarvoSDKCore* core = LiveCore("RemoveBanner");
  if (!core) return;
  engine::Debug::Log(engine::LogPrefix(SDKCheats::kShortName, "RemoveBanner") + "banner removal asked for");
  core->RemoveBanner(std::nullopt);
}

void SDKCheats::OpenOptOutPopup() {
  ZarvoSDKCore* core = LiveCore("OpenOptOutPopup");
  if (!core) return;
  // Called before the law is read, so the log gives the law as it stands after the request. The
  // result only picks the log text; the panel closes either way.
  const bool shown = core->TriggerOptOut();
  const UserConsentFeature* feature = core->userConsentFeature();
  // A missing feature and an empty law both read as "(none yet)", for example "no opt-out popup
  // under law (none yet)".
  const std::string law = feature && !feature->userData.applicableLaw.empty() ? feature->userData.applicableLaw : "(none yet)";
  engine::Debug::Log(engine::LogPrefix(SDKCheats::kShortName, "OpenOptOutPopup") +
                     (shown ? "opt-out popup shown (law " + law + ")" : "no opt-out popup under law " + law));
  Cheats::ClosePanel();
}

}  // namespace ZarvoSDK
