/*
 * Describes the SDK bundle's types to two separate registries in a single pass. The first half
 * tells engine::TypeRegistry about enums, components, structs and assets, tying text keys to
 * member pointers. The second half tells SDKTypeRegistry which classes stand behind the bundle's
 * interfaces. The module classes and the ZvIDHolder asset take part in both halves.
 */
#include "Core.SDKBundleLite/SDKBundleLiteTypes.h"

#include "Core.SDKBundleLite/Api/IDs.h"
#include "Core.SDKBundleLite/Api/ZarvoSDKCore.h"
#include "Core.SDKBundleLite/Impl/Acquisition/AcquisitionModule.h"
#include "Core.SDKBundleLite/Impl/Ads/AdPlaceholderView.h"
#include "Core.SDKBundleLite/Impl/Ads/AdsMediationModule.h"
#include "Core.SDKBundleLite/Impl/Ads/AppLovinMediationUnit.h"
#include "Core.SDKBundleLite/Impl/Analytics/AnalyticsModule.h"
#include "Core.SDKBundleLite/Impl/ConsentPreviewPanel.h"
#include "Core.SDKBundleLite/Impl/Popups/ConsentPopups.h"
#include "Core.SDKBundleLite/Impl/SDKTypeRegistry.h"
#include "Core.SDKBundleLite/Impl/UserConsent/IPGeolocationRequest.h"
#include "Core.SDKBundleLite/Impl/UserConsent/UserConsentFeature.h"
#include "engine/data/TypeFields.h"

