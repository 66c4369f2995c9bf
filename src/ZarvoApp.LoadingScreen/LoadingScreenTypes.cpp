/*
 * Registers both component types: LoadingScreenRoot is a bare marker and lists no fields, while
 * LoadingScreen exposes its bar and its fade time under the names given here.
 */
#include "ZarvoApp.LoadingScreen/LoadingScreenTypes.h"

#include "ZarvoApp.LoadingScreen/Api/LoadingScreenRoot.h"
#include "ZarvoApp.LoadingScreen/Impl/LoadingScreen.h"

#include "engine/data/TypeFields.h"
#include "engine/ui/Image.h"

namespace ZarvoApp::LoadingScreen {

void RegisterLoadingScreenTypes() {
  using engine::TypeRegistry;
  TypeRegistry::Component<Api::LoadingScreenRoot>();
  TypeRegistry::Component<Impl::LoadingScreen>()
      .Field("_progressBar", &Impl::LoadingScreen::_progressBar)
      .Field("_animDuration", &Impl::LoadingScreen::_animDuration);
}

}  // namespace ZarvoApp::LoadingScreen
