// Registration of the SDK bundle's types: its components and assets for scenes and templates,
// and its own registry of implementations (modules, id tables, mediation units, adapters, laws)
// in the order the bundle walks them.
#pragma once

namespace ZarvoSDK {

void RegisterSDKBundleLiteTypes();

}  // namespace ZarvoSDK
