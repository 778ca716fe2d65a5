/*
 * Declares two value controls built on Selectable, which supplies their pressed state and tint. In
 * both, the public setters lead to a private Set that takes a notify flag, so code that mirrors a
 * value can update the control without setting off its listeners. ScrollRect relies on this for
 * its bars.
 */
#pragma once
// A slider between a minimum and maximum: dragging or pressing on it sets the value; the fill and
// handle follow; listeners hear real changes.
#include "engine/core/object.h"
#include "engine/core/ui_event.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
  public:
    // Also raised when new limits or whole-number rounding change the value, but not by
    // SetValueWithoutNotify.
    UiEvent<float> onValueChanged;

    float minValue() const { return min_; }
    void SetMinValue(float v);
    float maxValue() const { return max_; }
    void SetMaxValue(float v);
    bool wholeNumbers() const { return whole_; }
    void SetWholeNumbers(bool on);
    float value() const { return value_; }
    // The value is clamped to the limits, so value() may differ from what was passed in.
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    // Takes a fraction of the range: 0.25 between 0 and 200 sets 50.
    void SetNormalizedValue(float v);
    SliderDirection direction() const { return direction_; }
    void SetDirection(SliderDirection d);
    RectTransform* fillRect() const { return fill_.get(); }
    void SetFillRect(RectTransform* r);
    RectTransform* handleRect() const { return handle_.get(); }
    void SetHandleRect(RectTransform* r);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    // Lets a small pointer movement count as a drag, so fine adjustments aren't held back.
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
    void OnEnable() override;

  private:
    void Set(float v, bool notify);
    // Moves the fill and handle; the similarly named UpdateVisual in the base class sets the
    // colour.
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);
    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    // Either may be unset; the missing part is skipped.
    Ref<RectTransform> fill_, handle_;
};

enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A scroll bar: a handle of `size` (0..1 of the track) at `value` (0..1).
class Scrollbar : public Selectable, public IBeginDragHandler, public IDragHandler {
  public:
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float size() const { return size_; }
    // Changes the handle's length and position but not the value, so no event is raised.
    void SetSize(float s);
    int numberOfSteps() const { return steps_; }
    // Negative counts become 0. The current value is rounded to the new steps, which can notify
    // listeners.
    void SetNumberOfSteps(int n);
    ScrollbarDirection direction() const { return direction_; }
    void SetDirection(ScrollbarDirection d);
    RectTransform* handleRect() const { return handle_.get(); }
    void SetHandleRect(RectTransform* r);

    // Moves the handle at the first drag event instead of waiting for the next one.
    void OnBeginDrag(PointerEventData& e) override { OnDrag(e); }
    void OnDrag(PointerEventData& e) override;
    void OnEnable() override;

  private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    // Both are fractions, the value along the free travel and the size along the whole track.
    float value_ = 0, size_ = 0.2f;
    int steps_ = 0;
    ScrollbarDirection direction_ = ScrollbarDirection::LeftToRight;
    Ref<RectTransform> handle_;
};

}  // namespace engine::ui
