// Registers the extended button's component, record and enum types with the type registry.
// Needs the UI toolkit's types registered first (the button's own fields come from Button).
#pragma once

namespace ZarvoApp::UI::ExtendedButton {
void RegisterExtendedButtonTypes();
}
