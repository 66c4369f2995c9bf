// The upgradable view: skins appear, disappear and pulse with the level, in order; selection
// highlights the present look and previews the next.
#include "ZarvoApp.Balance.UpgradableView/Impl/Default/Skin/Animation/SkinAnimation.h"
#include "ZarvoApp.Balance.UpgradableView/Impl/Default/Skin/Selection/ASkinSelector.h"
#include "ZarvoApp.Balance.UpgradableView/Impl/Default/UpgradableView.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/EngineTypes.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

namespace D = ZarvoApp::Balance::UpgradableView::Impl::Default;
using D::UpgradableView;
using D::Skin::UpgradableSkin;

/// A view with skins A (levels 0-1), B (2-3) and C (0-50), each a child with one mesh.
class UpgradableViewTest : public ::testing::Test {
 protected:
  // Members are constructed before this body runs, so the runtime already exists when the scene
  // and the first objects are made.
  UpgradableViewTest() {
    engine::RegisterEngineTypes();
    rt.CreateScene("View");
    go = engine::GameObject::Create("Booth");
    view = go->AddComponent<UpgradableView>();
    view->SelectionProfile = std::make_shared<D::Skin::Selection::UpgradableSelectionProfile>();
    selected = std::make_shared<engine::Material>();
    preview = std::make_shared<engine::Material>();
    // The order counts: the first material tints the next look and the second the present one, as
    // the selection test proves through their colours.
    view->SelectionProfile->MaterialSet = {preview, selected};
    own = std::make_shared<engine::Material>();
    // Both ends of a range are inclusive. A and B never share a level while C overlaps both, so a
    // step from 1 to 2 has one skin leaving, one arriving and one staying.
    A = AddSkin("A", 0, 1);
    B = AddSkin("B", 2, 3);
    C = AddSkin("C", 0, 50);
    updated = ZarvoApp::Utils::MakeObserver<int32_t>([this](int32_t level) { levels.push_back(level); });
    view->OnSkinUpdated().Add(updated);
  }

  // The skin, its animation and its selector sit on one object and the renderer on a child. Call
  // order fixes the index in Skins: A is 0, B is 1, C is 2.
  UpgradableSkin* AddSkin(const char* name, int lo, int hi) {
    engine::GameObject* s = engine::GameObject::Create(name);
    s->transform()->SetParent(go->transform());
    auto* skin = s->AddComponent<UpgradableSkin>();
    s->AddComponent<D::Skin::Animation::SkinAnimation>();
    s->AddComponent<D::Skin::Selection::SkinSelector>();
    engine::GameObject* part = engine::GameObject::Create(std::string(name) + "Mesh");
    part->transform()->SetParent(s->transform());
    part->AddComponent<engine::MeshFilter>()->SetPrimitive(engine::PrimitiveType::Cube);
    auto* r = part->AddComponent<engine::MeshRenderer>();
    // Every skin shares this one material object, so a pointer comparison with own tells whether a
    // slot holds the original or a copy.
    r->sharedMaterials = {own};
    D::RendererReference ref;
    ref.Renderer = r;
    skin->Renderers.push_back(ref);
    D::Skin::SkinReference sr;
    sr.MinLevel = lo;
    sr.MaxLevel = hi;
    sr.Skin = skin;
    view->Skins.push_back(sr);
    return skin;
  }
  // Relies on AddSkin giving each skin exactly one renderer.
  static engine::Renderer* RendererOf(UpgradableSkin* s) { return s->Renderers[0].Renderer.get(); }
  static float Height(UpgradableSkin* s) { return s->transform()->localScale().y; }

  // Declared ahead of the runtime, so it is constructed first and destroyed last, and captures
  // during the runtime's whole life.
  engine::ScopedLogCapture log;
  engine::Runtime rt;
  engine::GameObject* go = nullptr;
  UpgradableView* view = nullptr;
  std::shared_ptr<engine::Material> selected, preview, own;
  UpgradableSkin *A = nullptr, *B = nullptr, *C = nullptr;
  std::vector<int32_t> levels;
  ZarvoApp::Utils::Observer<int32_t> updated;
};

// No frame runs here, so everything checked must have happened inside UpdateSkin itself. Level 2
// lies in the ranges of B and C but not in A's, and A is initialised all the same.
TEST_F(UpgradableViewTest, TheFirstUpdateShowsTheLevelAtOnce) {
  view->UpdateSkin(2, true);
  EXPECT_FALSE(A->IsActive());
  EXPECT_TRUE(B->IsActive());
  EXPECT_TRUE(C->IsActive());
  EXPECT_TRUE(A->IsInitialized() && B->IsInitialized() && C->IsInitialized());
  EXPECT_FALSE(RendererOf(A)->enabled());
  EXPECT_TRUE(RendererOf(B)->enabled());
  EXPECT_EQ(Height(B), 1.0f) << "no animation";
  EXPECT_EQ(levels, std::vector<int32_t>{2});
}

