// The declarations that make a class and its methods cheats, as plain records. A cheat class
// lists them in its registration table (CheatDeclarations.h); the registry (ICheatService) reads
// them to build pages of entries. Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/math/Color.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ZarvoApp::Cheats::Api {

enum class CheatMethodTypes : int32_t {
  None = 0,         ///< no view
  Operation = 1,    ///< a button, with input fields for the parameters
  DataGetter = 2,   ///< a read-out of the returned value
  ImageGetter = 3,  ///< a picture: the returned text is its resource path
  Listener = 4,     ///< (callback, subscribe): lets other entries refresh when the callback fires
  Toggle = 5,       ///< a switch; depends on a getter and a listener
  Range = 6,        ///< a slider: one numeric parameter
  Enumerator = 7,   ///< returns a sequence; expands its dependencies once per value
  Message = 8,      ///< returns a CheatMessageData
};
const char* CheatMethodTypeName(CheatMethodTypes type);

enum class CheatColorSchemes : int32_t {
  None = 0, Custom = 1, RedAndWhite = 2, BlueAndWhite = 3, GreenAndWhite = 4, OrangeAndBlack = 5,
};
const char* CheatColorSchemeName(CheatColorSchemes scheme);

struct CheatColors {
  static engine::Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static engine::Color black() { return {0.196f, 0.196f, 0.196f, 1.0f}; }
  static engine::Color red() { return {1.0f, 0.2f, 0.3f, 1.0f}; }
  static engine::Color blue() { return {0.2f, 0.8f, 0.95f, 1.0f}; }
  static engine::Color green() { return {0.2f, 0.95f, 0.52f, 1.0f}; }
  static engine::Color orange() { return {1.0f, 0.5f, 0.125f, 1.0f}; }
};

struct CheatColorSchemeSettings {
  engine::Color PrimaryColor;
  engine::Color SecondaryColor;
};

/// Common base of the class, group and entry declarations.
struct CheatAttribute {
  std::string Name;
  std::string Id;  ///< empty when not given
};

/// Marks a cheat class; Name is the page title.
struct CheatClass : CheatAttribute {
  explicit CheatClass(std::string displayName) : CheatAttribute{std::move(displayName), {}} {}
};

struct CheatGroup : CheatAttribute {
  explicit CheatGroup(std::string name) : CheatAttribute{std::move(name), {}} {}
  CheatGroup(std::string id, std::string name) : CheatAttribute{std::move(name), std::move(id)} {}
};

/// Base of the entry declarations.
struct CheatEntryAttribute : CheatAttribute {};

struct CheatMethod : CheatEntryAttribute {
  CheatMethodTypes MethodType = CheatMethodTypes::None;
  explicit CheatMethod(std::string name) { Name = std::move(name); }
  CheatMethod(std::string id, std::string name, CheatMethodTypes type = CheatMethodTypes::None) {
    Id = std::move(id);
    Name = std::move(name);
    MethodType = type;
  }
};

/// The context a class belongs to. A class without one belongs to the absent key.
struct CheatContext {
  ENGINE_CLASS_NAME("ZarvoApp.Cheats.Api.CheatContext")
  std::optional<std::string> Key;
  /// A class's context declaration against a key: equal keys by value; a class without a
  /// declaration (nullptr) equals only the absent key.
  static bool Matches(const CheatContext* declaration, const std::optional<std::string>& key);
  bool operator==(const CheatContext& other) const { return Key == other.Key; }
  /// The base hash x 397, combined by exclusive or with the key's hash.
  size_t Hash() const;
};

struct CheatSortingOrder {
  int32_t Value = -1;
};

struct CheatDependencies {
  std::vector<std::string> Ids;
};

struct CustomCheatView {
  std::string ViewId;  ///< resource path of a special view template
};

struct LinkedCheat {
  int32_t LinkId = 0;
};

/// (scheme), or (primaryHTML, secondaryHTML) which is the scheme Custom with parsed colours.
struct CheatColorScheme {
  CheatColorSchemes Scheme = CheatColorSchemes::None;
  CheatColorSchemeSettings Settings;
  explicit CheatColorScheme(CheatColorSchemes scheme) : Scheme(scheme) {}
  /// Parses both colours; one that is not HTML notation logs
  /// "Couldn't parse cheat color {0}" and stays what the parser leaves (black, transparent).
  CheatColorScheme(const std::string& primaryHTML, const std::string& secondaryHTML);
};

/// The colours a declaration gives, or nothing (no declaration, or None / an unknown scheme,
/// which logs "Couldn't find cheat color scheme settings for {0}").
std::optional<CheatColorSchemeSettings> GetColorScheme(const CheatColorScheme* declaration);

/// Parses "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name (red, white, ...); false when it is none.
bool TryParseHtmlColor(const std::string& text, engine::Color& out);

}  // namespace ZarvoApp::Cheats::Api
