/*
 * Declares a scroll view and a pager that steers one on the same object. The scroll view keeps its
 * settings, drag start and velocity here; pointer events change them and LateUpdate applies them
 * once a frame. The pager keeps only a page index and a target, and reaches the content through
 * the ScrollRect. Both do nothing useful until content has been set.
 */
#pragma once
// A scroll view: dragging moves the content inside the viewport, with elastic or clamped edges and
// inertia (real time, so it scrolls while game time is stopped). Normalised position 0 is the
// left / bottom end, 1 the right / top end.
#include "engine/core/object.h"
#include "engine/core/ui_event.h"
#include "engine/events/event_handlers.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"

namespace engine::ui {

// Unrestricted applies no edge correction, Elastic lets the content overshoot and springs it back,
// Clamped stops it at the edge.
enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  public:
    // Raised from LateUpdate when the normalised position differs from the last one seen, so a
    // setter's effect is reported later and several changes in a frame give one event.
    UiEvent<Vec2> onValueChanged;

    RectTransform* content() const { return content_.get(); }
    void SetContent(RectTransform* r) { content_ = Ref<RectTransform>(r); }
    // The visible area (the scroll view's own rectangle when not set).
    RectTransform* viewport() const;
    void SetViewport(RectTransform* r) { viewport_ = Ref<RectTransform>(r); }
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool on) { horizontal_ = on; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool on) { vertical_ = on; }
    MovementType movementType() const { return movement_; }
    void SetMovementType(MovementType m) { movement_ = m; }
    float elasticity() const { return elasticity_; }
    void SetElasticity(float v) { elasticity_ = v; }
    bool inertia() const { return inertia_; }
    void SetInertia(bool on) { inertia_ = on; }
    float decelerationRate() const { return deceleration_; }
    void SetDecelerationRate(float v) { deceleration_ = v; }
    float scrollSensitivity() const { return sensitivity_; }
    void SetScrollSensitivity(float v) { sensitivity_ = v; }
    Scrollbar* horizontalScrollbar() const { return hbar_.get(); }
    void SetHorizontalScrollbar(Scrollbar* s);
    Scrollbar* verticalScrollbar() const { return vbar_.get(); }
    void SetVerticalScrollbar(Scrollbar* s);

    Vec2 velocity() const { return velocity_; }
    // In units per second. It takes effect in LateUpdate when no drag is running; with inertia off
    // it is reset to zero unless the spring is using it.
    void SetVelocity(Vec2 v) { velocity_ = v; }
    // Ends a glide but not a drag, and content past an elastic edge is still pulled back.
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    // Can leave 0..1 while the content is dragged past an edge.
    Vec2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    void SetNormalizedPosition(Vec2 v);
    float horizontalNormalizedPosition() const { return NormalizedAlong(0); }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedAlong(0, v); }
    float verticalNormalizedPosition() const { return NormalizedAlong(1); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedAlong(1, v); }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void LateUpdate() override;
    void OnDisable() override;

  private:
    // An axis-aligned box in the viewport's local space, so view and content can be compared
    // directly.
    struct Box {
        Vec2 min, max;
        Vec2 size() const { return max - min; }
    };
    Box ViewBounds() const;
    Box ContentBounds() const;
    Vec2 CalculateOffset(Vec2 delta) const;
    float NormalizedAlong(int axis) const;
    void SetNormalizedAlong(int axis, float v);
    void SetContentAnchoredPosition(Vec2 p);
    bool LocalCursor(const PointerEventData& e, Vec2& out) const;
    void UpdateScrollbars();

    Ref<RectTransform> content_, viewport_;
    Ref<Scrollbar> hbar_, vbar_;
    bool horizontal_ = true, vertical_ = true;
    MovementType movement_ = MovementType::Elastic;
    // Smoothing time of the edge spring in seconds; smaller values return faster.
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    // Fraction of the speed left after one second of gliding.
    float deceleration_ = 0.135f;
    float sensitivity_ = 1;
    Vec2 velocity_;
    bool dragging_ = false;
    // pointerStart_ and contentStart_ are valid during a drag; prevPosition_ is the content
    // position at the end of the last LateUpdate.
    Vec2 pointerStart_, contentStart_, prevPosition_;
    // False until the first LateUpdate with content, so no speed is computed from an unset
    // position.
    bool hasPrev_ = false;
    Vec2 lastNormalized_{-1, -1};
};

// Pages side by side in a horizontal scroll view, snapping to the nearest one when a drag ends;
// GoToScreen moves to a page by index.
class HorizontalScrollSnap : public Component,
                             public IBeginDragHandler,
                             public IDragHandler,
                             public IEndDragHandler {
  public:
    // Raised as soon as another page is chosen, before the content has moved there.
    UiEvent<int> OnSelectionPageChangedEvent;
    // Raised when a transition arrives, even at the page it started from. SetPageImmediately
    // doesn't raise it.
    UiEvent<int> OnSelectionChangeEndEvent;

    // Read once, in Start, and clamped to the existing pages.
    int StartingScreen = 0;
    float transitionSpeed = 7.5f;
    // A flick faster than this (canvas units per second) turns the page even if short.
    float swipeVelocityThreshold = 200;

    // During a transition this is already the destination page.
    int CurrentPage() const { return current_; }
    int PageCount() const;
    void GoToScreen(int page);
    // On the last page the index is clamped with a logged warning, and the view settles on the
    // same page again.
    void NextScreen() { GoToScreen(current_ + 1); }
    void PreviousScreen() { GoToScreen(current_ - 1); }
    // Jumps without the transition.
    void SetPageImmediately(int page);
    bool isMoving() const { return lerping_; }

    void OnBeginDrag(PointerEventData& e) override;
    // The ScrollRect moves the content during a drag; the pager acts only at its start and end.
    void OnDrag(PointerEventData& e) override {}
    void OnEndDrag(PointerEventData& e) override;
    void Start() override;
    void LateUpdate() override;

  private:
    ScrollRect* scroll() const;
    float PageWidth() const;
    void Distribute();
    int current_ = 0;
    bool lerping_ = false;
    // Anchored x the content is heading for: zero for the first page, negative for later ones.
    float target_ = 0;
    float dragStartX_ = 0;
    float dragStartTime_ = 0;
};

}  // namespace engine::ui
