// UI text is measured with the font the renderer draws it with, so layout groups size text the
// same way in headless runs and on screen.
#include "engine/data/Resources.h"
#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Text.h"

#include <limits>

namespace engine {

void InstallTextMeasure() {
  Text::SetMeasureFunction([](const Text& text, float maxWidth) -> Vector2 {
    auto font = Resources::Load<Font>(text.font.empty() ? std::string("Fonts/DejaVuSans") : text.font);
    if (!font || !font->baked()) return text.EstimateSize(maxWidth);
    TextSettings st;
    st.fontSize = text.fontSize();
    st.wrap = text.wrap && maxWidth > 0.0f;
    st.lineSpacing = text.lineSpacing;
    st.richText = text.richText();
    Rect area{0.0f, 0.0f, maxWidth > 0.0f ? maxWidth : std::numeric_limits<float>::max() / 4.0f, 1e6f};
    return LayoutText(*font, text.text(), area, st).size;
  });
}

}  // namespace engine
