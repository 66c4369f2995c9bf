/*
 * Drives the cheat menu's screen: a main page of class buttons, a page per class built on first
 * visit, and groups that turn entries into views. CheatScreenView must be initialised before
 * DisplayCheats, as buttons need the view builder; the groups passed there wait in _cheatRegister
 * until a page is built. A button click goes from CheatMainPageView through OnPageSelected to
 * PageSelectedHandler, which finds or builds the page and makes it _activePage. Showing and hiding
 * switch canvases, not objects, so Update can keep polling the activator while the screen is
 * closed.
 */
#include "ZarvoApp.Cheats/Impl/View/CheatScreenViews.h"

#include "ZarvoApp.Cheats/Impl/View/CheatEntryViews.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/BaseRaycaster.h"

#include <algorithm>
#include <climits>

namespace ZarvoApp::Cheats::Impl::View {

using namespace Api;
using namespace Core::Cheats::View;

// --- CheatScreenBase ---------------------------------------------------------------------------

engine::Transform* CheatScreenBase::Root() const {
  return _root ? static_cast<engine::Transform*>(_root.get()) : transform();
}

engine::Canvas* CheatScreenBase::canvas() const { return GetComponent<engine::Canvas>(); }
engine::GraphicRaycaster* CheatScreenBase::raycaster() const { return GetComponent<engine::GraphicRaycaster>(); }

// Stops drawing and pointer hits while the object itself stays active; either component may be
// missing.
void CheatScreenBase::SetShown(bool shown) {
  if (auto* c = canvas()) c->set_enabled(shown);
  if (auto* r = raycaster()) r->set_enabled(shown);
}

void CheatScreenBase::Show() { SetShown(true); }
void CheatScreenBase::Hide() { SetShown(false); }

bool CheatScreenBase::IsActive() const {
  auto* c = canvas();
  return c && c->enabled();
}

// --- CheatButtonView ---------------------------------------------------------------------------

void CheatButtonView::SetText(const std::string& text) {
  if (_text) _text->set_text(text);
}

// Without a button the caller gets the view's own _noButton event, so listeners can be added with
// no null check.
engine::Event<>& CheatButtonView::OnClick() {
  if (auto* b = button()) return b->onClick;
  return _noButton;
}

// --- CheatGroupView ----------------------------------------------------------------------------

void CheatGroupView::Initialize(const GroupRef& group, CheatViewBuilder* builder) {
  CheatViewBase::Initialize(builder);
  if (_titleText) _titleText->set_text(group->Name());
  for (const MethodRef& entry : group->CheatReferences) CreateCheatView(entry);
}

namespace {

template <class T>
void BuildEntryView(CheatViewBuilder* builder, engine::Transform* root, const MethodRef& entry) {
  const CheatColorScheme* scheme = entry->ColorScheme ? &*entry->ColorScheme : nullptr;
  if (T* view = builder->BuildView<T>(root, scheme, entry->CustomViewId())) view->Initialize(entry, builder);
}

}  // namespace

// Adds the view of one entry or, for an enumerator, a whole block by calling itself on each
// dependency. Hidden entries get no view but can still serve as dependencies, and their enumerated
// copies are created visible.
void CheatGroupView::CreateCheatView(const MethodRef& entry) {
  if (!entry || entry->IsHidden || !_viewBuilder) return;
  engine::Transform* root = Root();
  switch (entry->MethodType()) {
    case CheatMethodTypes::Operation: BuildEntryView<CheatOperationView>(_viewBuilder, root, entry); return;
    case CheatMethodTypes::DataGetter: BuildEntryView<CheatDataGetterView>(_viewBuilder, root, entry); return;
    case CheatMethodTypes::ImageGetter: BuildEntryView<CheatImageGetterView>(_viewBuilder, root, entry); return;
    case CheatMethodTypes::Toggle: BuildEntryView<CheatToggleView>(_viewBuilder, root, entry); return;
    case CheatMethodTypes::Range: BuildEntryView<CheatSliderView>(_viewBuilder, root, entry); return;
    case CheatMethodTypes::Message: BuildEntryView<CheatMessageView>(_viewBuilder, root, entry); return;
    case CheatMethodTypes::None:
    case CheatMethodTypes::Listener: return;
    case CheatMethodTypes::Enumerator: break;
  }
  // An enumerator lays out its dependencies run by run (one run per enumerated value), each run
  // closed by a splitter, under two splitters that open the block.
  std::vector<std::pair<int32_t, std::vector<MethodRef>>> runs;
  for (const MethodRef& dep : entry->Dependencies) {
    // Enumerated copies of linked entries carry the index of their value, so links 0, 0, 1, 1 make
    // two runs of two. Entries without a link share the INT_MIN run, and runs keep the order in
    // which their keys first appear.
    int32_t key = dep->Link ? dep->Link->LinkId : INT_MIN;
    auto it = std::find_if(runs.begin(), runs.end(), [&](const auto& r) { return r.first == key; });
    if (it == runs.end()) {
      runs.push_back({key, {}});
      it = runs.end() - 1;
    }
    it->second.push_back(dep);
  }
  const CheatColorScheme* scheme = entry->ColorScheme ? &*entry->ColorScheme : nullptr;
  CheatSplitterView* splitter = _viewBuilder->BuildView<CheatSplitterView>(root, scheme, entry->CustomViewId());
  if (!splitter) return;
  // The built splitter is the first of the opening pair and this clone the second. Each run adds
  // one more clone, so two runs give four splitters.
  engine::Instantiate(splitter, root, false);
  for (auto& [key, deps] : runs) {
    for (const MethodRef& dep : deps) CreateCheatView(dep);
    engine::Instantiate(splitter, root, false);
  }
}

// --- CheatPageView -----------------------------------------------------------------------------

void CheatPageView::Initialize(const ClassRef& cheatClass, const std::vector<GroupRef>& groups, CheatViewBuilder* builder) {
  CheatViewBase::Initialize(builder);
  if (_titleText) _titleText->set_text(cheatClass ? cheatClass->Name() : std::string());
  if (!builder) return;
  for (const GroupRef& group : groups) {
    if (auto* view = builder->BuildView<CheatGroupView>(Root())) view->Initialize(group, builder);
    builder->BuildView<CheatSplitterView>(Root());
  }
}

// --- CheatMainPageView -------------------------------------------------------------------------

void CheatMainPageView::Initialize(const std::vector<GroupRef>& quickAccessGroups, CheatViewBuilder* builder) {
  CheatViewBase::Initialize(builder);
  _hasQuickAccess = !quickAccessGroups.empty();
  if (!_quickAccessPage) return;
  _quickAccessPage->gameObject()->SetActive(_hasQuickAccess);
  if (!_hasQuickAccess) return;
  // A class reference made just for this page lets the ordinary page view draw the quick-access
  // groups under a title of their own.
  auto quickAccess = std::make_shared<CheatClassReference>(CheatClass("Quick Access"));
  _quickAccessPage->Initialize(quickAccess, quickAccessGroups, builder);
}

void CheatMainPageView::CreateCheatClassButton(const ClassRef& cheatClass) {
  if (!cheatClass || cheatClass->IsHidden || !_viewBuilder) return;
  const CheatColorScheme* scheme = cheatClass->ColorScheme ? &*cheatClass->ColorScheme : nullptr;
  CheatButtonView* view = _viewBuilder->BuildView<CheatButtonView>(Root(), scheme);
  if (!view) return;
  std::string text = cheatClass->Name();
  // A font size of 28 and the key "battle" add a second line, "context: battle", at size 14; a
  // size of 25 gives 12, as the fraction is cut. A context without a key adds nothing.
  if (cheatClass->Context && cheatClass->Context->Key)
    text += "\n<size=" + std::to_string(static_cast<int>(view->FontSize() / 2)) + ">context: " + *cheatClass->Context->Key +
            "</size> ";
  view->SetText(text);
  // The listener itself does not keep the class alive; a click after the class is gone does
  // nothing.
  std::weak_ptr<CheatClassReference> weak = cheatClass;
  view->OnClick().AddListener([this, weak] {
    if (auto c = weak.lock()) OnPageSelected.Invoke(c);
  });
  // Buttons stay in ascending sorting order across registrations (a later, lower-ordered
  // context goes above an earlier one); equal orders keep the order they came in.
  auto pos = std::find_if(_cheatViews.begin(), _cheatViews.end(),
                          [&](const ClassButton& b) { return b.cheatClass->SortingOrder > cheatClass->SortingOrder; });
  // Takes over the sibling index of the next button that still has a view. With orders 0, 5 and 10
  // shown, a new 5 lands on the place of the 10 and pushes it back. With no such button, the new
  // one stays where the builder put it.
  int32_t sibling = -1;
  for (auto it = pos; it != _cheatViews.end() && sibling < 0; ++it)
    if (it->view) sibling = it->view->transform()->GetSiblingIndex();
  if (sibling >= 0) view->transform()->SetSiblingIndex(sibling);
  // Inserted last, since inserting can invalidate pos, from which the loop above starts.
  _cheatViews.insert(pos, ClassButton{cheatClass, engine::Ref<CheatButtonView>(view)});
}

void CheatMainPageView::DestroyCheatClassButton(const ClassRef& cheatClass) {
  for (auto it = _cheatViews.begin(); it != _cheatViews.end(); ++it)
    if (it->cheatClass == cheatClass) {
      if (it->view) engine::Object::Destroy(it->view->gameObject());
      _cheatViews.erase(it);
      return;
    }
}

CheatButtonView* CheatMainPageView::ButtonOf(const ClassRef& cheatClass) const {
  for (auto& b : _cheatViews)
    if (b.cheatClass == cheatClass) return b.view.get();
  return nullptr;
}

void CheatMainPageView::Show() {
  CheatScreenBase::Show();
  if (_quickAccessPage) {
    if (_hasQuickAccess) _quickAccessPage->Show();
    else _quickAccessPage->Hide();
  }
}

void CheatMainPageView::Hide() {
  CheatScreenBase::Hide();
  if (_quickAccessPage) _quickAccessPage->Hide();
}

// --- CheatScreenView ---------------------------------------------------------------------------

void CheatScreenView::Initialize(const std::vector<GroupRef>& quickAccessRegister,
                                 std::unique_ptr<CheatViewActivator> activator,
                                 std::unique_ptr<CheatViewBuilder> viewBuilder, bool show) {
  // 1. The builder; the screen sorts above every other canvas.
  _ownedBuilder = std::move(viewBuilder);
  CheatViewBase::Initialize(_ownedBuilder.get());
  if (auto* c = canvas()) {
    c->overrideSorting = true;
    c->sortingOrder = SORTING_ORDER;
  }
  // 2. The activator opens the screen.
  _activator = std::move(activator);
  if (_activator) _activator->OnActivate.AddListener([this] { Show(); });
  // 3. Shown or hidden as asked.
  SetShown(show);
  // 4. The main page.
  if (_mainPageView) {
    _mainPageView->OnPageSelected.AddListener([this](ClassRef c) { PageSelectedHandler(c); });
    _mainPageView->Initialize(quickAccessRegister, _viewBuilder);
  }
  // 5. Navigation.
  _activePage = engine::Ref<CheatScreenBase>(_mainPageView.get());
  // The start state is set without the screen's own Show or Hide, so Initialize neither invokes
  // OnShow nor logs an opening or closing.
  if (_mainPageView) {
    if (show) _mainPageView->Show();
    else _mainPageView->Hide();
  }
  if (_backButton) _backButton->onClick.AddListener([this] { PageSelectedHandler(nullptr); });
  if (_closeButton) _closeButton->onClick.AddListener([this] { Hide(); });
  // 6. The back button shows only away from the main page.
  UpdateNavigation();
}

void CheatScreenView::DisplayCheats(const CheatClassGroups& cheats) {
  // Stored before the buttons are made, because a click looks the groups up here. Later calls add
  // their classes and leave the others in place.
  for (auto& [cheatClass, groups] : cheats) _cheatRegister[cheatClass] = groups;
  if (!_mainPageView) return;
  std::vector<ClassRef> classes;
  for (auto& [cheatClass, groups] : cheats) classes.push_back(cheatClass);
  std::stable_sort(classes.begin(), classes.end(),
                   [](const ClassRef& a, const ClassRef& b) { return a->SortingOrder < b->SortingOrder; });
  for (auto& c : classes) _mainPageView->CreateCheatClassButton(c);
}

void CheatScreenView::HideCheats(const CheatClassGroups& cheats) {
  for (auto& [cheatClass, groups] : cheats) {
    _cheatRegister.Remove(cheatClass);
    if (_mainPageView) _mainPageView->DestroyCheatClassButton(cheatClass);
  }
}

void CheatScreenView::Show() {
  // Reopening cancels a close that was still waiting for fingers to lift. The page that was active
  // last is shown again.
  _hidePending = false;
  SetShown(true);
  if (_activePage) _activePage->Show();
  engine::Debug::Log(std::string(kShortName) + ".Show: cheat screen opened");
  OnShow.Invoke(true);
}

void CheatScreenView::Hide() {
  // With a finger down the screen stays up, and Update closes it once the touch count reaches 0,
  // so the tap that closes it ends while it still shows.
  if (engine::Input::touchCount() > 0) {
    _hidePending = true;
    return;
  }
  HideNow();
}

void CheatScreenView::HideNow() {
  _hidePending = false;
  // The canvases are switched off before OnShow fires, so a listener that asks IsActive gets
  // false.
  SetShown(false);
  if (_activePage) _activePage->Hide();
  engine::Debug::Log(std::string(kShortName) + ".Hide: cheat screen closed");
  OnShow.Invoke(false);
}

CheatPageView* CheatScreenView::PageOf(const ClassRef& cheatClass) const {
  auto* p = _pages.Find(cheatClass);
  return p ? p->get() : nullptr;
}

void CheatScreenView::PageSelectedHandler(const ClassRef& cheatClass) {
  CheatScreenBase* page = _mainPageView.get();
  if (cheatClass) {
    CheatPageView* built = PageOf(cheatClass);
    // A page is built once, from the groups registered at that moment, and reused on later visits.
    // A class missing from the register gets a page without groups.
    if (!built && _viewBuilder) {
      const CheatColorScheme* scheme = cheatClass->ColorScheme ? &*cheatClass->ColorScheme : nullptr;
      built = _viewBuilder->BuildView<CheatPageView>(Root(), scheme);
      if (built) {
        const std::vector<GroupRef>* groups = _cheatRegister.Find(cheatClass);
        built->Initialize(cheatClass, groups ? *groups : std::vector<GroupRef>{}, _viewBuilder);
        _pages[cheatClass] = engine::Ref<CheatPageView>(built);
      }
    }
    if (!built) return;
    page = built;
    engine::Debug::Log("CheatScreenView: page \"" + cheatClass->Name() + "\"");
  }
  // Picking the page that is already active does not hide it first; it is just shown again.
  if (_activePage && _activePage.get() != page) _activePage->Hide();
  if (page) page->Show();
  _activePage = engine::Ref<CheatScreenBase>(page);
  UpdateNavigation();
}

void CheatScreenView::UpdateNavigation() {
  if (_backButton) _backButton->gameObject()->SetActive(_activePage.get() != _mainPageView.get());
}

void CheatScreenView::Update() {
  if (_hidePending) {
    // While a close is pending nothing else is polled, so neither the activator nor the key acts
    // until the fingers lift.
    if (engine::Input::touchCount() == 0) HideNow();
    return;
  }
  // The activator is asked only while the screen is hidden; while it shows, the desktop key
  // closes it again.
  if (!IsActive()) {
    // Opening and closing exclude each other within one call, so a key press that opens the screen
    // here is not also read as a close in the same frame. Unscaled time lets the activator's
    // timing go on while game time is paused.
    if (_activator) _activator->Check(engine::Time::unscaledDeltaTime());
  } else if (engine::Input::GetKeyDown(DefaultCheatViewActivator::DESKTOP_KEY)) {
    Hide();
  }
}

void CheatScreenView::OnDestroy() {
  // Cleared only if it still points here, so destroying an older screen leaves a newer one in
  // place.
  if (Cheats::CheatPanel == this) Cheats::CheatPanel = nullptr;
}

}  // namespace ZarvoApp::Cheats::Impl::View
