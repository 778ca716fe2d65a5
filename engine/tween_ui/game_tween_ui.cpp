/*
 * Builds tweens on the main domain for component properties, each from a getter, a setter, an end
 * value and a duration. The public functions pick the property, and Over wraps its accessors so
 * that they check the component before touching it. FadeOf and ColorOf share the code for types
 * that have a colour.
 */
#include "engine/tween_ui/game_tween_ui.h"

#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/tween/tween_service.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {
// Getter and setter pairs over a property of a component that may die while the tween runs.
template <class T, class V, class Get, class Set>
Tween Over(T* obj, V end, float duration, Get get, Set set) {
    // The lambdas outlive this call, so they hold a Ref instead of the raw pointer; once the
    // component is gone the getter gives a default value and the setter does nothing.
    Ref<T> ref(obj);
    return Tweens::Main().To(
        TweenTarget(obj), [ref, get]() -> V { return ref ? get(ref.get()) : V{}; },
        [ref, set](V v) {
            if (ref) set(ref.get(), v);
        },
        end, duration);
}
template <class T>
Tween FadeOf(T* obj, float alpha, float duration) {
    // Alpha is put into the colour read at each write, so red, green and blue stay free to change
    // during a fade.
    return Over(
        obj, alpha, duration, [](T* o) { return o->color().a; },
        [](T* o, float a) { o->SetColor(o->color().WithAlpha(a)); });
}
template <class T>
Tween ColorOf(T* obj, Color c, float duration) {
    // Writes all four channels, alpha included, so it competes with a fade running on the same
    // object.
    return Over(
        obj, c, duration, [](T* o) { return o->color(); }, [](T* o, Color v) { o->SetColor(v); });
}
}  // namespace

Tween TweenFade(SpriteRenderer* r, float a, float d) {
    return FadeOf(r, a, d);
}
Tween TweenColor(SpriteRenderer* r, Color c, float d) {
    return ColorOf(r, c, d);
}
Tween TweenFade(TextMesh* t, float a, float d) {
    return FadeOf(t, a, d);
}
Tween TweenColor(TextMesh* t, Color c, float d) {
    return ColorOf(t, c, d);
}
Tween TweenFade(ui::Graphic* g, float a, float d) {
    return FadeOf(g, a, d);
}
Tween TweenColor(ui::Graphic* g, Color c, float d) {
    return ColorOf(g, c, d);
}

Tween TweenFade(CanvasGroup* g, float a, float d) {
    return Over(
        g, a, d, [](CanvasGroup* o) { return o->alpha(); },
        [](CanvasGroup* o, float v) { o->SetAlpha(v); });
}

// An amount of 1.4 ends at 1. Just the end is clamped here; an overshooting ease can still pass
// SetFillAmount a value outside 0..1.
Tween TweenFillAmount(ui::Image* i, float amount, float d) {
    return Over(
        i, Mathf::Clamp01(amount), d, [](ui::Image* o) { return o->fillAmount(); },
        [](ui::Image* o, float v) { o->SetFillAmount(v); });
}

Tween TweenAnchorPos(RectTransform* r, Vec2 end, float d) {
    return Over(
        r, end, d, [](RectTransform* o) { return o->anchoredPosition(); },
        [](RectTransform* o, Vec2 v) { o->SetAnchoredPosition(v); });
}

// Takes y afresh at each write, so it can run beside TweenAnchorPosY on the same transform without
// undoing its movement.
Tween TweenAnchorPosX(RectTransform* r, float x, float d) {
    return Over(
        r, x, d, [](RectTransform* o) { return o->anchoredPosition().x; },
        [](RectTransform* o, float v) {
            o->SetAnchoredPosition({v, o->anchoredPosition().y});
        });
}

Tween TweenAnchorPosY(RectTransform* r, float y, float d) {
    return Over(
        r, y, d, [](RectTransform* o) { return o->anchoredPosition().y; },
        [](RectTransform* o, float v) {
            o->SetAnchoredPosition({o->anchoredPosition().x, v});
        });
}

Tween TweenSizeDelta(RectTransform* r, Vec2 end, float d) {
    return Over(
        r, end, d, [](RectTransform* o) { return o->sizeDelta(); },
        [](RectTransform* o, Vec2 v) { o->SetSizeDelta(v); });
}

}  // namespace engine
