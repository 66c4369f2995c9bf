// Upgradable objects' small parts: what counts as a tap, the older family's prices and level
// wrap, how each kind of the family shows its level and its selection, the focus point and the
// test button's cost text.
#include "Tramwick.Upgrades/Api/CameraFocuser.h"
#include "Tramwick.Upgrades/Api/ClickableObject.h"
#include "Tramwick.Upgrades/Api/PriceCalculator.h"
#include "Tramwick.Upgrades/Api/TestUpgradeButton.h"
#include "Tramwick.Upgrades/Api/Upgradable.h"
#include "Tramwick.Upgrades/UpgradesTypes.h"
#include "ZarvoApp.Balance/Impl/Default/UnitModel/Product/UpgradeCurrencyValues.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/EngineTypes.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

struct TapCase {
  const char* name;
  // Applied along x only, so it equals the whole distance moved.
  float move;     ///< px between down and up
  double held;    ///< s between down and up
  bool isTap;
};

class ClickableObjectTest : public ::testing::TestWithParam<TapCase> {};

// Plays one press per case: down at (100, 100), the runtime runs for the held time, then up at a
// point shifted by the move. A second up follows to show that the first one ended the press.
TEST_P(ClickableObjectTest, ATapIsShortAndStill) {
  engine::RegisterEngineTypes();
  engine::Runtime rt;
  rt.CreateScene("Taps");
  auto* click = engine::GameObject::Create("Booth")->AddComponent<Upgrades::ClickableObject>();
  int taps = 0;
  click->OnClick.AddListener([&] { ++taps; });
  const TapCase& c = GetParam();
  click->PointerDown({100.0f, 100.0f});
  rt.RunSeconds(c.held);
  click->PointerUp({100.0f + c.move, 100.0f});
  EXPECT_EQ(taps, c.isTap ? 1 : 0);
  // This up is at the very point of the down, so distance alone could not rule it out. The count
  // must stay as it was, 1 after a tap and 0 after a rejected press.
  click->PointerUp({100.0f, 100.0f});
  EXPECT_EQ(taps, c.isTap ? 1 : 0) << "an up without its down is no tap";
}