// Follows one animated change at three moments: 0.2 s (A shrinking), 0.35 s (A gone, B growing)
// and 0.65 s (finished). The level is reported only at the end, once the last arriving skin has
// grown.
TEST_F(UpgradableViewTest, OldSkinsShrinkAwayBeforeNewOnesGrowAndStayingOnesPulse) {
  view->UpdateSkin(1, true);
  // Drops the report of the immediate update, so that only the animated change is counted below.
  levels.clear();
  view->UpdateSkin(2, false);
  // Sampling much sooner could find A taller than 1, because of that first swing, and fail the
  // check on its height.
  rt.RunSeconds(0.2);  // (in-back: first a small swing the other way)
  EXPECT_TRUE(A->IsActive()) << "still shrinking";
  EXPECT_LT(Height(A), 1.0f);
  EXPECT_FALSE(B->IsActive()) << "waits for A";
  EXPECT_GT(Height(C), 1.0f) << "C pulses at once";
  rt.RunSeconds(0.15);
  EXPECT_FALSE(A->IsActive());
  EXPECT_FALSE(RendererOf(A)->enabled());
  EXPECT_TRUE(B->IsActive());
  EXPECT_TRUE(levels.empty()) << "B is still growing";
  // B must end at exactly full size, while the pulse of C only has to come back to within a
  // thousandth.
  rt.RunSeconds(0.3);
  EXPECT_EQ(levels, std::vector<int32_t>{2});
  EXPECT_FLOAT_EQ(Height(B), 1.0f);
  EXPECT_NEAR(Height(C), 1.0f, 1e-3f);
}

// The second call comes at 0.1 s, when A is still shrinking and B is not yet shown. Level 0
// belongs to A, so A has to turn round and grow back to full size, and the abandoned change to
// level 2 must never be reported.
TEST_F(UpgradableViewTest, AChangeStartedWhileAnotherAnimatesEndsOnceAtTheNewestLevel) {
  view->UpdateSkin(1, true);
  levels.clear();
  view->UpdateSkin(2, false);
  rt.RunSeconds(0.1);
  view->UpdateSkin(0, false);
  rt.RunSeconds(1.0);
  EXPECT_EQ(levels, std::vector<int32_t>{0});
  EXPECT_TRUE(A->IsActive());
  EXPECT_FALSE(B->IsActive());
  EXPECT_FLOAT_EQ(Height(A), 1.0f);
}

// The maximum is the highest MaxLevel among the skins, here C's 50, so 80 is stored as 50.
TEST_F(UpgradableViewTest, LevelsAboveTheMaximumCountAsTheMaximum) {
  view->UpdateSkin(80, true);
  EXPECT_EQ(view->currentLevel(), 50);
  EXPECT_TRUE(C->IsActive());
  EXPECT_FALSE(B->IsActive());
}

TEST_F(UpgradableViewTest, SelectionLightsThePresentLookAndPreviewsTheNext) {
  view->UpdateSkin(1, true);
  own->color = engine::Color(0.8f, 0.4f, 0.2f, 1.0f);
  own->emission = 0.1f;
  selected->color = engine::Color(1.0f, 0.5f, 1.0f, 1.0f);
  selected->emission = 0.4f;
  preview->color = engine::Color(1.0f, 1.0f, 1.0f, 0.5f);
  preview->transparent = true;
  view->Select();
  // This is a reference to the slot, not a copy of the pointer, so its checks belong before
  // Deselect puts the original back.
  const auto& lit = RendererOf(A)->sharedMaterials[0];
  EXPECT_NE(lit, selected) << "a copy keeping the slot's texture";
  // The present look tinted, not painted over: its own colour times the selection's, and the glow.
  EXPECT_EQ(lit->color, engine::Color(0.8f, 0.2f, 0.2f, 1.0f));
  // The selection's glow replaces the look's own 0.1; the two are not added up to 0.5.
  EXPECT_FLOAT_EQ(lit->emission, 0.4f);
  const auto& ghost = RendererOf(B)->sharedMaterials[0];
  EXPECT_EQ(ghost->color, engine::Color(0.8f, 0.4f, 0.2f, 0.5f)) << "the preview in the look's own colours, see-through";
  EXPECT_TRUE(ghost->transparent);
  EXPECT_TRUE(RendererOf(B)->enabled()) << "the next level's look is previewed";
  EXPECT_NE(RendererOf(B)->sharedMaterials[0], own);
  // Undoes both effects: B is hidden again, and the slots hold the very same material object as
  // before, not an equal copy.
  view->Deselect();
  EXPECT_FALSE(RendererOf(B)->enabled());
  EXPECT_EQ(RendererOf(A)->sharedMaterials[0], own);
  EXPECT_EQ(RendererOf(B)->sharedMaterials[0], own);
}

TEST_F(UpgradableViewTest, AViewWithoutSkinsOrWithAMissingOneSaysSo) {
  // A default reference has no skin. It lands at index 3, behind the three from the fixture, which
  // is the index the error names.
  view->Skins.push_back({});
  view->UpdateSkin(1, true);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error,
                            "UpgradableView.UpdateSkin: upgradable skin reference at index 3 is null! (\"Booth\")"));
  EXPECT_EQ(levels, std::vector<int32_t>{1}) << "the others still change";
  // With an empty list the call warns and stops: no level is reported, although 2 differs from the
  // current 1.
  view->Skins.clear();
  levels.clear();
  view->UpdateSkin(2, false);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "UpgradableView.UpdateSkin: upgradable view \"Booth\" has no skins set."));
  EXPECT_TRUE(levels.empty());
}

}  // namespace
