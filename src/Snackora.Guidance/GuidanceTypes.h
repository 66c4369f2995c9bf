// Registers the guidance components (the "affordable" marks, the first-purchase hint, the
// purchase flourish) with the type registry.
#pragma once

namespace Snackora::Guidance {
void RegisterGuidanceTypes();
}
