/*
 * Turns cheat declarations into values that can be used: printable names for the enums, context
 * matching and hashing, and colours. A colour scheme given as two HTML strings is parsed once,
 * when the declaration is constructed, and GetColorScheme later hands out that stored pair or one
 * of the fixed pairs. Text that does not parse and schemes without colours are logged as warnings
 * and do not stop the caller.
 */
#include "ZarvoApp.Cheats/Api/CheatAttributes.h"

#include "engine/core/Debug.h"
#include "engine/core/Format.h"

#include <cctype>
#include <functional>

namespace ZarvoApp::Cheats::Api {

// The switch has no default, so a number outside the enum leaves it and gets the same text as
// None.
const char* CheatMethodTypeName(CheatMethodTypes type) {
  switch (type) {
    case CheatMethodTypes::None: return "None";
    case CheatMethodTypes::Operation: return "Operation";
    case CheatMethodTypes::DataGetter: return "DataGetter";
    case CheatMethodTypes::ImageGetter: return "ImageGetter";
    case CheatMethodTypes::Listener: return "Listener";
    case CheatMethodTypes::Toggle: return "Toggle";
    case CheatMethodTypes::Range: return "Range";
    case CheatMethodTypes::Enumerator: return "Enumerator";
    case CheatMethodTypes::Message: return "Message";
  }
  return "None";
}

const char* CheatColorSchemeName(CheatColorSchemes scheme) {
  switch (scheme) {
    case CheatColorSchemes::None: return "None";
    case CheatColorSchemes::Custom: return "Custom";
    case CheatColorSchemes::RedAndWhite: return "RedAndWhite";
    case CheatColorSchemes::BlueAndWhite: return "BlueAndWhite";
    case CheatColorSchemes::GreenAndWhite: return "GreenAndWhite";
    case CheatColorSchemes::OrangeAndBlack: return "OrangeAndBlack";
  }
  // GetColorScheme compares against this exact text to detect a value outside the enum, so the two
  // must change together.
  return "Unknown";
}

bool CheatContext::Matches(const CheatContext* declaration, const std::optional<std::string>& key) {
  // A class without a declaration fits only a missing key; an empty string is a present key and
  // does not match here.
  if (!declaration) return !key.has_value();
  return declaration->Key == key;
}

size_t CheatContext::Hash() const {
  static const size_t baseHash = std::hash<std::string_view>{}(kFullName);
  // An absent key adds 0, which leaves the hash at the base times 397.
  size_t keyHash = Key ? std::hash<std::string>{}(*Key) : 0;
  return (baseHash * 397) ^ keyHash;
}

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // The cast to unsigned char matters because std::tolower is undefined for negative char values,
  // which bytes above 127 can be.
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return 10 + c - 'a';
  return -1;
}

}  // namespace

