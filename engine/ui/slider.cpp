/*
 * Turns pointer positions into values and values into anchors for a slider and a scroll bar. A
 * pointer is mapped to 0..1 along the track, converted to a value and passed to Set, which limits
 * it, stores it, moves the parts and then notifies. Changes of limits, steps or size take the same
 * route or just redraw. The parts are placed by anchors alone, so they follow when the track is
 * resized.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {
// For either direction enum: the axis the value runs along (0 = x, 1 = y), and whether it runs
// against that axis.
template <class Direction>
int AxisOf(Direction d) {
    return d == Direction::LeftToRight || d == Direction::RightToLeft ? 0 : 1;
}
template <class Direction>
bool Reversed(Direction d) {
    return d == Direction::RightToLeft || d == Direction::TopToBottom;
}

// The normalised position of a pointer along a rectangle's axis (0..1).
bool PointerAlong(const RectTransform* rt, const PointerEventData& e, int axis, bool reverse,
                  float& out) {
    // On failure out is left unset, so callers must test the result before using it.
    if (!rt) return false;
    Canvas* c = nullptr;
    for (Transform* t = rt->transform(); t && !c; t = t->parent())
        c = t->gameObject()->GetComponent<Canvas>();
    Vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(
            rt, e.position, c ? c->eventCamera() : nullptr, local))
        return false;
    Rect r = rt->rect();
    // With a rectangle starting at -50 and 200 wide, a local x of 0 gives 0.25, or 0.75 when
    // reversed. The small minimum avoids dividing by zero on an empty rectangle.
    float v = axis == 0 ? (local.x - r.x) / std::max(1e-6f, r.width)
                        : (local.y - r.y) / std::max(1e-6f, r.height);
    v = Mathf::Clamp01(v);
    out = reverse ? 1 - v : v;
    return true;
}
}  // namespace

void Slider::SetMinValue(float v) {
    min_ = v;
    // Applying the current value again pulls it into the new range. Raising the minimum to 5 with
    // a value of 2 makes it 5, and listeners are told.
    Set(value_, true);
}
void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
}
void Slider::SetWholeNumbers(bool on) {
    whole_ = on;
    Set(value_, true);
}
void Slider::SetDirection(SliderDirection d) {
    direction_ = d;
    UpdateVisuals();
}
void Slider::SetFillRect(RectTransform* r) {
    fill_ = Ref<RectTransform>(r);
    UpdateVisuals();
}
void Slider::SetHandleRect(RectTransform* r) {
    handle_ = Ref<RectTransform>(r);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // An empty range has no meaningful fraction, so it counts as 0.
    return max_ == min_ ? 0 : Mathf::InverseLerp(min_, max_, value_);
}
void Slider::SetNormalizedValue(float v) {
    SetValue(Mathf::Lerp(min_, max_, v));
}

void Slider::Set(float v, bool notify) {
    // Sorting the limits keeps the clamp valid when the minimum is set above the maximum, for
    // instance between two setter calls.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = Mathf::Clamp(v, lo, hi);
    if (whole_) v = std::round(v);
    if (v == value_) {
        // The value is the same but the limits may not be, so the parts are still redrawn. No
        // event is raised.
        UpdateVisuals();
        return;
    }
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

// Only anchors along the slider's axis change; those across it are kept. At 0.3 the fill covers
// 0..0.3, or 0.7..1 when reversed, and the handle sits at the moving end.
void Slider::UpdateVisuals() {
    const int axis = AxisOf(direction_);
    const bool reverse = Reversed(direction_);
    float n = normalizedValue();
    if (RectTransform* f = fill_.get()) {
        Vec2 mn = f->anchorMin(), mx = f->anchorMax();
        if (axis == 0) {
            mn.x = reverse ? 1 - n : 0;
            mx.x = reverse ? 1 : n;
        } else {
            mn.y = reverse ? 1 - n : 0;
            mx.y = reverse ? 1 : n;
        }
        f->SetAnchors(mn, mx);
    }
    if (RectTransform* h = handle_.get()) {
        Vec2 mn = h->anchorMin(), mx = h->anchorMax();
        float p = reverse ? 1 - n : n;
        if (axis == 0) {
            mn.x = mx.x = p;
        } else {
            mn.y = mx.y = p;
        }
        h->SetAnchors(mn, mx);
    }
}

void Slider::UpdateDrag(const PointerEventData& e) {
    const int axis = AxisOf(direction_);
    const bool reverse = Reversed(direction_);
    // The track is the handle's parent, since the handle's anchors are relative to it; then the
    // fill's parent, then the slider's own rectangle.
    RectTransform* area = nullptr;
    if (RectTransform* h = handle_.get()) area = h->parentRect();
    if (!area)
        if (RectTransform* f = fill_.get()) area = f->parentRect();
    if (!area) area = UiObject::Rect(gameObject());
    float n;
    if (PointerAlong(area, e, axis, reverse, n)) SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    // The base call comes first so that selection and pressed state are updated before the value
    // jumps to the pointer.
    Selectable::OnPointerDown(e);
    if (IsActive() && IsInteractable()) UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsActive() && IsInteractable()) UpdateDrag(e);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings the stored value within the limits and places the parts without telling listeners.
    Set(value_, false);
}

// ---- scrollbar ----

void Scrollbar::SetSize(float s) {
    size_ = Mathf::Clamp01(s);
    UpdateVisuals();
}
void Scrollbar::SetNumberOfSteps(int n) {
    steps_ = std::max(0, n);
    Set(value_, true);
}
void Scrollbar::SetDirection(ScrollbarDirection d) {
    direction_ = d;
    UpdateVisuals();
}
void Scrollbar::SetHandleRect(RectTransform* r) {
    handle_ = Ref<RectTransform>(r);
    UpdateVisuals();
}

void Scrollbar::Set(float v, bool notify) {
    v = Mathf::Clamp01(v);
    // Five steps give quarters: 0.3 * 4 = 1.2 rounds to 1, giving 0.25. With 0 or 1 steps the bar
    // is continuous.
    if (steps_ > 1) v = std::round(v * float(steps_ - 1)) / float(steps_ - 1);
    if (v == value_) {
        UpdateVisuals();
        return;
    }
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Scrollbar::UpdateVisuals() {
    RectTransform* h = handle_.get();
    if (!h) return;
    const int axis = AxisOf(direction_);
    const bool reverse = Reversed(direction_);
    // The handle travels only over the part of the track it doesn't cover. Value 0.25 with size
    // 0.2 places it at 0.2..0.4, or 0.6..0.8 when reversed.
    float start = value_ * (1 - size_);
    if (reverse) start = 1 - start - size_;
    Vec2 mn = h->anchorMin(), mx = h->anchorMax();
    if (axis == 0) {
        mn.x = start;
        mx.x = start + size_;
    } else {
        mn.y = start;
        mx.y = start + size_;
    }
    h->SetAnchors(mn, mx);
}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (!IsActive() || !IsInteractable()) return;
    const int axis = AxisOf(direction_);
    const bool reverse = Reversed(direction_);
    RectTransform* area = handle_ ? handle_->parentRect() : nullptr;
    if (!area) area = UiObject::Rect(gameObject());
    float n;
    if (!PointerAlong(area, e, axis, reverse, n)) return;
    // The handle's centre follows the pointer.
    float span = 1 - size_;
    // Undoes the placement in UpdateVisuals: a pointer at 0.3 with size 0.2 gives (0.3 - 0.1) /
    // 0.8 = 0.25. Results outside 0..1 near the ends are clamped by Set, and a handle filling the
    // track gives 0.
    SetValue(span <= 0 ? 0 : (n - size_ / 2) / span);
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

}  // namespace engine::ui
