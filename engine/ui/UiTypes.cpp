// Registration of the UI toolkit's component types and records, with their editor fields.
#include "engine/ui/UiTypes.h"
#include "engine/data/TypeFields.h"
#include "engine/render/Camera.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {

// Adapts a getter and a setter that takes const M& to the builder's Property. PropV below is its
// twin for setters that take M by value: a pointer to a member function converts only when its
// parameter types match exactly, so one template cannot take both forms. Callers spell out T and M
// because a member inherited from a base has a pointer to the base class, which would clash with T
// if it were deduced but converts to the derived class once T is given.
template <class T, class M>
void Prop(TypeRegistry::Builder<T>& b, const char* name, M (T::*get)() const, void (T::*set)(const M&)) {
  // The two member pointers are captured by copy, since the lambdas can be called long after this
  // function's parameters are gone. The word template is required because the type of b depends on
  // T.
  b.template Property<M>(name, [get](const T& t) { return (t.*get)(); }, [set](T& t, const M& v) { (t.*set)(v); });
}
// For setters with a by-value parameter, as the float and bool ones below have. The lambda still
// receives const M&, and the copy is made when the setter is called.
template <class T, class M>
void PropV(TypeRegistry::Builder<T>& b, const char* name, M (T::*get)() const, void (T::*set)(M)) {
  b.template Property<M>(name, [get](const T& t) { return (t.*get)(); }, [set](T& t, const M& v) { (t.*set)(v); });
}

// Registers the fields that Selectable shares with the controls built on it. It is called once for
// each concrete builder (Selectable, Button, Toggle, Slider and InputField), so a field added here
// reaches all five. The builder comes by non-const reference, which means callers need a named
// one; a temporary would not bind.
template <class S>
void SelectableFields(TypeRegistry::Builder<S>& b) {
  b.Field("transition", &Selectable::transition)
      .Field("colors", &Selectable::colors)
      .Field("spriteState", &Selectable::spriteState)
      .Field("animationTriggers", &Selectable::animationTriggers)
      .Field("targetGraphic", &Selectable::targetGraphic);
  // Goes through set_interactable instead of the member, unlike the five fields above, so a write
  // from the registry runs the same code as a call from the game. With S as Button, the Selectable
  // member pointers convert to Button ones here.
  PropV<S, bool>(b, "interactable", &Selectable::interactable, &Selectable::set_interactable);
}

// The same arrangement for what Image and Text share from Graphic. The colour uses Prop, not
// PropV, because set_color takes its argument by const reference.
template <class G>
void GraphicFields(TypeRegistry::Builder<G>& b) {
  b.Field("raycastTarget", &Graphic::raycastTarget).Field("material", &Graphic::material);
  Prop<G, Color>(b, "color", &Graphic::color, &Graphic::set_color);
}

}  // namespace

// Declared outside the unnamed namespace on purpose: inside it the name would have internal
// linkage and could not resolve to the definition in the other source file.
void InstallTextMeasure();  // TextMeasure.cpp