// Works in two branches: text without a leading '#' is looked up in the name table regardless of
// case, and the rest is read as hex digits whose count decides the layout. Spaces are not trimmed,
// so " red" fails.
bool TryParseHtmlColor(const std::string& text, engine::Color& out) {
  static const std::pair<const char*, engine::Color> names[] = {
      {"red", {1, 0, 0, 1}},        {"cyan", {0, 1, 1, 1}},      {"blue", {0, 0, 1, 1}},
      {"darkblue", {0, 0, 0.545f, 1}}, {"lightblue", {0.678f, 0.847f, 0.902f, 1}}, {"purple", {0.502f, 0, 0.502f, 1}},
      {"yellow", {1, 1, 0, 1}},     {"lime", {0, 1, 0, 1}},      {"fuchsia", {1, 0, 1, 1}},
      {"magenta", {1, 0, 1, 1}},    {"white", {1, 1, 1, 1}},     {"silver", {0.753f, 0.753f, 0.753f, 1}},
      {"grey", {0.502f, 0.502f, 0.502f, 1}}, {"gray", {0.502f, 0.502f, 0.502f, 1}}, {"black", {0, 0, 0, 1}},
      {"orange", {1, 0.647f, 0, 1}}, {"brown", {0.647f, 0.165f, 0.165f, 1}}, {"maroon", {0.502f, 0, 0, 1}},
      {"green", {0, 0.502f, 0, 1}}, {"olive", {0.502f, 0.502f, 0, 1}}, {"navy", {0, 0, 0.502f, 1}},
      {"teal", {0, 0.502f, 0.502f, 1}}, {"aqua", {0, 1, 1, 1}}};
  // Set before the first check, so each failing path leaves the caller with transparent black and
  // not an old colour.
  out = engine::Color::clear();
  if (text.empty()) return false;
  if (text[0] != '#') {
    std::string lower;
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (auto& [name, color] : names)
      if (lower == name) return out = color, true;
    return false;
  }
  std::string hex = text.substr(1);
  // All digits are checked before channel runs, because HexDigit's -1 would otherwise enter the
  // arithmetic. A lone "#" passes this loop and is turned down by its length below.
  for (char c : hex)
    if (HexDigit(c) < 0) return false;
  auto channel = [&](size_t i, size_t width) {
    // One digit stands for itself doubled, hence the factor 17: "8" gives 8 * 17 = 136, the same
    // as "88" (8 * 16 + 8). "#f80" therefore becomes 255, 136, 0 before the division by 255.
    int v = width == 1 ? HexDigit(hex[i]) * 17 : HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1]);
    return static_cast<float>(v) / 255.0f;
  };
  switch (hex.size()) {
    // Forms without an alpha digit are opaque. With two digits per channel, the index passed is
    // the position of the first one, hence the steps of 2 below.
    case 3: out = {channel(0, 1), channel(1, 1), channel(2, 1), 1}; return true;
    case 4: out = {channel(0, 1), channel(1, 1), channel(2, 1), channel(3, 1)}; return true;
    case 6: out = {channel(0, 2), channel(2, 2), channel(4, 2), 1}; return true;
    case 8: out = {channel(0, 2), channel(2, 2), channel(4, 2), channel(6, 2)}; return true;
    default: return false;
  }
}

// The two colours are parsed independently, so one bad string does not lose the other. The scheme
// stays Custom even then, and GetColorScheme still returns the pair.
CheatColorScheme::CheatColorScheme(const std::string& primaryHTML, const std::string& secondaryHTML)
    : Scheme(CheatColorSchemes::Custom) {
  if (!TryParseHtmlColor(primaryHTML, Settings.PrimaryColor))
    engine::Debug::LogWarning(engine::Str::Format("Couldn't parse cheat color {0}", primaryHTML));
  if (!TryParseHtmlColor(secondaryHTML, Settings.SecondaryColor))
    engine::Debug::LogWarning(engine::Str::Format("Couldn't parse cheat color {0}", secondaryHTML));
}

std::optional<CheatColorSchemeSettings> GetColorScheme(const CheatColorScheme* declaration) {
  if (!declaration) return std::nullopt;
  switch (declaration->Scheme) {
    case CheatColorSchemes::Custom: return declaration->Settings;
    case CheatColorSchemes::RedAndWhite: return CheatColorSchemeSettings{CheatColors::red(), CheatColors::white()};
    case CheatColorSchemes::BlueAndWhite: return CheatColorSchemeSettings{CheatColors::blue(), CheatColors::white()};
    // Green pairs with black: white text would not read on it.
    case CheatColorSchemes::GreenAndWhite: return CheatColorSchemeSettings{CheatColors::green(), CheatColors::black()};
    case CheatColorSchemes::OrangeAndBlack: return CheatColorSchemeSettings{CheatColors::orange(), CheatColors::black()};
    // None ends up here together with numbers outside the enum, so both log the warning and give
    // no colours.
    default: break;
  }
  const char* name = CheatColorSchemeName(declaration->Scheme);
  // A scheme without a name is logged by its number, so a value of 9 reads "9" and not "Unknown".
  engine::Debug::LogWarning(engine::Str::Format(
      "Couldn't find cheat color scheme settings for {0}",
      std::string(name) == "Unknown" ? std::to_string(static_cast<int32_t>(declaration->Scheme)) : std::string(name)));
  return std::nullopt;
}

}  // namespace ZarvoApp::Cheats::Api
