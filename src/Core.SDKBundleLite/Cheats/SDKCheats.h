// SDKCheats: the developer page "SDK Bundle" (context "game", after the game's own pages), so that
// the ads stand-in's placeholders can be watched where the game would show them and the consent
// can be changed during a run: show an interstitial or a rewarded video, show or remove the
// banner, open the opt-out popup of the user's law. Each closes the cheat screen so the result is
// in view, and logs what it did. Made by the cheat registry. Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "ZarvoApp.Cheats/Api/CheatDeclarations.h"
#include "engine/inject/Injectable.h"

namespace ZarvoSDK {

class SDKCheats : public engine::inject::Injectable {
 public:
  ENGINE_CLASS_NAME("ZarvoSDK.SDKCheats")
  static const ZarvoApp::Cheats::Api::CheatClassDeclaration& Declaration();

  void ShowInterstitial();
  void ShowRewardedVideo();
  void ShowBanner();
  void RemoveBanner();
  void OpenOptOutPopup();
};

}  // namespace ZarvoSDK
