/*
 * Stands between the game and the ads, acquisition and analytics modules, and passes traffic both
 * ways. Game calls go down to the module concerned, if there is one. Ad events come back up
 * because the constructor registers this object as the ads module's callback; displayed ads are
 * first tracked as analytics events, and then the event goes on to the public callback if one is
 * set.
 */
#include "Core.SDKBundleLite/Impl/ModuleInterpreter.h"

#include "Core.SDKBundleLite/Impl/Acquisition/AcquisitionModule.h"
#include "Core.SDKBundleLite/Impl/Ads/AdsMediationModule.h"
#include "Core.SDKBundleLite/Impl/Analytics/AnalyticsModule.h"

namespace ZarvoSDK {

namespace {
void Error(const char* text) { ZvLog::Log(text, ZvLogLevel::ERROR); }
}  // namespace

ModuleInterpreter::ModuleInterpreter(AdsMediationModule* ads, AcquisitionModule* acquisition, AnalyticsModule* analytics)
    : adsMediationRef(ads), acquisitionRef(acquisition), analyticsRef(analytics) {
  ZvLog::Log("ModuleInterpreter initialization", ZvLogLevel::INFOS);
  // Both references are already set by the initialiser list, so a callback that arrives during
  // this call finds them in place.
  if (ads) ads->SetAdsMediationModuleCallback(this);
}

void ModuleInterpreter::ShowInterstitial(const std::optional<std::string>& adUnit) {
  // A missing ads module is logged as an error and the call ends there, with no exception; the
  // other ad commands below do the same.
  if (!adsMediationRef) return Error("Can't ShowIntersitital : Ads Mediation Module is null");
  adsMediationRef->ShowInterstitial(adUnit);
}

void ModuleInterpreter::ShowRewardedVideo(const std::string& placement, const SDKObjectMap* parameters,
                                          const std::optional<std::string>& adUnit) {
  if (!adsMediationRef) return Error("Can't ShowRewardedVideo : Ads Mediation Module is null");
  adsMediationRef->ShowRewardedVideo(placement, parameters, adUnit);
}

void ModuleInterpreter::ShowBanner(BannerPosition position, const std::optional<std::string>& adUnit) {
  if (!adsMediationRef) return Error("Can't Banner : Ads Mediation Module is null");
  adsMediationRef->ShowBanner(position, adUnit);
}

void ModuleInterpreter::RemoveBanner(const std::optional<std::string>& adUnit) {
  if (!adsMediationRef) return Error("Can't remove Banner : Ads Mediation Module is null");
  adsMediationRef->RemoveBanner(adUnit);
}

bool ModuleInterpreter::IsInterstitialReady(const std::optional<std::string>& adUnit) {
  // A missing module reads as not ready and logs nothing, so callers can poll this freely.
  return adsMediationRef ? adsMediationRef->IsInterstitialReady(adUnit) : false;
}

bool ModuleInterpreter::IsRewardedVideoReady(const std::optional<std::string>& adUnit) {
  return adsMediationRef ? adsMediationRef->IsRewardedVideoReady(adUnit) : false;
}

void ModuleInterpreter::AddRewardDelegate(const std::string& key, RewardDelegate rv_delegate) {
  if (!adsMediationRef) return Error("Can't AddRewardedDelegate : Ads Mediation Module is null");
  adsMediationRef->AddRewardDelegate(key, std::move(rv_delegate));
}

void ModuleInterpreter::AnalyticsTrackEvent(const std::string& eventName, const SDKObjectMap* eventParam,
                                            const std::optional<std::string>& specificNetwork) {
  // Without an analytics module the event is dropped without a log line, unlike the ad commands.
  if (analyticsRef) analyticsRef->TrackEvent(eventName, eventParam, specificNetwork);
}

void ModuleInterpreter::AcquisitionTrackEvent(const std::string& event_name, const SDKStringMap* parameter) {
  if (acquisitionRef) acquisitionRef->TrackEvent(event_name, parameter);
}

void ModuleInterpreter::Track(const char* eventName) {
  if (analyticsRef) analyticsRef->TrackEvent(eventName, nullptr, std::nullopt);
}

// Tells whether a public callback is set and logs a warning if not. The callback methods test this
// before they use the pointer, so an unset callback costs the game the notice and nothing more.
bool ModuleInterpreter::CanForward() const {
  if (publicCallback) return true;
  ZvLog::Log("Can't call IBundlePublicCallback : use SetBundleCallbacks() to get ads callbacks", ZvLogLevel::WARNING);
  return false;
}

void ModuleInterpreter::FullscreenAdDisplayed(AdFormat type, const std::optional<std::string>&) {
  // Tracking comes before the CanForward test, so a shown ad is counted even when no public
  // callback is set. The ad unit is not passed on; the game learns only the format.
  switch (type) {
    case AdFormat::INTER: Track(INTER_SHOWN_EVENT); break;
    case AdFormat::RV: Track(RV_SHOWN_EVENT); break;
    case AdFormat::BANNER: Track(BANNER_SHOWN_EVENT); break;
  }
  if (CanForward()) publicCallback->FullscreenAdDisplayed(type);
}

void ModuleInterpreter::BannerDisplayed() {
  // Sends the same event name as the BANNER case above, so banners are counted alike whichever
  // callback reports them.
  Track(BANNER_SHOWN_EVENT);
  if (CanForward()) publicCallback->BannerDisplayed();
}

void ModuleInterpreter::FullscreenAdClosed(AdFormat type) {
  // From here down the methods only forward: closing, removal, failure and availability changes
  // are not tracked as analytics events.
  if (CanForward()) publicCallback->FullscreenAdClosed(type);
}
void ModuleInterpreter::BannerRemoved() {
  if (CanForward()) publicCallback->BannerRemoved();
}
void ModuleInterpreter::BannerFailedToDisplay() {
  if (CanForward()) publicCallback->BannerFailedToDisplay();
}
void ModuleInterpreter::InterstitialStatusChanged(bool available) {
  if (CanForward()) publicCallback->InterstitialStatusChanged(available);
}
void ModuleInterpreter::RewardedVideoStatusChanged(bool available) {
  if (CanForward()) publicCallback->RewardedVideoStatusChanged(available);
}

}  // namespace ZarvoSDK
