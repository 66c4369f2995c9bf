/*
 * Describes the cheat menu's types to the engine's type registry and adds the menu's own cheat
 * class to the cheat class registry. Two helper templates register the fields shared by the views,
 * and each registration then chains the fields particular to its type. EntryView builds on View,
 * so an entry view receives the shared graphics fields as well as its name text.
 */
#include "ZarvoApp.Cheats/CheatsTypes.h"

#include "ZarvoApp.Cheats/Binding/CheatsRoot.h"
#include "ZarvoApp.Cheats/Impl/CheatSettings.h"
#include "ZarvoApp.Cheats/Impl/View/CheatEntryViews.h"
#include "ZarvoApp.Cheats/Impl/View/CheatScreenViews.h"
#include "engine/data/TypeFields.h"

namespace ZarvoApp::Cheats {

namespace {

using engine::TypeRegistry;
using namespace Impl::View;
using namespace Core::Cheats::View;

// T must derive from CheatViewBase, since the member pointers belong to that base. The builder is
// moved out as the return value so that callers can continue the chain with their own fields.
template <class T>
TypeRegistry::Builder<T> View() {
  return std::move(TypeRegistry::Component<T>()
                       .Field("_primaryGraphics", &CheatViewBase::_primaryGraphics)
                       .Field("_secondaryGraphics", &CheatViewBase::_secondaryGraphics));
}

// Adds one field to the two from View. CheatToggleView, for example, ends up with six: two
// graphics fields, the name text and its own three.
template <class T>
TypeRegistry::Builder<T> EntryView() {
  return std::move(View<T>().Field("_cheatNameText", &CheatEntryView::_cheatNameText));
}

}  // namespace

void RegisterCheatsTypes() {
  TypeRegistry::AssetType<CheatViewConfig>().Field("_views", &CheatViewConfig::_views);
  TypeRegistry::Component<Binding::CheatsRoot>();

  // The _root of the screen and both page types is named through CheatScreenBase, because the View
  // helper covers only the graphics fields; leaving it out here would leave it unregistered.
  View<CheatScreenView>()
      .Field("_root", &CheatScreenBase::_root)
      .Field("_mainPageView", &CheatScreenView::_mainPageView)
      .Field("_backButton", &CheatScreenView::_backButton)
      .Field("_closeButton", &CheatScreenView::_closeButton);
  View<CheatMainPageView>()
      .Field("_root", &CheatScreenBase::_root)
      .Field("_quickAccessPage", &CheatMainPageView::_quickAccessPage);
  View<CheatPageView>()
      .Field("_root", &CheatScreenBase::_root)
      .Field("_titleText", &CheatPageView::_titleText);
  View<CheatGroupView>()
      .Field("_titleText", &CheatGroupView::_titleText)
      .Field("_root", &CheatGroupView::_root);
  View<CheatSplitterView>();
  View<CheatButtonView>().Field("_text", &CheatButtonView::_text);

  EntryView<CheatOperationView>()
      .Field("_applyButton", &CheatOperationView::_applyButton)
      .Field("_root", &CheatOperationView::_root);
  EntryView<CheatImageGetterView>()
      .Field("_image", &CheatImageGetterView::_image)
      .Field("_errorText", &CheatImageGetterView::_errorText);
  EntryView<CheatToggleView>()
      .Field("_toggleButton", &CheatToggleView::_toggleButton)
      .Field("_toggleOn", &CheatToggleView::_toggleOn)
      .Field("_toggleOff", &CheatToggleView::_toggleOff);
  EntryView<CheatSliderView>().Field("_slider", &CheatSliderView::_slider);
  EntryView<CheatDataGetterView>().Field("_dataText", &CheatDataGetterView::_dataText);
  // _dataText is listed again although CheatDataGetterView registers it above: these registrations
  // name inherited fields explicitly for each type.
  EntryView<CheatMessageView>()
      .Field("_dataText", &CheatDataGetterView::_dataText)
      .Field("_infoStyle", &CheatMessageView::_infoStyle)
      .Field("_warningStyle", &CheatMessageView::_warningStyle)
      .Field("_errorStyle", &CheatMessageView::_errorStyle);
  EntryView<CheatBooleanInputView>()
      .Field("_cheatNameContainer", &ACheatInputView::_cheatNameContainer)
      .Field("_button", &CheatBooleanInputView::_button)
      .Field("_toggleOn", &CheatBooleanInputView::_toggleOn)
      .Field("_toggleOff", &CheatBooleanInputView::_toggleOff);
  EntryView<CheatTextInputView>()
      .Field("_cheatNameContainer", &ACheatInputView::_cheatNameContainer)
      .Field("_inputField", &CheatTextInputView::_inputField);

  // Puts the settings class among the registrations that a default-constructed CheatService reads
  // when it registers cheats.
  Api::CheatClassRegistry::Add(Impl::CheatSettings::Declaration());
}

}  // namespace ZarvoApp::Cheats
