// The font loader: any bytes as a font file are refused before stb_truetype reads them, or bake
// into glyphs that measure text, never a crash.
#include "FuzzSupport.h"

#include "engine/render/Font.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = fuzz::Text(data, size);
  engine::Font font;
  const bool checked = engine::Font::CheckTrueType(bytes).empty();
  const bool baked = font.Bake(bytes);
  if (baked && !checked) std::abort();  // nothing bakes that the check refused
  for (uint32_t c : {uint32_t('A'), uint32_t('?'), 0x4E2Du})
    if (!std::isfinite(font.GetGlyph(c).advance)) std::abort();
  return 0;
}
