// The shared pieces of the cheat screen's views:
//   CheatViewBase     the component every entry, group, page and screen view derives from; its
//                     primary and secondary graphics take a colour scheme's two colours;
//   CheatViewConfig   the asset "CheatViewConfig": the view templates, one per view class;
//   CheatViewBuilder  copies the template of a view class (or a custom template) under a root
//                     and colours it.
// Views are built at run time from the templates and live with the screen. Main thread only.
#pragma once

#include "ZarvoApp.Cheats/Api/CheatAttributes.h"
#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/Asset.h"
#include "engine/data/SceneLoader.h"
#include "engine/ui/Graphic.h"

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace ZarvoApp::Cheats::Impl::View {

class CheatViewBuilder;

class CheatViewBase : public engine::Component {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.Cheats.Impl.View.CheatViewBase")
  std::vector<engine::Ref<engine::Graphic>> _primaryGraphics;
  std::vector<engine::Ref<engine::Graphic>> _secondaryGraphics;

  virtual void Initialize(CheatViewBuilder* viewBuilder) { _viewBuilder = viewBuilder; }
  /// Colours every present primary graphic with `primary`, every secondary one with `secondary`.
  void ApplyColors(const engine::Color& primary, const engine::Color& secondary);

 protected:
  CheatViewBuilder* _viewBuilder = nullptr;
};

class CheatViewConfig : public engine::Asset {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.Cheats.Impl.View.CheatViewConfig")
  static constexpr const char* RESOURCE_PATH = "CheatViewConfig";

  std::vector<engine::Ref<engine::GameObject>> _views;

  /// The template of a view class (its root view component), or nullptr with an error line.
  CheatViewBase* GetView(std::type_index viewClass);
  template <class T>
  T* GetView() {
    return dynamic_cast<T*>(GetView(typeid(T)));
  }

 private:
  void BuildViewsByType();
  bool _built = false;
  std::map<std::type_index, CheatViewBase*> _viewsByType;
};

class CheatViewBuilder {
 public:
  /// Loads "CheatViewConfig"; without it, the error "Cheat view config not found! Cheats will not
  /// be available.\nMake sure you have it under the resources folder in your project." and nothing.
  static std::unique_ptr<CheatViewBuilder> Create(const std::string& configPath = CheatViewConfig::RESOURCE_PATH);
  explicit CheatViewBuilder(std::shared_ptr<CheatViewConfig> config) : _viewConfig(std::move(config)) {}

  /// A new view of class T under `root`: the custom template at `customViewId` when it is a T,
  /// else the configured one; coloured by the scheme when it gives colours. nullptr without a template.
  template <class T>
  T* BuildView(engine::Transform* root, const Api::CheatColorScheme* colorScheme = nullptr,
               const std::string& customViewId = {}) {
    CheatViewBase* custom = FindCustomView(customViewId);
    CheatViewBase* source = dynamic_cast<T*>(custom) ? custom : _viewConfig->GetView(typeid(T));
    auto* typed = dynamic_cast<T*>(source);
    if (!typed) return nullptr;
    T* view = engine::Instantiate(typed, root, false);
    if (view) Colorize(*view, colorScheme);
    return view;
  }

  const std::shared_ptr<CheatViewConfig>& config() const { return _viewConfig; }

 private:
  CheatViewBase* FindCustomView(const std::string& customViewId);
  static void Colorize(CheatViewBase& view, const Api::CheatColorScheme* colorScheme);

  std::map<std::string, engine::Ref<CheatViewBase>> _customViews;  ///< looked up once, found or not
  std::shared_ptr<CheatViewConfig> _viewConfig;
};

}  // namespace ZarvoApp::Cheats::Impl::View
