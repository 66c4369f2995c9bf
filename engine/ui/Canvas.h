// Canvas: the root of a tree of UI graphics and the unit of UI draw order.
//   ScreenSpaceOverlay  drawn over everything in screen pixels; the canvas drives its own
//                       RectTransform to cover the screen (size = screen / scaleFactor, scaled
//                       by scaleFactor), so world units below it are screen pixels.
//   ScreenSpaceCamera   treated as overlay placed by the camera (drawn in pixels, before overlay
//                       canvases); worldCamera is the event camera.
//   WorldSpace          a plain RectTransform in the scene, drawn by the cameras; events use
//                       worldCamera (default: the main camera).
// Sorting roots are the root canvases and nested canvases with overrideSorting; they draw in
// ascending sortingOrder (world/camera canvases before overlay ones), and inside a root the
// graphics draw in hierarchy order: a parent before its children, later siblings on top.
// A disabled canvas draws nothing and receives no ray casts. Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {

class Camera;
class Graphic;
class RectTransform;

class Canvas : public Component {
 public:
  enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int32_t sortingOrder = 0;
  bool overrideSorting = false;    ///< nested canvases: sort on their own
  Ref<Camera> worldCamera;         ///< event camera for camera and world canvases

  RectTransform* rectTransform() const;
  bool isRootCanvas() const;
  /// The topmost enabled canvas above (or this one).
  Canvas* rootCanvas() const;
  /// The canvas whose sortingOrder orders this one: this when root or overriding, else the parent's.
  Canvas* sortingCanvas() const;
  /// Pixels per canvas unit from the CanvasScaler on a root screen-space canvas (1 without one).
  float scaleFactor() const;
  /// The camera that turns screen points into rays for this canvas; nullptr for overlay.
  Camera* eventCamera() const;
  bool isScreenSpace() const { return renderMode != RenderMode::WorldSpace; }

  /// Lays a root screen-space canvas over the screen again (cheap when nothing changed). The
  /// ray caster and the renderer call it before reading rectangles.
  void Refresh();

  /// Enabled graphics of this sorting root in draw order (nested overriding canvases excluded).
  void CollectGraphics(std::vector<Graphic*>& out) const;
  /// Enabled sorting-root canvases of the loaded scenes, in draw order (first drawn first).
  static void CollectSortingRoots(std::vector<Canvas*>& out);
  /// Every enabled graphic of every canvas in draw order (the renderer's list).
  static void CollectGraphicsInDrawOrder(std::vector<Graphic*>& out);
  /// Every enabled canvas, in the order they were enabled.
  static const std::vector<Canvas*>& activeCanvases();

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  ENGINE_CLASS_NAME("Engine.UI.Canvas")

 private:
  float _laidScale = -1.0f;
  int _laidWidth = -1, _laidHeight = -1;
};

}  // namespace engine
