/*
 * Works out the normalized position that puts a point in the middle of the viewport, then sets it
 * or tweens to it. The item overloads turn the item's centre into a content point and go through
 * the same calculation. Missing parts give back the current position, so the view stays where it
 * is.
 */
#include "foundation/scroll_view_focus.h"

#include <algorithm>

#include "engine/tween/game_tween.h"

using namespace engine;

Vec2 ScrollViewFocusFunctions::CalculateFocusedScrollPosition(ui::ScrollRect* scrollView,
                                                              Vec2 focusPoint) {
    RectTransform* content = scrollView ? scrollView->content() : nullptr;
    RectTransform* view = scrollView ? scrollView->viewport() : nullptr;
    if (!content || !view) return scrollView ? scrollView->normalizedPosition() : Vec2{};
    Rect c = content->rect();
    Vec2 viewSize{view->rect().width, view->rect().height};
    Vec2 result = scrollView->normalizedPosition();
    // The rect starts at its lower corner, measured from the pivot, so subtracting that corner
    // gives distances from the content's edge.
    const float point[2] = {focusPoint.x - c.x, focusPoint.y - c.y};
    const float contentSize[2] = {c.width, c.height};
    const float viewExtent[2] = {viewSize.x, viewSize.y};
    float* out[2] = {&result.x, &result.y};
    for (int axis = 0; axis < 2; ++axis) {
        float room = contentSize[axis] - viewExtent[axis];
        // Content no larger than the view has no room to scroll; skipping the axis keeps its
        // position and avoids dividing by zero.
        if (room <= 0) continue;
        *out[axis] = std::clamp((point[axis] - viewExtent[axis] / 2) / room, 0.0f, 1.0f);
    }
    return result;
}

Vec2 ScrollViewFocusFunctions::CalculateFocusedScrollPosition(ui::ScrollRect* scrollView,
                                                              RectTransform* item) {
    RectTransform* content = scrollView ? scrollView->content() : nullptr;
    if (!content || !item) return scrollView ? scrollView->normalizedPosition() : Vec2{};
    Rect r = item->rect();
    // Going through world space takes account of the parents, scale and rotation between the item
    // and the content.
    Vec3 centre = item->transform()->TransformPoint({r.x + r.width / 2, r.y + r.height / 2, 0});
    Vec3 local = content->transform()->InverseTransformPoint(centre);
    return CalculateFocusedScrollPosition(scrollView, Vec2{local.x, local.y});
}

void ScrollViewFocusFunctions::FocusAtPoint(ui::ScrollRect* scrollView, Vec2 focusPoint) {
    if (scrollView)
        scrollView->SetNormalizedPosition(CalculateFocusedScrollPosition(scrollView, focusPoint));
}

void ScrollViewFocusFunctions::FocusOnItem(ui::ScrollRect* scrollView, RectTransform* item) {
    if (scrollView)
        scrollView->SetNormalizedPosition(CalculateFocusedScrollPosition(scrollView, item));
}

void ScrollViewFocusFunctions::FocusAtPoint(ui::ScrollRect* scrollView, Vec2 focusPoint,
                                            float duration) {
    // The target is computed once, before the move starts, so later changes to the content's size
    // or the item's place are not followed.
    LerpToScrollPosition(scrollView, CalculateFocusedScrollPosition(scrollView, focusPoint),
                         duration);
}

void ScrollViewFocusFunctions::FocusOnItem(ui::ScrollRect* scrollView, RectTransform* item,
                                           float duration) {
    LerpToScrollPosition(scrollView, CalculateFocusedScrollPosition(scrollView, item), duration);
}

void ScrollViewFocusFunctions::LerpToScrollPosition(ui::ScrollRect* scrollView, Vec2 target,
                                                    float duration) {
    if (!scrollView) return;
    // The scroll view may be destroyed during the move, so both callbacks test this reference.
    Ref<ui::ScrollRect> ref(scrollView);
    GameTween::To(
        scrollView, [ref] { return ref ? ref->normalizedPosition() : Vec2{}; },
        [ref](Vec2 v) {
            if (ref) ref->SetNormalizedPosition(v);
        },
        target, duration)
        .SetUpdate(true);
}