namespace ZarvoSDK {

void RegisterSDKBundleLiteTypes() {
  using engine::TypeRegistry;
  // The pairs are written by hand and not derived from the enum, so a new or renumbered level has
  // to be changed here too. The name "INFOS" stands for 2, for example.
  TypeRegistry::Enum<ZvLogLevel>({{"ERROR", 0}, {"WARNING", 1}, {"INFOS", 2}, {"DEBUG", 3}});
  // These numbers have nothing to do with the order in which the law classes are registered
  // further down: GDPR is 1 and CCPA is 2 here, yet the CCPA class is registered first.
  TypeRegistry::Enum<LawBehaviour>({{"DEFAULT", 0}, {"GDPR", 1}, {"CCPA", 2}});

  // ---- components and assets ----
  TypeRegistry::Component<ZarvoSDKCore>()
      .Field("iDHolder", &ZarvoSDKCore::iDHolder)
      .Field("logLevel", &ZarvoSDKCore::logLevel)
      .Field("forceGrantConsent", &ZarvoSDKCore::forceGrantConsent)
      .Field("forcedLaw", &ZarvoSDKCore::forcedLaw)
      .Field("geolocationHost", &ZarvoSDKCore::geolocationHost)
      .Field("geolocationTimeout", &ZarvoSDKCore::geolocationTimeout)
      .Field("privacyPolicyHost", &ZarvoSDKCore::privacyPolicyHost);
  // With no Field call the component is known by its type alone, and none of its members gets a
  // key here.
  TypeRegistry::Component<IDHolderManager>();
  TypeRegistry::Struct<BundleIDs>()
      .Field("iOS", &BundleIDs::iOS)
      .Field("Android", &BundleIDs::Android)
      .Field("AppleID", &BundleIDs::AppleID);
  TypeRegistry::Struct<TenjinIds>().Field("APIKey", &TenjinIds::APIKey);
  TypeRegistry::Struct<AppLovinIDs>().Field("SDKKey", &AppLovinIDs::SDKKey);
  // The text key and the member name are independent: renaming a member leaves its key alone,
  // while changing the string changes the name that data has to use.
  TypeRegistry::AssetType<ZvIDHolder>()
      .Field("bundleIds", &ZvIDHolder::bundleIds)
      .Field("tenjinIds", &ZvIDHolder::tenjinIds)
      .Field("appLovinIDs", &ZvIDHolder::appLovinIDs);
  TypeRegistry::AssetType<AdsStandInConfig>()
      .Field("interstitialLoads", &AdsStandInConfig::interstitialLoads)
      .Field("rewardedLoads", &AdsStandInConfig::rewardedLoads)
      .Field("bannerLoads", &AdsStandInConfig::bannerLoads)
      .Field("loadSeconds", &AdsStandInConfig::loadSeconds)
      .Field("closeAfterSeconds", &AdsStandInConfig::closeAfterSeconds)
      .Field("showPlaceholders", &AdsStandInConfig::showPlaceholders);
  // The three modules are registered again with RegisterModule below. This line concerns the
  // engine, the later one the bundle, so a new module needs both.
  TypeRegistry::Component<AnalyticsModule>();
  TypeRegistry::Component<AdsMediationModule>();
  TypeRegistry::Component<AcquisitionModule>();
  TypeRegistry::Component<AppLovinEventListener>();
  TypeRegistry::Component<AdPlaceholderView>()
      .Field("label", &AdPlaceholderView::label)
      .Field("closeButton", &AdPlaceholderView::closeButton);
  TypeRegistry::Component<ConsentPreviewPanel>()
      .Field("body", &ConsentPreviewPanel::body)
      .Field("panel", &ConsentPreviewPanel::panel)
      .Field("bottomClearance", &ConsentPreviewPanel::bottomClearance);
  TypeRegistry::Component<UserConsentFeature>();
  TypeRegistry::Component<IPGeolocationRequest>();
  // The confirm and consent controls are parallel sets of a slider, a fill and a switch. Where the
  // member types agree, swapping two pointers still compiles but binds one control's key to the
  // other.
  TypeRegistry::Component<GDPRConsentPopup>()
      .Field("confirmSlider", &GDPRConsentPopup::confirmSlider)
      .Field("consentSlider", &GDPRConsentPopup::consentSlider)
      .Field("confirmSliderFill", &GDPRConsentPopup::confirmSliderFill)
      .Field("consentSliderFill", &GDPRConsentPopup::consentSliderFill)
      .Field("warningText", &GDPRConsentPopup::warningText)
      .Field("privatePolicyLink", &GDPRConsentPopup::privatePolicyLink)
      .Field("validateBtn", &GDPRConsentPopup::validateBtn)
      .Field("popupTransform", &GDPRConsentPopup::popupTransform)
      .Field("canvasScaler", &GDPRConsentPopup::canvasScaler)
      .Field("confirmSwitch", &GDPRConsentPopup::confirmSwitch)
      .Field("consentSwitch", &GDPRConsentPopup::consentSwitch);
  // Some keys, such as validateBtn, also occur on GDPRConsentPopup. Each chain binds members of
  // its own class, so the two popups can use the same words.
  TypeRegistry::Component<GDPROptOutPopup>()
      .Field("validateBtn", &GDPROptOutPopup::validateBtn)
      .Field("popupTransform", &GDPROptOutPopup::popupTransform)
      .Field("canvasScaler", &GDPROptOutPopup::canvasScaler)
      .Field("sliderZone", &GDPROptOutPopup::sliderZone);
  TypeRegistry::Component<ConsentSliderController>()
      .Field("consentSlider", &ConsentSliderController::consentSlider)
      .Field("consentSliderFill", &ConsentSliderController::consentSliderFill)
      .Field("moduleName", &ConsentSliderController::moduleName)
      .Field("consentSwitch", &ConsentSliderController::consentSwitch);
  TypeRegistry::Component<CCPAConsentPopup>().Field("validateBtn", &CCPAConsentPopup::validateBtn);

  // ---- the bundle's implementations, in the order it walks them ----
  SDKTypeRegistry::RegisterModule<AnalyticsModule>();
  // Ads stand second, between analytics and acquisition; moving one of these lines changes the
  // order of the walk.
  SDKTypeRegistry::RegisterModule<AdsMediationModule>();
  SDKTypeRegistry::RegisterModule<AcquisitionModule>();
  using IdAsset = std::shared_ptr<ZvIDHolder>;
  // The id holders name the shared asset pointer as a third type, while the entries after them
  // give only the interface and the class.
  SDKTypeRegistry::Register<ModuleIDHolder, GeneralIDHolder, IdAsset>();
  SDKTypeRegistry::Register<ModuleIDHolder, TenjinIDHolder, IdAsset>();
  SDKTypeRegistry::Register<ModuleIDHolder, AppLovinIDHolder, IdAsset>();
  SDKTypeRegistry::Register<AdsMediationUnit, AppLovinMediationUnit>();
  SDKTypeRegistry::Register<AcquisitionSDK, TenjinSDK>();
  SDKTypeRegistry::Register<AnalyticsSDK, FacebookAnalyticsSDK>();
  // Both laws share the ConsentLaw interface, so a walk over the laws meets CCPA before GDPR.
  SDKTypeRegistry::Register<ConsentLaw, CCPAConsentLaw>();
  SDKTypeRegistry::Register<ConsentLaw, GDPRConsentLaw>();
}

}  // namespace ZarvoSDK
