#pragma once
// A canvas: the root of an interface hierarchy drawn over the screen (overlay), in front of a
// camera, or in the world; canvases sort by layer and order. A nested canvas with
// overrideSorting draws its subtree at its own order.
#include "engine/core/component.h"
#include "engine/core/layout_changes.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
  public:
    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode m) { LayoutChanges::Set(renderMode_, m); }
    // Camera of a camera-space canvas (without one it behaves as an overlay), and the event
    // camera of a world-space one.
    Camera* worldCamera() const;
    void SetWorldCamera(Camera* c);
    float planeDistance() const { return planeDistance_; }
    void SetPlaneDistance(float d) { planeDistance_ = d; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int o) { sortingOrder_ = o; }
    int sortingLayerID() const { return sortingLayerID_; }
    void SetSortingLayerID(int id) { sortingLayerID_ = id; }
    std::string sortingLayerName() const;
    void SetSortingLayerName(const std::string& n);
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool on) { LayoutChanges::Set(overrideSorting_, on); }
    // Canvas units to screen pixels (set by a CanvasScaler, else 1).
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float f) { scaleFactor_ = f > 0 ? f : 1.0f; }
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float v) { LayoutChanges::Set(referencePixelsPerUnit_, v); }

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The root canvas's effective mode: a camera canvas without a camera is an overlay.
    bool drawsAsOverlay() const;
    // The camera events and conversions use (null for overlays).
    Camera* eventCamera() const;
    // Size of the screen the canvas covers, in pixels.
    Vec2 screenSize() const;

    // Places a root canvas's rectangle and transform over its screen or camera.
    void UpdateRootTransform();
    int creationOrder() const { return creationOrder_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100;
    int sortingOrder_ = 0;
    int sortingLayerID_ = 0;
    bool overrideSorting_ = false;
    float scaleFactor_ = 1;
    float referencePixelsPerUnit_ = 100;
    int creationOrder_ = 0;
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

// Sets its canvas's scale factor from the screen size.
class CanvasScaler : public Component {
  public:
    ScaleMode uiScaleMode() const { return mode_; }
    void SetUiScaleMode(ScaleMode m) { mode_ = m; }
    Vec2 referenceResolution() const { return reference_; }
    void SetReferenceResolution(Vec2 r) { reference_ = r; }
    ScreenMatchMode screenMatchMode() const { return match_; }
    void SetScreenMatchMode(ScreenMatchMode m) { match_ = m; }
    // 0 matches the width, 1 the height.
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void SetMatchWidthOrHeight(float v) { matchWidthOrHeight_ = Mathf::Clamp01(v); }
    float scaleFactor() const { return constantScale_; }
    void SetScaleFactor(float f) { constantScale_ = f; }
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float v) { referencePixelsPerUnit_ = v; }

    // The factor for a screen of the given size.
    float ComputeScale(Vec2 screen) const;
    void Apply();
    void Awake() override { Apply(); }

  private:
    ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
    Vec2 reference_{1080, 1920};
    ScreenMatchMode match_ = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight_ = 0;
    float constantScale_ = 1;
    float referencePixelsPerUnit_ = 100;
};

// Fades, and switches interaction and hit tests off, for a whole subtree.
class CanvasGroup : public Component {
  public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a) { LayoutChanges::Set(alpha_, Mathf::Clamp01(a)); }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { LayoutChanges::Set(blocksRaycasts_, on); }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on) { LayoutChanges::Set(ignoreParentGroups_, on); }

    // Effective values for an object (the product / conjunction of its enabled groups).
    static float AlphaFor(const GameObject* g);
    static bool InteractableFor(const GameObject* g);
    static bool BlocksRaycastsFor(const GameObject* g);

  private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
