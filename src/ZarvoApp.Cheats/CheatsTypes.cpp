#include "ZarvoApp.Cheats/CheatsTypes.h"

#include "ZarvoApp.Cheats/Binding/CheatsRoot.h"
#include "ZarvoApp.Cheats/Impl/CheatSettings.h"
#include "ZarvoApp.Cheats/Impl/View/CheatEntryViews.h"
#include "ZarvoApp.Cheats/Impl/View/CheatScreenViews.h"
#include "engine/data/TypeRegistry.h"

namespace ZarvoApp::Cheats {

namespace {

using engine::TypeRegistry;
using namespace Impl::View;
using namespace Core::Cheats::View;

template <class T>
TypeRegistry::Builder<T> View(const char* fullName) {
  return std::move(TypeRegistry::Component<T>(fullName)
                       .Field("_primaryGraphics", &CheatViewBase::_primaryGraphics)
                       .Field("_secondaryGraphics", &CheatViewBase::_secondaryGraphics));
}

template <class T>
TypeRegistry::Builder<T> EntryView(const char* fullName) {
  return std::move(View<T>(fullName).Field("_cheatNameText", &CheatEntryView::_cheatNameText));
}

}  // namespace

void RegisterCheatsTypes() {
  TypeRegistry::AssetType<CheatViewConfig>(CheatViewConfig::FULL_NAME).Field("_views", &CheatViewConfig::_views);
  TypeRegistry::Component<Binding::CheatsRoot>(Binding::CheatsRoot::FULL_NAME);

  View<CheatScreenView>("ZarvoApp.Cheats.Impl.View.CheatScreenView")
      .Field("_root", &CheatScreenBase::_root)
      .Field("_mainPageView", &CheatScreenView::_mainPageView)
      .Field("_backButton", &CheatScreenView::_backButton)
      .Field("_closeButton", &CheatScreenView::_closeButton);
  View<CheatMainPageView>("ZarvoApp.Cheats.Impl.View.CheatMainPageView")
      .Field("_root", &CheatScreenBase::_root)
      .Field("_quickAccessPage", &CheatMainPageView::_quickAccessPage);
  View<CheatPageView>("ZarvoApp.Cheats.Impl.View.CheatPageView")
      .Field("_root", &CheatScreenBase::_root)
      .Field("_titleText", &CheatPageView::_titleText);
  View<CheatGroupView>("ZarvoApp.Cheats.Impl.View.CheatGroupView")
      .Field("_titleText", &CheatGroupView::_titleText)
      .Field("_root", &CheatGroupView::_root);
  View<CheatSplitterView>("ZarvoApp.Cheats.Impl.View.CheatSplitterView");
  View<CheatButtonView>("ZarvoApp.Cheats.Impl.View.CheatButtonView").Field("_text", &CheatButtonView::_text);

  EntryView<CheatOperationView>("ZarvoApp.Cheats.Impl.View.CheatOperationView")
      .Field("_applyButton", &CheatOperationView::_applyButton)
      .Field("_root", &CheatOperationView::_root);
  EntryView<CheatImageGetterView>("ZarvoApp.Cheats.Impl.View.CheatImageGetterView")
      .Field("_image", &CheatImageGetterView::_image)
      .Field("_errorText", &CheatImageGetterView::_errorText);
  EntryView<CheatToggleView>("ZarvoApp.Cheats.Impl.View.CheatToggleView")
      .Field("_toggleButton", &CheatToggleView::_toggleButton)
      .Field("_toggleOn", &CheatToggleView::_toggleOn)
      .Field("_toggleOff", &CheatToggleView::_toggleOff);
  EntryView<CheatSliderView>("ZarvoApp.Cheats.Impl.View.CheatSliderView").Field("_slider", &CheatSliderView::_slider);
  EntryView<CheatDataGetterView>("Core.Cheats.View.CheatDataGetterView").Field("_dataText", &CheatDataGetterView::_dataText);
  EntryView<CheatMessageView>("Core.Cheats.View.CheatMessageView")
      .Field("_dataText", &CheatDataGetterView::_dataText)
      .Field("_infoStyle", &CheatMessageView::_infoStyle)
      .Field("_warningStyle", &CheatMessageView::_warningStyle)
      .Field("_errorStyle", &CheatMessageView::_errorStyle);
  EntryView<CheatBooleanInputView>("Core.Cheats.View.CheatBooleanInputView")
      .Field("_cheatNameContainer", &ACheatInputView::_cheatNameContainer)
      .Field("_button", &CheatBooleanInputView::_button)
      .Field("_toggleOn", &CheatBooleanInputView::_toggleOn)
      .Field("_toggleOff", &CheatBooleanInputView::_toggleOff);
  EntryView<CheatTextInputView>("Core.Cheats.View.CheatTextInputView")
      .Field("_cheatNameContainer", &ACheatInputView::_cheatNameContainer)
      .Field("_inputField", &CheatTextInputView::_inputField);

  Api::CheatClassRegistry::Add(Impl::CheatSettings::Declaration());
}

}  // namespace ZarvoApp::Cheats
