/*
 * Finds the template for a view class or a custom resource id and colours the copies made from it.
 * BuildView asks FindCustomView first, falls back to the config's GetView, and hands the new copy
 * to Colorize. Both lookups keep their results: the config indexes its templates on the first
 * request, the builder stores custom templates by id.
 */
#include "ZarvoApp.Cheats/Impl/View/CheatViewBase.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeNames.h"
#include "engine/data/Resources.h"
#include "engine/inject/Injectable.h"

namespace ZarvoApp::Cheats::Impl::View {

void CheatViewBase::ApplyColors(const engine::Color& primary, const engine::Color& secondary) {
  for (auto& g : _primaryGraphics)
    if (g) g->set_color(primary);
  for (auto& g : _secondaryGraphics)
    if (g) g->set_color(secondary);
}

void CheatViewConfig::BuildViewsByType() {
  // Set even if templates turn out bad, so their errors are logged once; later changes to _views
  // are not picked up.
  _built = true;
  for (auto& templ : _views) {
    if (!templ) {
      engine::Debug::LogError(std::string(kFullName) + " '" + resourcePath() + "': a view template is missing");
      continue;
    }
    auto* view = templ->GetComponent<CheatViewBase>();
    if (!view) {
      engine::Debug::LogError(std::string(kFullName) + " '" + resourcePath() + "': template " + templ->name() +
                              " holds no cheat view");
      continue;
    }
    // Dereferencing gives the most derived class, so a template is found under its exact class
    // only; asking for a base class of it finds nothing.
    std::type_index type = typeid(*view);
    // The first template in _views order wins.
    if (_viewsByType.count(type)) {
      engine::Debug::LogError(std::string(kFullName) + " '" + resourcePath() + "': a second template of " +
                              std::string(view->TypeName()) + " (" + templ->name() + ") is skipped");
      continue;
    }
    _viewsByType.emplace(type, view);
  }
}

CheatViewBase* CheatViewConfig::GetView(std::type_index viewClass) {
  if (!_built) BuildViewsByType();
  auto it = _viewsByType.find(viewClass);
  if (it == _viewsByType.end()) {
    engine::Debug::LogError(std::string(kFullName) + " '" + resourcePath() + "': no view template of " +
                            engine::CppTypeName(viewClass));
    return nullptr;
  }
  return it->second;
}

std::unique_ptr<CheatViewBuilder> CheatViewBuilder::Create(const std::string& configPath) {
  auto config = engine::Resources::Load<CheatViewConfig>(configPath);
  if (!config) {
    engine::Debug::LogError(
        "Cheat view config not found! Cheats will not be available.\nMake sure you have it under the resources folder in "
        "your project.");
    return nullptr;
  }
  return std::make_unique<CheatViewBuilder>(std::move(config));
}

CheatViewBase* CheatViewBuilder::FindCustomView(const std::string& customViewId) {
  if (customViewId.empty()) return nullptr;
  auto it = _customViews.find(customViewId);
  if (it == _customViews.end()) {
    // A failed load is stored as a null entry too, so a wrong id costs one load and one error
    // line; later calls return null and BuildView uses the configured template.
    CheatViewBase* found = engine::Resources::Load<CheatViewBase>(customViewId);
    if (!found) engine::Debug::LogError("Couldn't find custom cheat view " + customViewId + "!");
    it = _customViews.emplace(customViewId, engine::Ref<CheatViewBase>(found)).first;
  }
  return it->second.get();
}

void CheatViewBuilder::Colorize(CheatViewBase& view, const Api::CheatColorScheme* colorScheme) {
  // Without colours from the scheme the copy keeps its template's own.
  if (auto colors = Api::GetColorScheme(colorScheme)) view.ApplyColors(colors->PrimaryColor, colors->SecondaryColor);
}

}  // namespace ZarvoApp::Cheats::Impl::View
