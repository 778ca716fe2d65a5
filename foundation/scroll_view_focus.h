#pragma once
// Scroll positions that bring a point of a scroll view's content, or an item in it, to the
// middle of the view, and moves there at once or over a duration.
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

struct ScrollViewFocusFunctions {
    // `focusPoint` in the content's local space; each axis 0..1, kept where the content does
    // not scroll along it.
    static engine::Vec2 CalculateFocusedScrollPosition(engine::ui::ScrollRect* scrollView,
                                                       engine::Vec2 focusPoint);
    static engine::Vec2 CalculateFocusedScrollPosition(engine::ui::ScrollRect* scrollView,
                                                       engine::RectTransform* item);
    static void FocusAtPoint(engine::ui::ScrollRect* scrollView, engine::Vec2 focusPoint);
    static void FocusOnItem(engine::ui::ScrollRect* scrollView, engine::RectTransform* item);
    // Over `duration` seconds of real time.
    static void FocusAtPoint(engine::ui::ScrollRect* scrollView, engine::Vec2 focusPoint,
                             float duration);
    static void FocusOnItem(engine::ui::ScrollRect* scrollView, engine::RectTransform* item,
                            float duration);
    static void LerpToScrollPosition(engine::ui::ScrollRect* scrollView, engine::Vec2 target,
                                     float duration);
};