// In each section the enums and records come ahead of the components; keep new types in that
// order. The strings are the names the registry knows, independent of the C++ identifiers, so
// renaming a member leaves them alone, while editing a string changes the name that data has to
// use. The braces around some registrations limit each builder b to its own block.
void RegisterUiTypes() {
  InstallTextMeasure();
  // ---- enums ----
  TypeRegistry::Enum<Canvas::RenderMode>({{"ScreenSpaceOverlay", 0}, {"ScreenSpaceCamera", 1}, {"WorldSpace", 2}});
  TypeRegistry::Enum<CanvasScaler::ScaleMode>({{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}});
  TypeRegistry::Enum<CanvasScaler::ScreenMatchMode>({{"MatchWidthOrHeight", 0}, {"Expand", 1}, {"Shrink", 2}});
  TypeRegistry::Enum<Image::Type>({{"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}, {"Filled", 3}});
  TypeRegistry::Enum<Image::FillMethod>(
      {{"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3}, {"Radial360", 4}});
  // The numbers run row by row, three to a row, so a value is row * 3 + column: MiddleRight is row
  // 1, column 2, which gives 1 * 3 + 2 = 5.
  TypeRegistry::Enum<TextAnchor>({{"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3},
                                  {"MiddleCenter", 4}, {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7},
                                  {"LowerRight", 8}});
  TypeRegistry::Enum<Selectable::Transition>({{"None", 0}, {"ColorTint", 1}, {"SpriteSwap", 2}, {"Animation", 3}});
  TypeRegistry::Enum<Toggle::ToggleTransition>({{"None", 0}, {"Fade", 1}});
  TypeRegistry::Enum<Slider::Direction>({{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});
  TypeRegistry::Enum<ScrollRect::MovementType>({{"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2}});
  // The numbering has gaps: 1, 5 and 6 have no name here, and Password is 7 although it is the
  // fifth entry. Keep the explicit numbers when adding an entry; counting positions would give
  // wrong values.
  TypeRegistry::Enum<InputField::ContentType>({{"Standard", 0}, {"IntegerNumber", 2}, {"DecimalNumber", 3},
                                               {"Alphanumeric", 4}, {"Password", 7}, {"Pin", 8}});

  // ---- records ----
  TypeRegistry::Struct<ColorBlock>()
      .Field("normalColor", &ColorBlock::normalColor)
      .Field("highlightedColor", &ColorBlock::highlightedColor)
      .Field("pressedColor", &ColorBlock::pressedColor)
      .Field("selectedColor", &ColorBlock::selectedColor)
      .Field("disabledColor", &ColorBlock::disabledColor)
      .Field("colorMultiplier", &ColorBlock::colorMultiplier)
      .Field("fadeDuration", &ColorBlock::fadeDuration);
  // Four entries against the five of ColorBlock and AnimationTriggers: there is no sprite for the
  // normal state.
  TypeRegistry::Struct<SpriteState>()
      .Field("highlightedSprite", &SpriteState::highlightedSprite)
      .Field("pressedSprite", &SpriteState::pressedSprite)
      .Field("selectedSprite", &SpriteState::selectedSprite)
      .Field("disabledSprite", &SpriteState::disabledSprite);
  TypeRegistry::Struct<AnimationTriggers>()
      .Field("normalTrigger", &AnimationTriggers::normalTrigger)
      .Field("highlightedTrigger", &AnimationTriggers::highlightedTrigger)
      .Field("pressedTrigger", &AnimationTriggers::pressedTrigger)
      .Field("selectedTrigger", &AnimationTriggers::selectedTrigger)
      .Field("disabledTrigger", &AnimationTriggers::disabledTrigger);

  // ---- placement: a transform type ("transform": {"$type": "Engine.UI.RectTransform", ...}) ----
  {
    // The builder is held in a variable because Prop and PropV take it by non-const reference.
    // Registrations made only of Field calls chain on the temporary instead.
    auto b = TypeRegistry::Component<RectTransform>();
    // The one registration here that names a base type. Components derived from Selectable or
    // Graphic get their shared fields from the helper templates instead.
    b.Base<Transform>();
    // Anchors, pivot and size first: the anchored position is relative to them.
    Prop<RectTransform, Vector2>(b, "anchorMin", &RectTransform::anchorMin, &RectTransform::set_anchorMin);
    Prop<RectTransform, Vector2>(b, "anchorMax", &RectTransform::anchorMax, &RectTransform::set_anchorMax);
    Prop<RectTransform, Vector2>(b, "pivot", &RectTransform::pivot, &RectTransform::set_pivot);
    Prop<RectTransform, Vector2>(b, "sizeDelta", &RectTransform::sizeDelta, &RectTransform::set_sizeDelta);
    Prop<RectTransform, Vector2>(b, "anchoredPosition", &RectTransform::anchoredPosition,
                                 &RectTransform::set_anchoredPosition);
  }

  // ---- canvas ----
  TypeRegistry::Component<Canvas>()
      .Field("renderMode", &Canvas::renderMode)
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Field("overrideSorting", &Canvas::overrideSorting)
      .Field("worldCamera", &Canvas::worldCamera);
  TypeRegistry::Component<CanvasScaler>()
      .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
      .Field("scaleFactor", &CanvasScaler::scaleFactor)
      .Field("referenceResolution", &CanvasScaler::referenceResolution)
      .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
  {
    // All four values go through setters and none is bound as a plain field, so a change made
    // through the registry cannot bypass the group's own code.
    auto b = TypeRegistry::Component<CanvasGroup>();
    PropV<CanvasGroup, float>(b, "alpha", &CanvasGroup::alpha, &CanvasGroup::set_alpha);
    PropV<CanvasGroup, bool>(b, "interactable", &CanvasGroup::interactable, &CanvasGroup::set_interactable);
    PropV<CanvasGroup, bool>(b, "blocksRaycasts", &CanvasGroup::blocksRaycasts, &CanvasGroup::set_blocksRaycasts);
    PropV<CanvasGroup, bool>(b, "ignoreParentGroups", &CanvasGroup::ignoreParentGroups,
                             &CanvasGroup::set_ignoreParentGroups);
  }
  TypeRegistry::Component<GraphicRaycaster>()
      .Field("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics);
  TypeRegistry::Component<PhysicsRaycaster>().Field("eventMask", &PhysicsRaycaster::eventMask);
  TypeRegistry::Component<EventSystem>().Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);

  // ---- graphics ----
  {
    auto b = TypeRegistry::Component<Image>();
    GraphicFields(b);
    // These are bound by member pointer with no setter involved, whereas fillAmount below goes
    // through set_fillAmount. Code added to react to a change of one of these would need a
    // Property to be run from here.
    b.Field("sprite", &Image::sprite)
        .Field("imageType", &Image::type)  // "type" names the component in scene files
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("fillCenter", &Image::fillCenter)
        .Field("preserveAspect", &Image::preserveAspect);
    PropV<Image, float>(b, "fillAmount", &Image::fillAmount, &Image::set_fillAmount);
  }
  {
    auto b = TypeRegistry::Component<Text>();
    GraphicFields(b);
    // Written as lambdas, which work with any text() and set_text() that can exchange a
    // std::string, where Prop would demand exact signatures. The getter's return type is deduced
    // without a reference, so it hands out a copy of the string.
    b.Property<std::string>("text", [](const Text& t) { return t.text(); },
                            [](Text& t, const std::string& s) { t.set_text(s); });
    PropV<Text, float>(b, "fontSize", &Text::fontSize, &Text::set_fontSize);
    PropV<Text, bool>(b, "richText", &Text::richText, &Text::set_richText);
    b.Field("alignment", &Text::alignment)
        .Field("font", &Text::font)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("wrap", &Text::wrap)
        .Field("sprites", &Text::sprites)
        .Field("fontSharedMaterial", &Text::fontSharedMaterial);
  }

  // ---- layout ----
  TypeRegistry::Enum<ContentSizeFitter::FitMode>({{"Unconstrained", 0}, {"MinSize", 1}, {"PreferredSize", 2}});
  TypeRegistry::Struct<RectOffset>()
      .Field("left", &RectOffset::left)
      .Field("right", &RectOffset::right)
      .Field("top", &RectOffset::top)
      .Field("bottom", &RectOffset::bottom);
  TypeRegistry::Component<LayoutElement>()
      .Field("ignoreLayout", &LayoutElement::ignoreLayout)
      .Field("minWidth", &LayoutElement::minWidth)
      .Field("minHeight", &LayoutElement::minHeight)
      .Field("preferredWidth", &LayoutElement::preferredWidth)
      .Field("preferredHeight", &LayoutElement::preferredHeight)
      .Field("flexibleWidth", &LayoutElement::flexibleWidth)
      .Field("flexibleHeight", &LayoutElement::flexibleHeight);
  // One generic lambda serves both layout groups, as the fields belong to their common base. It
  // takes the builder by value, so the temporary returned by Component can be passed straight in,
  // which the reference parameter of SelectableFields would not allow.
  auto layoutGroup = [](auto b) {
    using G = HorizontalOrVerticalLayoutGroup;
    b.Field("padding", &G::padding)
        .Field("spacing", &G::spacing)
        .Field("childAlignment", &G::childAlignment)
        .Field("childControlWidth", &G::childControlWidth)
        .Field("childControlHeight", &G::childControlHeight)
        .Field("childForceExpandWidth", &G::childForceExpandWidth)
        .Field("childForceExpandHeight", &G::childForceExpandHeight)
        .Field("reverseArrangement", &G::reverseArrangement);
  };
  layoutGroup(TypeRegistry::Component<HorizontalLayoutGroup>());
  layoutGroup(TypeRegistry::Component<VerticalLayoutGroup>());
  TypeRegistry::Component<ContentSizeFitter>()
      .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
      .Field("verticalFit", &ContentSizeFitter::verticalFit);

  // ---- controls ----
  {
    // Selectable is registered as a component in its own right, with just the shared fields;
    // Button below adds none of its own either.
    auto b = TypeRegistry::Component<Selectable>();
    SelectableFields(b);
  }
  {
    auto b = TypeRegistry::Component<Button>();
    SelectableFields(b);
  }
  {
    auto b = TypeRegistry::Component<Toggle>();
    SelectableFields(b);
    b.Field("toggleTransition", &Toggle::toggleTransition).Field("graphic", &Toggle::graphic).Field("group", &Toggle::_group);
    // Reading and writing take different paths: the getter calls isOn(), while the setter assigns
    // _isOn directly and so runs no other Toggle code, such as anything involving the group.
    b.Property<bool>("isOn", [](const Toggle& t) { return t.isOn(); }, [](Toggle& t, const bool& v) { t._isOn = v; });
  }
  TypeRegistry::Component<ToggleGroup>().Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
  {
    auto b = TypeRegistry::Component<Slider>();
    SelectableFields(b);
    // The range, wholeNumbers and value are bound to the underscored members, not to setters.
    // Their order of arrival therefore does not matter: with limits 10 to 20 and a value of 15, no
    // setter compares 15 with limits that have not been replaced yet.
    b.Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Field("minValue", &Slider::_minValue)
        .Field("maxValue", &Slider::_maxValue)
        .Field("wholeNumbers", &Slider::_wholeNumbers)
        .Field("value", &Slider::_value);
  }
  TypeRegistry::Component<ScrollRect>()
      .Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("movementType", &ScrollRect::movementType)
      .Field("elasticity", &ScrollRect::elasticity)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate)
      .Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
  {
    auto b = TypeRegistry::Component<InputField>();
    SelectableFields(b);
    b.Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("contentType", &InputField::contentType)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("readOnly", &InputField::readOnly);
    // Text is written by a call to SetTextWithoutNotify rather than into a member, and is
    // registered after contentType and characterLimit.
    b.Property<std::string>("text", [](const InputField& f) { return f.text(); },
                            [](InputField& f, const std::string& s) { f.SetTextWithoutNotify(s); });
  }
}

}  // namespace engine
