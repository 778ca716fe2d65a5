#pragma once
// The rectangle of an interface object, kept beside its Transform: anchors in the parent's
// rectangle, a pivot, a size delta and an anchored position. The Transform's local position stays
// the truth: the anchored position is read from it, and writing one moves it; when the parent
// rectangle or the anchors change, the local position follows so the anchored position holds.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class GameObject;
class Camera;

enum class RectAxis { Horizontal = 0, Vertical = 1 };
enum class RectEdge { Left, Right, Top, Bottom };

class RectTransform : public Component {
  public:
    RectTransform();
    ~RectTransform() override;
    Vec2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vec2 v);
    Vec2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 pivot() const { return pivot_; }
    void SetPivot(Vec2 v);
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 v);
    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 v);
    Vec3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(Vec3 v);
    // Edges relative to the anchors (lower-left and upper-right).
    Vec2 offsetMin() const;
    void SetOffsetMin(Vec2 v);
    Vec2 offsetMax() const;
    void SetOffsetMax(Vec2 v);

    // The rectangle in local space (x, y: bottom-left corner relative to the pivot).
    Rect rect() const;
    Vec2 size() const;
    // Corners bottom-left, top-left, top-right, bottom-right (the usual engine order).
    void GetLocalCorners(Vec3 out[4]) const;
    void GetWorldCorners(Vec3 out[4]) const;
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    // The parent's rectangle transform, if any.
    RectTransform* parentRect() const;

    // Brings the local position in line after a parent or anchor change (the layout pass calls it).
    void Sync() const;

    void Awake() override;

  private:
    Vec2 AnchorReference() const;
    Vec2 ParentSize() const;
    Vec2 ParentMin() const;
    void WriteAnchored(Vec2 v);

    Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    mutable Vec2 lastRef_;
    mutable bool hasRef_ = false;
    mutable const void* lastParent_ = nullptr;
    // The parent's rectangle as last looked up, for that parent while no rectangle transform
    // has been made or freed since (the layout asks for it many times a pass).
    mutable RectTransform* parentRect_ = nullptr;
    mutable const Transform* parentRectOf_ = nullptr;
    mutable uint64_t parentRectStamp_ = 0;
};

// Interface object helpers.
class UiObject {
  public:
    // A new object with a RectTransform (under parent, if given).
    static GameObject* Create(const std::string& name, Transform* parent = nullptr);
    // The object's RectTransform, added when missing.
    static RectTransform* Rect(GameObject* g);
    static RectTransform* Rect(Component* c);
};

class RectTransformUtility {
  public:
    // cam is null for screen-overlay canvases.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vec2 screen,
                                                   const Camera* cam, Vec2& local);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vec2 screen,
                                                   const Camera* cam, Vec3& world);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vec2 screen,
                                             const Camera* cam = nullptr);
    static Vec2 WorldToScreenPoint(const Camera* cam, Vec3 world);
};

}  // namespace engine
