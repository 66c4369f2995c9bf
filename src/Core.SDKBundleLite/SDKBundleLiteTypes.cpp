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
#include "engine/data/TypeRegistry.h"

namespace ZarvoSDK {

void RegisterSDKBundleLiteTypes() {
  using engine::TypeRegistry;
  TypeRegistry::Enum<ZvLogLevel>({{"ERROR", 0}, {"WARNING", 1}, {"INFOS", 2}, {"DEBUG", 3}});
  TypeRegistry::Enum<LawBehaviour>({{"DEFAULT", 0}, {"GDPR", 1}, {"CCPA", 2}});

  // ---- components and assets ----
  TypeRegistry::Component<ZarvoSDKCore>(ZarvoSDKCore::FULL_NAME)
      .Field("iDHolder", &ZarvoSDKCore::iDHolder)
      .Field("logLevel", &ZarvoSDKCore::logLevel)
      .Field("forceGrantConsent", &ZarvoSDKCore::forceGrantConsent)
      .Field("forcedLaw", &ZarvoSDKCore::forcedLaw)
      .Field("geolocationHost", &ZarvoSDKCore::geolocationHost)
      .Field("geolocationTimeout", &ZarvoSDKCore::geolocationTimeout)
      .Field("privacyPolicyHost", &ZarvoSDKCore::privacyPolicyHost);
  TypeRegistry::Component<IDHolderManager>(IDHolderManager::FULL_NAME);
  TypeRegistry::Struct<BundleIDs>(BundleIDs::FULL_NAME)
      .Field("iOS", &BundleIDs::iOS)
      .Field("Android", &BundleIDs::Android)
      .Field("AppleID", &BundleIDs::AppleID);
  TypeRegistry::Struct<TenjinIds>(TenjinIds::FULL_NAME).Field("APIKey", &TenjinIds::APIKey);
  TypeRegistry::Struct<AppLovinIDs>(AppLovinIDs::FULL_NAME).Field("SDKKey", &AppLovinIDs::SDKKey);
  TypeRegistry::AssetType<ZvIDHolder>(ZvIDHolder::FULL_NAME)
      .Field("bundleIds", &ZvIDHolder::bundleIds)
      .Field("tenjinIds", &ZvIDHolder::tenjinIds)
      .Field("appLovinIDs", &ZvIDHolder::appLovinIDs);
  TypeRegistry::AssetType<AdsStandInConfig>(AdsStandInConfig::FULL_NAME)
      .Field("interstitialLoads", &AdsStandInConfig::interstitialLoads)
      .Field("rewardedLoads", &AdsStandInConfig::rewardedLoads)
      .Field("bannerLoads", &AdsStandInConfig::bannerLoads)
      .Field("loadSeconds", &AdsStandInConfig::loadSeconds)
      .Field("closeAfterSeconds", &AdsStandInConfig::closeAfterSeconds)
      .Field("showPlaceholders", &AdsStandInConfig::showPlaceholders);
  TypeRegistry::Component<AnalyticsModule>(AnalyticsModule::FULL_NAME);
  TypeRegistry::Component<AdsMediationModule>(AdsMediationModule::FULL_NAME);
  TypeRegistry::Component<AcquisitionModule>(AcquisitionModule::FULL_NAME);
  TypeRegistry::Component<AppLovinEventListener>(AppLovinEventListener::FULL_NAME);
  TypeRegistry::Component<AdPlaceholderView>(AdPlaceholderView::FULL_NAME)
      .Field("label", &AdPlaceholderView::label)
      .Field("closeButton", &AdPlaceholderView::closeButton);
  TypeRegistry::Component<ConsentPreviewPanel>(ConsentPreviewPanel::FULL_NAME)
      .Field("body", &ConsentPreviewPanel::body)
      .Field("panel", &ConsentPreviewPanel::panel)
      .Field("bottomClearance", &ConsentPreviewPanel::bottomClearance);
  TypeRegistry::Component<UserConsentFeature>(UserConsentFeature::FULL_NAME);
  TypeRegistry::Component<IPGeolocationRequest>(IPGeolocationRequest::FULL_NAME);
  TypeRegistry::Component<GDPRConsentPopup>(GDPRConsentPopup::FULL_NAME)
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
  TypeRegistry::Component<GDPROptOutPopup>(GDPROptOutPopup::FULL_NAME)
      .Field("validateBtn", &GDPROptOutPopup::validateBtn)
      .Field("popupTransform", &GDPROptOutPopup::popupTransform)
      .Field("canvasScaler", &GDPROptOutPopup::canvasScaler)
      .Field("sliderZone", &GDPROptOutPopup::sliderZone);
  TypeRegistry::Component<ConsentSliderController>(ConsentSliderController::FULL_NAME)
      .Field("consentSlider", &ConsentSliderController::consentSlider)
      .Field("moduleName", &ConsentSliderController::moduleName)
      .Field("consentSwitch", &ConsentSliderController::consentSwitch);
  TypeRegistry::Component<CCPAConsentPopup>(CCPAConsentPopup::FULL_NAME).Field("validateBtn", &CCPAConsentPopup::validateBtn);

  // ---- the bundle's implementations, in the order it walks them ----
  SDKTypeRegistry::RegisterModule<AnalyticsModule>(AnalyticsModule::FULL_NAME);
  SDKTypeRegistry::RegisterModule<AdsMediationModule>(AdsMediationModule::FULL_NAME);
  SDKTypeRegistry::RegisterModule<AcquisitionModule>(AcquisitionModule::FULL_NAME);
  using IdAsset = std::shared_ptr<ZvIDHolder>;
  SDKTypeRegistry::Register<ModuleIDHolder, GeneralIDHolder, IdAsset>(GeneralIDHolder::FULL_NAME);
  SDKTypeRegistry::Register<ModuleIDHolder, TenjinIDHolder, IdAsset>(TenjinIDHolder::FULL_NAME);
  SDKTypeRegistry::Register<ModuleIDHolder, AppLovinIDHolder, IdAsset>(AppLovinIDHolder::FULL_NAME);
  SDKTypeRegistry::Register<AdsMediationUnit, AppLovinMediationUnit>(AppLovinMediationUnit::FULL_NAME);
  SDKTypeRegistry::Register<AcquisitionSDK, TenjinSDK>(TenjinSDK::FULL_NAME);
  SDKTypeRegistry::Register<AnalyticsSDK, FacebookAnalyticsSDK>(FacebookAnalyticsSDK::FULL_NAME);
  SDKTypeRegistry::Register<ConsentLaw, CCPAConsentLaw>(CCPAConsentLaw::FULL_NAME);
  SDKTypeRegistry::Register<ConsentLaw, GDPRConsentLaw>(GDPRConsentLaw::FULL_NAME);
}

}  // namespace ZarvoSDK
