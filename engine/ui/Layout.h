// Automatic layout: groups that place their children in a row or column, elements that state
// their sizes, and a fitter that sizes a rectangle to its content. Layout runs for every root
// canvas in its LateUpdate (before drawing) while any layout component is enabled, or at once
// through LayoutRebuilder::ForceRebuildLayoutImmediate. Sizes along an axis:
//   min / preferred / flexible: from an enabled LayoutElement when it sets them (>= 0); else
//   from a layout group (its children's sizes plus padding and spacing); else from an Image's
//   sprite (preferred = native size) or a Text (Text::Measure); else 0.
// A group that does not control its children's size uses their current size instead.
// Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/ui/Text.h"

namespace engine {

class RectTransform;

class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;
  float minWidth = -1.0f, minHeight = -1.0f;              ///< [Units: canvas units] -1: unset
  float preferredWidth = -1.0f, preferredHeight = -1.0f;
  float flexibleWidth = -1.0f, flexibleHeight = -1.0f;    ///< relative share of extra space

  void OnEnable() override;
  void OnDisable() override;
  ENGINE_CLASS_NAME("Engine.UI.LayoutElement")
};

struct RectOffset {
  ENGINE_CLASS_NAME("Engine.UI.RectOffset")
  int32_t left = 0, right = 0, top = 0, bottom = 0;
};

class HorizontalOrVerticalLayoutGroup : public Component {
 public:
  RectOffset padding;
  float spacing = 0.0f;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = true;
  bool childControlHeight = true;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool reverseArrangement = false;

  virtual bool isVertical() const = 0;
  /// Places the children (called by the layout pass).
  void SetLayout();

  void OnEnable() override;
  void OnDisable() override;
  ENGINE_CLASS_NAME("Engine.UI.HorizontalOrVerticalLayoutGroup")
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  bool isVertical() const override { return false; }
  ENGINE_CLASS_NAME("Engine.UI.HorizontalLayoutGroup")
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  bool isVertical() const override { return true; }
  ENGINE_CLASS_NAME("Engine.UI.VerticalLayoutGroup")
};

class ContentSizeFitter : public Component {
 public:
  enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void SetLayout();
  void OnEnable() override;
  void OnDisable() override;
  ENGINE_CLASS_NAME("Engine.UI.ContentSizeFitter")
};

namespace LayoutUtility {
float GetMinSize(const RectTransform& rect, int axis);
float GetPreferredSize(const RectTransform& rect, int axis);
float GetFlexibleSize(const RectTransform& rect, int axis);
}  // namespace LayoutUtility

namespace LayoutRebuilder {
/// Lays out `root` and everything below it now.
void ForceRebuildLayoutImmediate(RectTransform* root);
/// Whether any layout component is enabled (the canvases skip the pass otherwise).
bool anyLayoutActive();
}  // namespace LayoutRebuilder

}  // namespace engine
