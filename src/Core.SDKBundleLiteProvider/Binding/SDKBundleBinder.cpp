/*
 * Maps four SDK interfaces to one implementation in a single Bind call; a further interface of the
 * service must join this list to be injectable.
 */
#include "Core.SDKBundleLiteProvider/Binding/SDKBundleBinder.h"

#include "Core.SDKBundleLiteProvider/Impl/SDKBundleLiteService.h"

namespace core::Runtime::Services::Binding {

void SDKBundleBinder::BindInjections(engine::inject::IInjectionBinder& binder) {
  namespace sdk = core::api::Runtime::SDKBundle;
  binder.Bind<sdk::IAds, sdk::IAnalytics, sdk::IAcquisition, sdk::ISDKInitialization>().To<SDKBundleLiteService>();
}

}  // namespace core::Runtime::Services::Binding
