// ISDKInitialization: the one call the game makes into the SDK bundle. A minimal stand-in for
// the bundle's game-facing interface until the SDK bundle exists in this project; nothing binds
// it yet, so InitializeSDKBundleCommand logs and goes on without it.
#pragma once

namespace ZarvoApp::Core::SDK {

class ISDKInitialization {
 public:
  virtual ~ISDKInitialization() = default;
  virtual void Initialize() = 0;
};

}  // namespace ZarvoApp::Core::SDK
