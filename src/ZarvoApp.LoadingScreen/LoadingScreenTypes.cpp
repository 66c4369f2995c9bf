#include "ZarvoApp.LoadingScreen/LoadingScreenTypes.h"

#include "ZarvoApp.LoadingScreen/Api/LoadingScreenRoot.h"
#include "ZarvoApp.LoadingScreen/Impl/LoadingScreen.h"

#include "engine/data/TypeRegistry.h"
#include "engine/ui/Image.h"

namespace ZarvoApp::LoadingScreen {

void RegisterLoadingScreenTypes() {
  using engine::TypeRegistry;
  TypeRegistry::Component<Api::LoadingScreenRoot>(std::string(Api::LoadingScreenRoot::kFullName));
  TypeRegistry::Component<Impl::LoadingScreen>(std::string(Impl::LoadingScreen::kFullName))
      .Field("_progressBar", &Impl::LoadingScreen::_progressBar)
      .Field("_animDuration", &Impl::LoadingScreen::_animDuration);
}

}  // namespace ZarvoApp::LoadingScreen
