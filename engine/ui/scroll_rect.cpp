/*
 * Moves a content rectangle under a viewport and, in a pager built on top of it, settles that
 * content on whole pages. Drag and wheel handlers write the content's anchored position at once;
 * LateUpdate then adds spring, glide and clamping, refreshes the scroll bars and reports a changed
 * position. Edge tests and normalised positions are worked out in the viewport's local space. The
 * pager writes the same anchored position as the ScrollRect on its object, so it zeroes that
 * component's velocity before moving to a page.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"

namespace engine::ui {
namespace {
float At(Vec2 v, int a) {
    return a == 0 ? v.x : v.y;
}
void Put(Vec2& v, int a, float x) {
    (a == 0 ? v.x : v.y) = x;
}

// Turns a pull past the edge into a smaller visible one, which approaches viewSize however far the
// pointer goes and keeps the sign. With a view of 100, a pull of 100 gives (1 - 1 / 1.55) * 100,
// about 35.5.
float RubberDelta(float overStretching, float viewSize) {
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// Unity-style critically damped spring towards a target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // A step that would pass the target lands on it with zero velocity, so the spring doesn't
    // swing to the other side. The division needs dt above zero, which LateUpdate checks before it
    // calls.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = (out - target) / dt;
    }
    return out;
}

// Searches from the component's own object upwards, so the nearest canvas wins; the result is null
// when there is none.
Camera* EventCameraOf(const Component* c) {
    for (Transform* t = c->transform(); t; t = t->parent())
        if (auto* cv = t->gameObject()->GetComponent<Canvas>()) return cv->eventCamera();
    return nullptr;
}
}  // namespace

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.get()) return v;
    return UiObject::Rect(gameObject());
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* s) {
    hbar_ = Ref<Scrollbar>(s);
    // The listener holds a Ref and tests it before each call. The setter it calls writes back to
    // the bar without notifying, so bar and view don't trigger each other in a loop.
    Ref<ScrollRect> self(this);
    if (s)
        s->onValueChanged.AddListener([self](float v) {
            if (self) self->SetHorizontalNormalizedPosition(v);
        });
}
void ScrollRect::SetVerticalScrollbar(Scrollbar* s) {
    vbar_ = Ref<Scrollbar>(s);
    Ref<ScrollRect> self(this);
    if (s)
        s->onValueChanged.AddListener([self](float v) {
            if (self) self->SetVerticalNormalizedPosition(v);
        });
}

ScrollRect::Box ScrollRect::ViewBounds() const {
    Rect r = viewport()->rect();
    return {{r.x, r.y}, {r.x + r.width, r.y + r.height}};
}

// Takes the world corners into the viewport's local space, so scale or rotation between the two is
// accounted for. Without content the box is empty at the origin.
ScrollRect::Box ScrollRect::ContentBounds() const {
    RectTransform* c = content_.get();
    if (!c) return {};
    Vec3 w[4];
    c->GetWorldCorners(w);
    Transform* vt = viewport()->transform();
    Box b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (auto& p : w) {
        Vec3 l = vt->InverseTransformPoint(p);
        b.min = {std::min(b.min.x, l.x), std::min(b.min.y, l.y)};
        b.max = {std::max(b.max.x, l.x), std::max(b.max.y, l.y)};
    }
    // A content smaller than the view behaves as if it filled it, placed by its pivot.
    Box v = ViewBounds();
    Vec2 size = b.size(), center = (b.min + b.max) * 0.5f;
    Vec2 excess = v.size() - size;
    Vec2 pivot = c->pivot();
    for (int a = 0; a < 2; ++a) {
        if (At(excess, a) > 0) {
            // Content spanning 0..60 in a view of 100 has an excess of 40. With pivot 0 the centre
            // moves from 30 to 50, giving 0..100 with the left edge kept; with pivot 1 it gives
            // -40..60 with the right edge kept.
            Put(center, a, At(center, a) - At(excess, a) * (At(pivot, a) - 0.5f));
            Put(size, a, At(v.size(), a));
        }
    }
    return {center - size * 0.5f, center + size * 0.5f};
}

// Returns the shift that would bring the content back to the view's edges if it were first moved
// by delta; nothing is moved here. A content edge at 10 with the view starting at 0 gives -10.
// Zero means no gap, a switched-off axis or unrestricted movement.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 off;
    if (movement_ == MovementType::Unrestricted || !content_) return off;
    Box v = ViewBounds(), c = ContentBounds();
    Vec2 mn = c.min + delta, mx = c.max + delta;
    if (horizontal_) {
        // ContentBounds is at least as large as the view, so a gap can open on one side only and
        // the second test can be an else.
        if (mn.x > v.min.x) {
            off.x = v.min.x - mn.x;
        } else if (mx.x < v.max.x) {
            off.x = v.max.x - mx.x;
        }
    }
    if (vertical_) {
        if (mx.y < v.max.y) {
            off.y = v.max.y - mx.y;
        } else if (mn.y > v.min.y) {
            off.y = v.min.y - mn.y;
        }
    }
    return off;
}

float ScrollRect::NormalizedAlong(int a) const {
    if (!content_) return 0;
    Box v = ViewBounds(), c = ContentBounds();
    float hidden = At(c.size(), a) - At(v.size(), a);
    // With nothing to scroll the ratio would divide by about zero, so the answer is one of the two
    // ends.
    if (hidden <= 0.0001f) return At(v.min, a) > At(c.min, a) ? 1.0f : 0.0f;
    // Content 300 long in a view of 100 hides 200; if it starts 50 before the view, the position
    // is 50 / 200 = 0.25.
    return (At(v.min, a) - At(c.min, a)) / hidden;
}

// The inverse of NormalizedAlong: finds where the content's lower edge must lie and shifts the
// anchored position by the difference. It writes directly, so it also works on an axis whose
// scrolling is switched off, and the value is not clamped.
void ScrollRect::SetNormalizedAlong(int a, float value) {
    RectTransform* c = content_.get();
    if (!c) return;
    Box v = ViewBounds(), b = ContentBounds();
    float hidden = At(b.size(), a) - At(v.size(), a);
    float minPos = At(v.min, a) - value * hidden;
    Vec2 ap = c->anchoredPosition();
    float np = At(ap, a) + minPos - At(b.min, a);
    // Differences of up to 0.01 are ignored, so setting the current position again doesn't cancel
    // a glide.
    if (std::abs(At(ap, a) - np) > 0.01f) {
        Put(ap, a, np);
        c->SetAnchoredPosition(ap);
        velocity_ = {};
    }
    UpdateScrollbars();
}

void ScrollRect::SetNormalizedPosition(Vec2 v) {
    SetNormalizedAlong(0, v.x);
    SetNormalizedAlong(1, v.y);
}

// Drag, wheel and LateUpdate moves pass through here, which is what holds a switched-off axis
// still.
void ScrollRect::SetContentAnchoredPosition(Vec2 p) {
    RectTransform* c = content_.get();
    if (!c) return;
    Vec2 ap = c->anchoredPosition();
    if (!horizontal_) p.x = ap.x;
    if (!vertical_) p.y = ap.y;
    if (p.x != ap.x || p.y != ap.y) c->SetAnchoredPosition(p);
}

bool ScrollRect::LocalCursor(const PointerEventData& e, Vec2& out) const {
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(viewport(), e.position,
                                                                    EventCameraOf(this), out);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    // A press stops a gliding view even if no drag follows.
    if (e.button == PointerButton::Left) velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left || !isActiveAndEnabled() || !content_) return;
    // Without a cursor position in the viewport there is no reference point, so the drag doesn't
    // start.
    if (!LocalCursor(e, pointerStart_)) return;
    contentStart_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != PointerButton::Left || !isActiveAndEnabled() || !content_) return;
    Vec2 local;
    if (!LocalCursor(e, local)) return;
    // Computed from the positions stored at the start of the drag rather than added up per event,
    // so the content stays under the pointer and the rubber effect isn't applied twice.
    Vec2 pos = contentStart_ + (local - pointerStart_);
    Vec2 offset = CalculateOffset(pos - content_->anchoredPosition());
    pos += offset;
    if (movement_ == MovementType::Elastic) {
        Box v = ViewBounds();
        // pos is already back at the edge here, and this lets part of the pull through again. An
        // offset of -100 in a view of 100 leaves the content about 35.5 past the edge.
        if (offset.x != 0) pos.x -= RubberDelta(offset.x, v.size().x);
        if (offset.y != 0) pos.y -= RubberDelta(offset.y, v.size().y);
    }
    SetContentAnchoredPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button == PointerButton::Left) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!content_) return;
    Vec2 d = e.scrollDelta;
    d.y *= -1;
    // A view that scrolls one way also accepts the wheel's other axis when that is stronger: a
    // delta of (3, 1) scrolls a vertical view by 3.
    if (vertical_ && !horizontal_ && std::abs(d.x) > std::abs(d.y)) d.y = d.x;
    if (horizontal_ && !vertical_ && std::abs(d.y) > std::abs(d.x)) d.x = d.y;
    Vec2 pos = content_->anchoredPosition() + d * sensitivity_;
    // Only clamped views are corrected at once; an elastic one may overshoot here and is pulled
    // back by LateUpdate.
    if (movement_ == MovementType::Clamped)
        pos += CalculateOffset(pos - content_->anchoredPosition());
    SetContentAnchoredPosition(pos);
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

// Runs in a fixed order: move the content, measure the drag speed, update the bars, then notify.
// Listeners therefore see the final position of the frame.
void ScrollRect::LateUpdate() {
    RectTransform* c = content_.get();
    if (!c) return;
    float dt = Time::unscaledDeltaTime();
    Vec2 offset = CalculateOffset({});
    if (!dragging_ && dt > 0 &&
        (offset.x != 0 || offset.y != 0 || velocity_.x != 0 || velocity_.y != 0)) {
        Vec2 pos = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            float v = At(velocity_, a);
            if (movement_ == MovementType::Elastic && At(offset, a) != 0) {
                // The spring replaces the glide on an axis that is past its edge, so content
                // returns even when inertia is off.
                Put(pos, a, SmoothDamp(At(pos, a), At(pos, a) + At(offset, a), v, elasticity_, dt));
                if (std::abs(v) < 1) v = 0;
            } else if (inertia_) {
                // The power makes the slowdown independent of frame rate: at a rate of 0.135, a
                // speed of 1000 is 135 after one second. Below 1 it is cut to zero so that the
                // glide ends.
                v *= std::pow(deceleration_, dt);
                if (std::abs(v) < 1) v = 0;
                Put(pos, a, At(pos, a) + v * dt);
            } else {
                v = 0;
            }
            Put(velocity_, a, v);
        }
        // The glide may have crossed an edge in this step, so the new position is clamped before
        // it is written.
        if (movement_ == MovementType::Clamped) pos += CalculateOffset(pos - c->anchoredPosition());
        SetContentAnchoredPosition(pos);
    }
    Vec2 now = c->anchoredPosition();
    if (dragging_ && inertia_ && dt > 0 && hasPrev_) {
        Vec2 nv = (now - prevPosition_) / dt;
        // Blends the drag speed over several frames; a frame of 0.02 s takes in 20% of the new
        // value. Holding still before release lets the speed fade, and what remains drives the
        // glide.
        velocity_ = Vec2::Lerp(velocity_, nv, std::min(1.0f, dt * 10));
    }
    prevPosition_ = now;
    hasPrev_ = true;
    UpdateScrollbars();
    Vec2 n = normalizedPosition();
    if (n.x != lastNormalized_.x || n.y != lastNormalized_.y) {
        // The starting value of (-1, -1) marks that nothing has been measured yet, so the initial
        // position is stored without an event.
        bool first = lastNormalized_.x == -1 && lastNormalized_.y == -1;
        lastNormalized_ = n;
        if (!first) onValueChanged.Invoke(n);
    }
}

void ScrollRect::UpdateScrollbars() {
    if (!content_) return;
    Box v = ViewBounds(), c = ContentBounds();
    if (Scrollbar* h = hbar_.get()) {
        // The handle shows the visible share: a view of 100 over content of 400 gives 0.25.
        h->SetSize(c.size().x > 0 ? Mathf::Clamp01(v.size().x / c.size().x) : 1);
        h->SetValueWithoutNotify(horizontalNormalizedPosition());
    }
    if (Scrollbar* s = vbar_.get()) {
        s->SetSize(c.size().y > 0 ? Mathf::Clamp01(v.size().y / c.size().y) : 1);
        s->SetValueWithoutNotify(verticalNormalizedPosition());
    }
}

// ---- snap pager ----

ScrollRect* HorizontalScrollSnap::scroll() const {
    return GetComponent<ScrollRect>();
}

float HorizontalScrollSnap::PageWidth() const {
    ScrollRect* s = scroll();
    return s ? s->viewport()->size().x : 0;
}

int HorizontalScrollSnap::PageCount() const {
    ScrollRect* s = scroll();
    if (!s || !s->content()) return 0;
    return int(LayoutUtility::LayoutChildren(s->content()).size());
}

// Lays the pages out in a row, each as large as the viewport, and sizes the content to hold them.
// The content's x is read first and written back, so a scroll in progress survives.
void HorizontalScrollSnap::Distribute() {
    ScrollRect* s = scroll();
    if (!s || !s->content()) return;
    RectTransform* c = s->content();
    Vec2 view = s->viewport()->size();
    auto pages = LayoutUtility::LayoutChildren(c);
    Vec2 ap = c->anchoredPosition();
    c->SetAnchors({0, 0.5f}, {0, 0.5f});
    c->SetPivot({0, 0.5f});
    c->SetSizeDelta({view.x * float(pages.size()), view.y});
    c->SetAnchoredPosition({ap.x, 0});
    for (size_t i = 0; i < pages.size(); ++i) {
        pages[i]->SetAnchors({0, 0.5f}, {0, 0.5f});
        pages[i]->SetSizeDelta(view);
        // Allows for each page's own pivot: with a view 200 wide, page 1 with pivot 0.5 goes to x
        // = 300 and covers 200..400.
        pages[i]->SetAnchoredPosition(
            {view.x * (float(i) + pages[i]->pivot().x), (pages[i]->pivot().y - 0.5f) * view.y});
    }
}

void HorizontalScrollSnap::Start() {
    if (ScrollRect* s = scroll()) s->SetVertical(false);
    Distribute();
    SetPageImmediately(StartingScreen);
}

void HorizontalScrollSnap::SetPageImmediately(int page) {
    ScrollRect* s = scroll();
    int n = PageCount();
    if (!s || !s->content() || n == 0) return;
    page = std::clamp(page, 0, n - 1);
    Distribute();
    s->StopMovement();
    // Content is anchored at its left edge, so page 2 of width 200 is shown at x = -400.
    s->content()->SetAnchoredPosition({-float(page) * PageWidth(), 0});
    lerping_ = false;
    bool changed = page != current_;
    current_ = page;
    if (changed) OnSelectionPageChangedEvent.Invoke(current_);
}

// Only sets the target; LateUpdate does the moving. The page-changed event is raised here, before
// the transition, and not when the page stays the same.
void HorizontalScrollSnap::GoToScreen(int page) {
    int n = PageCount();
    if (n == 0) return;
    if (page < 0 || page >= n) {
        Log::Warningf("HorizontalScrollSnap: no page ", page, " (", n, " pages)");
        page = std::clamp(page, 0, n - 1);
    }
    Distribute();
    target_ = -float(page) * PageWidth();
    lerping_ = true;
    if (ScrollRect* s = scroll()) s->StopMovement();
    if (page != current_) {
        current_ = page;
        OnSelectionPageChangedEvent.Invoke(current_);
    }
}

void HorizontalScrollSnap::OnBeginDrag(PointerEventData&) {
    lerping_ = false;
    ScrollRect* s = scroll();
    dragStartX_ = s && s->content() ? s->content()->anchoredPosition().x : 0;
    dragStartTime_ = Time::unscaledTime();
}

void HorizontalScrollSnap::OnEndDrag(PointerEventData&) {
    ScrollRect* s = scroll();
    float w = PageWidth();
    if (!s || !s->content() || w <= 0) return;
    float x = s->content()->anchoredPosition().x;
    // The floor of one millisecond keeps the division valid when a drag starts and ends in the
    // same frame.
    float dt = std::max(1e-3f, Time::unscaledTime() - dragStartTime_);
    float speed = (x - dragStartX_) / dt;
    int page = int(std::lround(-x / w));
    // A flick counts only if rounding left the page unchanged, so one drag doesn't gain an extra
    // page. On page 1 of width 200, moving from -200 to -240 in 0.1 s rounds to 1, but the speed
    // of -400 turns it to page 2.
    if (std::abs(speed) > swipeVelocityThreshold && page == current_) page += speed < 0 ? 1 : -1;
    GoToScreen(std::clamp(page, 0, std::max(0, PageCount() - 1)));
}

void HorizontalScrollSnap::LateUpdate() {
    ScrollRect* s = scroll();
    if (!s || !s->content()) return;
    // Repeated every frame so that a resized viewport or added pages are picked up.
    Distribute();
    if (!lerping_) return;
    s->StopMovement();
    RectTransform* c = s->content();
    Vec2 ap = c->anchoredPosition();
    // Covers a share of the remaining distance, 15% at 7.5 and 0.02 s. Such steps shrink without
    // arriving, hence the jump to the target within half a unit.
    float k = std::min(1.0f, transitionSpeed * Time::unscaledDeltaTime());
    float x = ap.x + (target_ - ap.x) * k;
    if (std::abs(target_ - x) < 0.5f) {
        x = target_;
        lerping_ = false;
    }
    c->SetAnchoredPosition({x, ap.y});
    if (!lerping_) OnSelectionChangeEndEvent.Invoke(current_);
}

}  // namespace engine::ui
