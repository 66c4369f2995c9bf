// ModuleTemplate and ModuleWithConsent: the base components of the bundle's modules. The core
// creates each module as a child object of its own (the module's Awake runs then, before it
// knows its core), then sets `core`. Consent modules receive ConsentUpdate from the consent
// feature, once per start, in registry order. Main thread only.
#pragma once

#include "engine/core/Component.h"

#include <string>

namespace ZarvoSDK {

class ZarvoSDKCore;

class ModuleTemplate : public engine::Component {
 public:
  engine::Ref<ZarvoSDKCore> core;
  void SetBundleCore(ZarvoSDKCore* pCore);
  virtual std::string Identifier() const = 0;
  virtual void SetIdentifier(const std::string& id) = 0;
};

class ModuleWithConsent : public ModuleTemplate {
 public:
  bool ConsentStatut() const { return _consentStatut; }
  void SetConsentStatut(bool v) { _consentStatut = v; }
  virtual void ConsentUpdate(bool status) = 0;

 protected:
  bool _consentStatut = false;
};

}  // namespace ZarvoSDK
