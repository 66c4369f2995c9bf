/*
 * Sits between the game's ad requests and one mediation unit, the first registered. Requests go
 * down to the unit, and the unit's notifications come back through the IAdsMediationCallbacks
 * methods, which translate them for the interpreter's callback object. Reward delegates and
 * parameters are both stored by placement and meet again when a reward arrives. Awake must have
 * created the unit before requests can succeed, and the first consent update initialises it.
 */
#include "Core.SDKBundleLite/Impl/Ads/AdsMediationModule.h"

#include "Core.SDKBundleLite/Api/ZvLog.h"
#include "Core.SDKBundleLite/Impl/SDKTypeRegistry.h"
#include "engine/core/Format.h"

namespace ZarvoSDK {

namespace {
// For log lines only: an absent ad unit prints as empty text, while the unit itself still receives
// the optional unchanged.
std::string UnitText(const AdUnit& adUnit) { return adUnit ? *adUnit : ""; }
}  // namespace

void AdsMediationModule::Awake() {
  SetIdentifier("AdsMediationModule");
  const auto& units = SDKTypeRegistry::Implementations<AdsMediationUnit>();
  if (units.empty()) {
    // The unit stays null after this, and the show, remove and ready calls each test for that.
    ZvLog::Log("No ads mediation SDK detected", ZvLogLevel::WARNING);
    return;
  }
  ZvLog::Log("At least one ads mediation SDK detected, number of mediation = " + std::to_string(units.size()), ZvLogLevel::DEBUG);
  const auto& first = units.front();
  ZvLog::Log("Found " + first.fullName + ", instantiating it", ZvLogLevel::DEBUG);
  unit = first.create();
}

void AdsMediationModule::Start() {
  // Filled only if absent, so that delegates added or parameters stored before Start are kept.
  if (!rewardDelegates) rewardDelegates.emplace();
  if (!currentRewardedParameters) currentRewardedParameters.emplace();
  // ConsentUpdate also hands over the holder, because the first consent update may come before
  // Start.
  if (unit && core) unit->SetIDHolder(core->iDHolder);
}

void AdsMediationModule::ShowInterstitial(const AdUnit& adUnit) {
  if (!unit) return ZvLog::Log("No Ads Mediation Unit found. Can't show interstitial", ZvLogLevel::WARNING);
  ZvLog::Log("Final Ad Unit for Inter = " + UnitText(adUnit), ZvLogLevel::DEBUG);
  unit->DisplayInterstitial(adUnit);
}

void AdsMediationModule::ShowRewardedVideo(const std::string& rvPlacement, const SDKObjectMap* parameters, const AdUnit& adUnit) {
  if (!unit) return ZvLog::Log("No Ads Mediation Unit found. Can't show rewarded video", ZvLogLevel::WARNING);
  // The parameters are copied before the unit is asked to show, so a reward raised during that
  // call already finds them and the caller's map need not outlive this method. A null pointer is
  // stored as an absent map, which also replaces anything left from an earlier request for the
  // placement.
  if (!currentRewardedParameters) currentRewardedParameters.emplace();
  (*currentRewardedParameters)[rvPlacement] = parameters ? std::optional<SDKObjectMap>(*parameters) : std::nullopt;
  ZvLog::Log("Final Ad Unit for RV = " + UnitText(adUnit), ZvLogLevel::DEBUG);
  unit->DisplayRewardedVideo(rvPlacement, adUnit);
}

void AdsMediationModule::ShowBanner(BannerPosition position, const AdUnit& adUnit) {
  if (!unit) return ZvLog::Log("No Ads Mediation Unit found. Can't show banner", ZvLogLevel::WARNING);
  ZvLog::Log("Final Ad Unit for Banner = " + UnitText(adUnit), ZvLogLevel::DEBUG);
  unit->DisplayBanner(position, adUnit);
}

void AdsMediationModule::RemoveBanner(const AdUnit& adUnit) {
  if (!unit) return ZvLog::Log("No Ads Mediation Unit found. Can't remove banner", ZvLogLevel::WARNING);
  ZvLog::Log("Final Ad Unit for Banner = " + UnitText(adUnit), ZvLogLevel::DEBUG);
  // The unit is asked first so that removal reaches it only when it reports a banner for this ad
  // unit.
  if (!unit->IsBannerCreated(adUnit)) return ZvLog::Log("No banner created. RemoveBanner not called", ZvLogLevel::INFOS);
  ZvLog::Log("There is a banner created. RemoveBanner called", ZvLogLevel::DEBUG);
  unit->RemoveBanner(adUnit);
}

bool AdsMediationModule::IsInterstitialReady(const AdUnit& adUnit) {
  if (!unit) {
    ZvLog::Log("No Ads Mediation Unit found. Can't check if Inter is ready", ZvLogLevel::WARNING);
    return false;
  }
  ZvLog::Log("Checking if Interstitial is ready for ad unit " + UnitText(adUnit), ZvLogLevel::DEBUG);
  return unit->IsInterstitialReady(adUnit);
}

bool AdsMediationModule::IsRewardedVideoReady(const AdUnit& adUnit) {
  if (!unit) {
    ZvLog::Log("No Ads Mediation Unit found. Can't check if RV is ready", ZvLogLevel::WARNING);
    return false;
  }
  ZvLog::Log("Checking if RewardedVideo is ready for ad unit " + UnitText(adUnit), ZvLogLevel::DEBUG);
  return unit->IsRewardedVideoReady(adUnit);
}

// Adding under a key already present replaces the earlier delegate. The key has to equal the
// placement given to ShowRewardedVideo, since rewards are looked up by it.
void AdsMediationModule::AddRewardDelegate(const std::string& key, RewardDelegate rv_delegate) {
  ZvLog::Log("Add " + key + " in RewardDelegate list", ZvLogLevel::DEBUG);
  if (!rewardDelegates) {
    ZvLog::Log("RewardDelegates list not set. creating it", ZvLogLevel::WARNING);
    rewardDelegates.emplace();
  }
  (*rewardDelegates)[key] = std::move(rv_delegate);
}

void AdsMediationModule::ConsentUpdate(bool status) {
  SetConsentStatut(status);
  if (!unit) return;
  // On the first update this runs before Initialize, so a unit must accept it while its format
  // units and callbacks are still unset.
  unit->UpdateUserConsent(status);
  if (!isInit) {
    unit->SetIDHolder(core ? core->iDHolder.get() : nullptr);
    // The module is passed twice: once as the host component and once as the receiver of the
    // unit's notifications.
    unit->Initialize(this, this, ConsentStatut());
    isInit = true;
  }
}

// Only a rewarded video carries its placement onward; for an interstitial the argument is dropped
// and nullopt is passed.
void AdsMediationModule::AdDisplayed(AdFormat type, const std::optional<std::string>& rvPlacement) {
  if (!callbacks) return ZvLog::Log("IAdsMediationCallback not set. Can't notify the ad display", ZvLogLevel::WARNING);
  switch (type) {
    case AdFormat::INTER: callbacks->FullscreenAdDisplayed(AdFormat::INTER, std::nullopt); break;
    case AdFormat::RV: callbacks->FullscreenAdDisplayed(AdFormat::RV, rvPlacement); break;
    case AdFormat::BANNER: callbacks->BannerDisplayed(); break;
  }
  ZvLog::Log(engine::Str::Format("AdFormat {0} displayed", ToString(type)), ZvLogLevel::INFOS);
}

void AdsMediationModule::AdClosed(AdFormat type) {
  if (!callbacks) return ZvLog::Log("IAdsMediationCallback not set. Can't notify the ad closure", ZvLogLevel::WARNING);
  if (type == AdFormat::BANNER) callbacks->BannerRemoved();
  else callbacks->FullscreenAdClosed(type);
  ZvLog::Log(engine::Str::Format("AdFormat {0} closed", ToString(type)), ZvLogLevel::INFOS);
}

void AdsMediationModule::AdStatusChanged(AdFormat type, bool availability) {
  if (!callbacks) return ZvLog::Log("IAdsMediationCallback not set. Can't notify the ad availability status changes", ZvLogLevel::WARNING);
  switch (type) {
    case AdFormat::INTER: callbacks->InterstitialStatusChanged(availability); break;
    case AdFormat::RV: callbacks->RewardedVideoStatusChanged(availability); break;
    case AdFormat::BANNER:
      // Only a failure is passed on for banners; availability true merely reaches the log, as the
      // interpreter's interface has no call for it.
      if (!availability) callbacks->BannerFailedToDisplay();
      break;
  }
  ZvLog::Log(engine::Str::Format("Ad availability for {0} (changed to {1}", ToString(type), availability), ZvLogLevel::INFOS);
}

void AdsMediationModule::RewardedVideoReward(const std::string& rvPlacement) {
  // Built up front because two of the paths below log the same text.
  const std::string missingDelegates = "RewardDelegates list not set. Can't check RewardDelegate " + rvPlacement;
  if (!currentRewardedParameters) {
    ZvLog::Log("Reward Parameters Dictionary not set.", ZvLogLevel::WARNING);
    if (!rewardDelegates) ZvLog::Log(missingDelegates, ZvLogLevel::WARNING);
    return;
  }
  if (!rewardDelegates) return ZvLog::Log(missingDelegates, ZvLogLevel::WARNING);
  auto d = rewardDelegates->find(rvPlacement);
  // Leaving here keeps the stored parameters, so a delegate added later can still receive them
  // with the next reward.
  if (d == rewardDelegates->end() || !d->second) return;  // no delegate for this placement: nothing to deliver
  RewardDelegate delegate = d->second;                    // a copy: the delegate may replace itself
  auto p = currentRewardedParameters->find(rvPlacement);
  if (p != currentRewardedParameters->end() && p->second) {
    // Copied and cleared before the call, because the delegate may request another video for the
    // same placement: its new parameters would otherwise be wiped afterwards. With "coins" stored
    // as {amount: 50}, the first reward passes that map and a second one without a new request
    // passes nullptr. The pointer refers to this local copy, so a delegate must not keep it.
    SDKObjectMap params = *p->second;
    p->second.reset();  // the key stays: the next reward for this placement passes nothing
    delegate(&params);
  } else {
    delegate(nullptr);
  }
}

}  // namespace ZarvoSDK