// The cases sit on both sides of each limit: 20 px still counts and 21 px does not, 0.45 s still
// counts and 0.5 s does not. Each case changes one quantity and keeps the other well inside its
// limit.
INSTANTIATE_TEST_SUITE_P(Taps, ClickableObjectTest,
                         ::testing::Values(TapCase{"Still", 0.0f, 0.1, true}, TapCase{"Moved20px", 20.0f, 0.1, true},
                                           TapCase{"Moved21px", 21.0f, 0.1, false},
                                           TapCase{"HeldJustUnderHalfASecond", 0.0f, 0.45, true},
                                           TapCase{"HeldHalfASecond", 0.0f, 0.5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The price is startPrice times stepCost to the power of the level, rounded once at the end: 100 *
// 1.5 * 1.5 = 225 for level 2, and 337.5 before rounding for level 3.
TEST(UpgradePriceCalculatorTest, PricesGrowByTheStepAndRoundHalvesToEven) {
  Tramwick::Upgrades::UpgradePriceCalculator calc;
  calc.startPrice = 100;
  calc.stepCost = 1.5f;
  EXPECT_EQ(calc.GetPrice(0), 100);
  EXPECT_EQ(calc.GetPrice(1), 150);
  EXPECT_EQ(calc.GetPrice(2), 225);
  EXPECT_EQ(calc.GetPrice(3), 338) << "337.5 rounds to the even 338";
  calc.stepCost = 2.5f;
  EXPECT_EQ(calc.GetPrice(1), 250);
  // 337.5 becomes 338 under plain half-up rounding too. 1 * 2.5 = 2.5 is the case that tells the
  // two rules apart, since half-up would give 3.
  calc.startPrice = 1;
  EXPECT_EQ(calc.GetPrice(1), 2) << "2.5 rounds to the even 2";
}

TEST(UpgradableObjectTest, UpgradeAfterTheLastLevelWrapsToZeroAndReprices) {
  engine::RegisterEngineTypes();
  engine::Runtime rt;
  rt.CreateScene("Old");
  auto* o = engine::GameObject::Create("Escalator")->AddComponent<Tramwick::Upgrades::UpgradableObject>();
  // Only the number of entries matters here: three levels make 2 the highest index. The meshes may
  // be null, and no renderer or mesh filter is set either.
  o->_levels = {nullptr, nullptr, nullptr};
  auto calc = std::make_shared<Tramwick::Upgrades::UpgradePriceCalculator>();
  calc->startPrice = 100;
  calc->stepCost = 1.5f;
  o->_priceCalculator = calc;
  // Starts on the last level, so the first upgrade has to wrap to 0 and bring the price back to
  // 100 * 1.5^0 = 100. The second is an ordinary step to 150, and observers hear both.
  o->_currentLevel = 2;
  int upgrades = 0;
  auto seen = ZarvoApp::Utils::MakeObserver<Tramwick::Upgrades::Upgradable&>([&](Tramwick::Upgrades::Upgradable&) { ++upgrades; });
  o->OnUpgrade().Add(seen);
  EXPECT_EQ(o->MaxLevel(), 2);
  o->Upgrade();
  EXPECT_EQ(o->CurrentLevel(), 0);
  EXPECT_EQ(o->Price, 100);
  o->Upgrade();
  EXPECT_EQ(o->CurrentLevel(), 1);
  EXPECT_EQ(o->Price, 150);
  EXPECT_EQ(upgrades, 2);
}

// The mesh, template and selection kinds show a level and a selection alike: bought levels show
// their renderers, a selection shows the selected (level 0) or purchased material, a deselection
// the default one, and the level change after the first swaps at once.
struct FamilyProbe {
  Tramwick::Upgrades::Upgradable* upgradable = nullptr;
  // Carried beside the base pointer so that the shared test body can listen without knowing the
  // concrete kind.
  engine::Event<>* onSelect = nullptr;
  // A function, not a pointer, because the template kind shows its level on a copy, and an upgrade
  // brings a new one. Ask again after each change; it may return null while there is no copy.
  std::function<engine::MeshRenderer*()> renderer;      ///< the renderer that shows the level
  std::function<std::string()> level;                   ///< what shows which level: a mesh's or a template's name
};

struct FamilyCase {
  const char* name;
  // Called inside the test body, not when the cases are listed, because the objects it creates
  // need the fixture's runtime and scene.
  std::function<FamilyProbe()> make;
  bool upgradeShows;  ///< an upgrade shows the new level at once (a template's new copy), else it waits for a selection
  bool selectPaintsFirst;  ///< OnSelect hears a selection after the material changed, else before
};

// GoogleTest finds this by argument type and prints the case's name in failures instead of its raw
// bytes.
void PrintTo(const FamilyCase& c, std::ostream* os) { *os << c.name; }

// The name is what the probes read back to tell which level is on show.
std::shared_ptr<engine::Mesh> NamedMesh(const std::string& name) {
  auto m = std::make_shared<engine::Mesh>();
  m->set_name(name);
  return m;
}

// The types are registered and the scene is created before the test body runs, so the factories
// can create objects straight away.
class UpgradableFamilyTest : public ::testing::TestWithParam<FamilyCase> {
 protected:
  UpgradableFamilyTest() {
    engine::RegisterEngineTypes();
    Tramwick::Upgrades::RegisterUpgradesTypes();
    rt.CreateScene("Old");
  }
  engine::Runtime rt;
};

// Takes one object through its whole life: start at level 0, select, deselect, upgrade to level 1,
// deselect, select. The kinds may differ only in the two flags of FamilyCase, and all other
// expectations are shared.
TEST_P(UpgradableFamilyTest, ShowsLevelsAndSelectionsTheSameWay) {
  FamilyProbe probe = GetParam().make();
  Tramwick::Upgrades::Upgradable& u = *probe.upgradable;
  auto materials = std::make_shared<Tramwick::Upgrades::UpgradeMaterialData>();
  materials->defaultMaterial = std::make_shared<engine::Material>();
  materials->selectedMaterial = std::make_shared<engine::Material>();
  materials->purchasedMaterial = std::make_shared<engine::Material>();
  // Materials and prices must be in place before the first frame, because Start already paints the
  // default material and sets the price.
  u._materialData = materials;
  auto calc = std::make_shared<Tramwick::Upgrades::UpgradePriceCalculator>();
  calc->startPrice = 100;
  calc->stepCost = 2;
  u._priceCalculator = calc;
  int selections = 0;
  // Keeps the material seen at the moment OnSelect fires, which shows whether painting came before
  // or after the event. The final material would look the same either way.
  std::shared_ptr<engine::Material> heardWith;
  probe.onSelect->AddListener([&] {
    ++selections;
    if (auto* r = probe.renderer()) heardWith = r->sharedMaterial();
  });

  rt.RunFrames(1);  // Start: level 0 shown, deselected, priced
  ASSERT_TRUE(probe.renderer());
  EXPECT_EQ(probe.level(), "level 0");
  EXPECT_EQ(probe.renderer()->sharedMaterial(), materials->defaultMaterial);
  EXPECT_FALSE(probe.renderer()->enabled()) << "a level not bought shows nothing";
  EXPECT_EQ(u.Price, 100);
  EXPECT_EQ(u.MaxLevel(), 1);

  u.Select();
  EXPECT_EQ(probe.renderer()->sharedMaterial(), materials->selectedMaterial);
  EXPECT_TRUE(probe.renderer()->enabled());
  EXPECT_EQ(selections, 1);
  // The mesh kind paints first, so its listener sees the selected material. The other two fire
  // first, so theirs still sees the default one left by Start.
  EXPECT_EQ(heardWith, GetParam().selectPaintsFirst ? materials->selectedMaterial : materials->defaultMaterial);
  u.Deselect();
  EXPECT_EQ(probe.renderer()->sharedMaterial(), materials->defaultMaterial);
  EXPECT_FALSE(probe.renderer()->enabled());

  u.Upgrade();  // to level 1: swapped at once
  EXPECT_EQ(u.CurrentLevel(), 1);
  EXPECT_EQ(u.Price, 200);
  EXPECT_EQ(probe.level(), "level 1");
  EXPECT_EQ(probe.renderer()->sharedMaterial(), materials->purchasedMaterial);
  // The deselection at level 0 had switched the renderer off. The mesh kinds swap mesh and
  // material but leave it off, while the template's new copy is visible at once.
  EXPECT_EQ(probe.renderer()->enabled(), GetParam().upgradeShows);
  u.Deselect();
  EXPECT_EQ(probe.renderer()->sharedMaterial(), materials->defaultMaterial);
  EXPECT_TRUE(probe.renderer()->enabled()) << "a bought level stays shown";
  u.Select();
  // From level 1 on a selection paints the purchased material, not the selected one. The count of
  // 2 also shows that the upgrade in between raised no OnSelect.
  EXPECT_EQ(probe.renderer()->sharedMaterial(), materials->purchasedMaterial);
  EXPECT_EQ(selections, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, UpgradableFamilyTest,
    ::testing::Values(
        FamilyCase{"Mesh",
                   [] {
                     auto* go = engine::GameObject::Create("Stove");
                     auto* filter = go->AddComponent<engine::MeshFilter>();
                     auto* renderer = go->AddComponent<engine::MeshRenderer>();
                     auto* o = go->AddComponent<Tramwick::Upgrades::UpgradableObject>();
                     o->_levels = {NamedMesh("level 0"), NamedMesh("level 1")};
                     o->_meshFilter = filter;
                     o->_renderer = renderer;
                     return FamilyProbe{o, &o->OnSelect, [renderer] { return renderer; },
                                        [filter] { return filter->mesh() ? filter->mesh()->name() : std::string(); }};
                   },
                   false, true},
        FamilyCase{"MeshPack",
                   [] {
                     // Here the mesh filter and renderer sit on a child next to a
                     // VisualController. The upgradable is given only that controller, so the
                     // level and material must reach the renderer through it.
                     auto* go = engine::GameObject::Create("Counter");
                     auto* part = engine::GameObject::Create("Top");
                     part->transform()->SetParent(go->transform());
                     auto* filter = part->AddComponent<engine::MeshFilter>();
                     auto* renderer = part->AddComponent<engine::MeshRenderer>();
                     auto* visual = part->AddComponent<Tramwick::Upgrades::VisualController>();
                     auto* o = go->AddComponent<::Upgrades::MeshPackUpgradable>();
                     o->_levels = {NamedMesh("level 0"), NamedMesh("level 1")};
                     o->_visualControllers = {visual};
                     return FamilyProbe{o, &o->OnSelect, [renderer] { return renderer; },
                                        [filter] { return filter->mesh() ? filter->mesh()->name() : std::string(); }};
                   },
                   false, false},
        FamilyCase{"Template",
                   [] {
                     auto* o = engine::GameObject::Create("Fryer")->AddComponent<::Upgrades::UpgradableTemplate>();
                     for (const char* name : {"level 0", "level 1"}) {
                       auto* t = engine::GameObject::Create(name);
                       auto* changer = t->AddComponent<Tramwick::Upgrades::MaterialChanger>();
                       changer->_renderers = {t->AddComponent<engine::MeshRenderer>()};
                       // The originals are switched off so that only the copy made from them can
                       // show a level.
                       t->SetActive(false);
                       o->_levels.push_back(t);
                     }
                     // Looks up the current copy on each call, since a renderer remembered from
                     // level 0 would not be the one showing level 1.
                     auto shown = [o] { return o->instance() ? o->instance()->GetComponent<engine::MeshRenderer>() : nullptr; };
                     auto level = [o] {
                       // A copy is named after its template with a suffix, so "level 1(Clone)" is
                       // cut to "level 1". If the suffix is absent, find returns npos and the
                       // whole name is kept.
                       std::string n = o->instance() ? o->instance()->name() : std::string();
                       return n.substr(0, n.find("(Clone)"));
                     };
                     return FamilyProbe{o, &o->OnSelect, shown, level};
                   },
                   true, false}),
    [](const ::testing::TestParamInfo<FamilyCase>& info) { return std::string(info.param.name); });

// The parent stands at (10, 0, 10) so that local and world positions differ. The local sum is 1 +
// 3 = 4 and 2 - 5 = -3, where world positions would give 14 and 7.
TEST(CameraFocuserTest, FocusesOnTheLocalPositionPlusTheOffset) {
  engine::RegisterEngineTypes();
  engine::Runtime rt;
  rt.CreateScene("Focus");
  engine::GameObject* parent = engine::GameObject::Create("Area");
  parent->transform()->set_position({10.0f, 0.0f, 10.0f});
  engine::GameObject* go = engine::GameObject::Create("Booth");
  go->transform()->SetParent(parent->transform(), false);
  go->transform()->set_localPosition({1.0f, 0.0f, 2.0f});
  auto* focuser = go->AddComponent<Tramwick::Upgrades::CameraFocuser>();
  focuser->_cameraFocusOffset = {3.0f, 0.0f, -5.0f};
  EXPECT_EQ(focuser->FocusPosition(), engine::Vector3(4.0f, 0.0f, -3.0f)) << "local to its parent, as the rig sits at the origin";
  engine::GameObject* pos = engine::GameObject::Create("Spot");
  pos->transform()->SetParent(go->transform(), false);
  pos->transform()->set_localPosition({0.5f, 0.0f, 0.5f});
  // Once a focus transform is set, its own local position replaces the object's: 0.5 + 3 = 3.5 and
  // 0.5 - 5 = -4.5. The booth's (1, 0, 2) no longer takes part.
  focuser->_cameraFocusPos = pos->transform();
  EXPECT_EQ(focuser->FocusPosition(), engine::Vector3(3.5f, 0.0f, -4.5f));
}

}  // namespace
