// Instantiate copies a tree object by object. Its copy of each of the game's templates must be
// the one the tree's written form builds (SceneLoader::WriteObject, then BuildObject): the same
// objects, components, field values and references, written out again the same way.
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"
#include "src/ZarvoApp.Core/SpineTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

/// Every template of the built-in resources, by path (files that are one object).
std::vector<std::string> TemplatePaths() {
  namespace fs = std::filesystem;
  const fs::path root = engine::Application::resourcesPath();
  std::vector<std::string> paths;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    std::string path = fs::relative(entry.path(), root).replace_extension().generic_string();
    if (path.rfind("Scenes/", 0) == 0) continue;
    paths.push_back(path);
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

/// A tree written out, with what it refers to outside itself.
struct Written {
  engine::Json tree;
  std::vector<engine::Object*> externals;
  std::vector<std::shared_ptr<engine::Asset>> externalAssets;
};

Written Write(const engine::GameObject& go) {
  engine::WriteContext w;
  engine::SceneLoader::AssignIds(go, w);
  Written out;
  out.tree = engine::SceneLoader::WriteObject(go, w);
  out.externals = w.externals;
  out.externalAssets = w.externalAssets;
  return out;
}

TEST(TemplateCopies, EveryTemplateCopiesAsItsWrittenTreeBuilds) {
  spine_test::RegisterTypes();
  spine_test::TempDataDir data;
  engine::ScopedLogCapture log;
  engine::Runtime rt;
  rt.CreateScene("Copies");
  // Below an inactive holder nothing wakes up: the copies stay as they were made.
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  holder->SetActive(false);
  int templates = 0;
  for (const std::string& path : TemplatePaths()) {
    engine::GameObject* original = engine::Resources::LoadTemplate(path);
    if (!original) continue;  // an asset, not a template
    ++templates;
    SCOPED_TRACE(path);
    engine::GameObject* copy = engine::Instantiate(original, holder->transform());
    ASSERT_TRUE(copy);

    // The same through the written tree.
    engine::WriteContext w;
    engine::SceneLoader::AssignIds(*original, w);
    const engine::Json tree = engine::SceneLoader::WriteObject(*original, w);
    engine::ReadContext r;
    r.externals = &w.externals;
    r.externalAssets = &w.externalAssets;
    engine::GameObject* built = engine::SceneLoader::BuildObject(tree, rt.activeScene(), holder->transform(), r);
    r.RunFixups();
    ASSERT_TRUE(built);
    built->set_name(copy->name());

    const Written a = Write(*copy), b = Write(*built);
    EXPECT_EQ(a.tree, b.tree);
    EXPECT_EQ(a.externals, b.externals);
    EXPECT_EQ(a.externalAssets, b.externalAssets);
    engine::Object::DestroyImmediate(copy);
    engine::Object::DestroyImmediate(built);
  }
  EXPECT_GT(templates, 20) << "the game's templates were found";
}

}  // namespace
