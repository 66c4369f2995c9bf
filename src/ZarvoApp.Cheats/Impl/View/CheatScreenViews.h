// The cheat screen: a main page with one button per cheat class (and an optional quick-access
// page), one page per class built on first selection, a group view per group and the splitters
// between them. CheatScreenView is the IMainCheatView the integration hands registered cheats
// to, and the ICheatPanelView behind Cheats.OpenPanel / ClosePanel. Every view is a copy of a
// template of the cheat view configuration. Main thread only.
#pragma once

#include "ZarvoApp.Cheats/Api/ICheatService.h"
#include "ZarvoApp.Cheats/Impl/View/CheatViewActivator.h"
#include "ZarvoApp.Cheats/Impl/View/CheatViewBase.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <memory>

namespace engine {
class GraphicRaycaster;
}

namespace ZarvoApp::Cheats::Impl::View {

class CheatEntryViewFactory;

/// A view that shows and hides by enabling the canvas and the UI ray caster on its own object.
class CheatScreenBase : public CheatViewBase {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.Cheats.Impl.View.CheatScreenBase")
  engine::Ref<engine::RectTransform> _root;  ///< where child views go (this object without one)

  engine::Transform* Root() const;
  virtual void Show();
  virtual void Hide();
  /// Active while its canvas is enabled.
  bool IsActive() const;

 protected:
  void SetShown(bool shown);
  engine::Canvas* canvas() const;
  engine::GraphicRaycaster* raycaster() const;
};

class CheatButtonView : public CheatViewBase {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.Cheats.Impl.View.CheatButtonView")
  engine::Ref<engine::Text> _text;

  std::string Text() const { return _text ? _text->text() : std::string(); }
  void SetText(const std::string& text);
  float FontSize() const { return _text ? _text->fontSize() : 0.0f; }
  /// The button's click event (a stand-in that never fires when the template has no button).
  engine::Event<>& OnClick();
  engine::Button* button() const { return GetComponent<engine::Button>(); }

 private:
  engine::Event<> _noButton;
};

class CheatSplitterView : public CheatViewBase {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.Cheats.Impl.View.CheatSplitterView")
};

class CheatGroupView : public CheatViewBase {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.Cheats.Impl.View.CheatGroupView")
  using CheatViewBase::Initialize;
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::RectTransform> _root;

  void Initialize(const Api::GroupRef& group, CheatViewBuilder* builder);
  /// The view of one entry under this group's root (none for hidden, None and Listener
  /// entries; enumerators lay out their expanded dependencies between splitters).
  void CreateCheatView(const Api::MethodRef& entry);

 private:
  engine::Transform* Root() const { return _root ? static_cast<engine::Transform*>(_root.get()) : transform(); }
};

class CheatPageView : public CheatScreenBase {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.Cheats.Impl.View.CheatPageView")
  using CheatViewBase::Initialize;
  engine::Ref<engine::Text> _titleText;

  void Initialize(const Api::ClassRef& cheatClass, const std::vector<Api::GroupRef>& groups, CheatViewBuilder* builder);
};

class CheatMainPageView : public CheatScreenBase {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.Cheats.Impl.View.CheatMainPageView")
  using CheatViewBase::Initialize;
  engine::Ref<CheatPageView> _quickAccessPage;
  /// Raised with the class whose button was tapped.
  engine::Event<Api::ClassRef> OnPageSelected;

  void Initialize(const std::vector<Api::GroupRef>& quickAccessGroups, CheatViewBuilder* builder);
  void CreateCheatClassButton(const Api::ClassRef& cheatClass);
  void DestroyCheatClassButton(const Api::ClassRef& cheatClass);
  CheatButtonView* ButtonOf(const Api::ClassRef& cheatClass) const;
  void Show() override;
  void Hide() override;

 private:
  struct ClassButton {
    Api::ClassRef cheatClass;
    engine::Ref<CheatButtonView> view;
  };
  std::vector<ClassButton> _cheatViews;  ///< in display order
  bool _hasQuickAccess = false;
};

class CheatScreenView : public CheatScreenBase, public Api::IMainCheatView, public Api::ICheatPanelView {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.Cheats.Impl.View.CheatScreenView")
  using CheatViewBase::Initialize;
  static constexpr int32_t SORTING_ORDER = 15000;

  engine::Ref<CheatMainPageView> _mainPageView;
  engine::Ref<engine::Button> _backButton;
  engine::Ref<engine::Button> _closeButton;
  engine::Event<bool> OnShow;

  /// Set-up by the cheat integration: keeps the builder and the activator, shows or hides.
  void Initialize(const std::vector<Api::GroupRef>& quickAccessRegister, std::unique_ptr<CheatViewActivator> activator,
                  std::unique_ptr<CheatViewBuilder> viewBuilder, bool show);

  void DisplayCheats(const Api::CheatClassGroups& cheats) override;
  void HideCheats(const Api::CheatClassGroups& cheats) override;
  void Show() override;
  /// Hides the screen; while a finger (or the mouse button) is still down, only once every
  /// pointer is up, so the press that closed the screen ends on it and never reaches the game.
  void Hide() override;
  bool HidePending() const { return _hidePending; }

  /// Opens a class's page (the main page for nullptr).
  void PageSelectedHandler(const Api::ClassRef& cheatClass);
  CheatScreenBase* ActivePage() const { return _activePage.get(); }
  CheatPageView* PageOf(const Api::ClassRef& cheatClass) const;
  const Api::CheatClassGroups& CheatRegister() const { return _cheatRegister; }

  void Update() override;
  void OnDestroy() override;

 private:
  void UpdateNavigation();
  void HideNow();

  bool _hidePending = false;
  Api::CheatClassGroups _cheatRegister;
  Api::CheatRefMap<engine::Ref<CheatPageView>> _pages;
  engine::Ref<CheatScreenBase> _activePage;
  std::unique_ptr<CheatViewActivator> _activator;
  std::unique_ptr<CheatViewBuilder> _ownedBuilder;
};

}  // namespace ZarvoApp::Cheats::Impl::View
