/*
 * Supplies what drawn elements share: finding their canvas, combining colours, and turning a local
 * rectangle into a world-space quad. The fade colour is kept apart from the element's own colour
 * and multiplied in only when drawing, so a fade does not overwrite what SetColor stored.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

void Graphic::Awake() {
    UiObject::Rect(gameObject());
}

RectTransform* Graphic::rectTransform() const {
    return UiObject::Rect(gameObject());
}

// Starts at this object, so a canvas beside the graphic wins over one above; null when none is
// enabled.
Canvas* Graphic::canvas() const {
    for (Transform* t = transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return c;
    return nullptr;
}

void Graphic::CrossFadeAlpha(float alpha, float, bool) {
    fadeColor_.a = alpha;
}
void Graphic::CrossFadeColor(Color c, float, bool, bool useAlpha) {
    // Without useAlpha the earlier fade alpha is kept.
    fadeColor_ = useAlpha ? c : Color{c.r, c.g, c.b, fadeColor_.a};
}

Color Graphic::DrawColor(float alpha) const {
    Color c = color_ * fadeColor_;
    c.a *= alpha;
    return c;
}

bool Graphic::Raycast(Vec2 screen, const Camera* cam) const {
    return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screen, cam);
}

void Graphic::DrawRect(RenderContext& ctx, Rect r, const Texture2D* tex, Rect uv, Color c) const {
    if (r.width <= 0 || r.height <= 0 || c.a <= 0) return;
    Vec3 w[4];
    LocalRectToWorld(transform(), r, w);
    // Must list the corners in the order LocalRectToWorld fills w, or the texture would be
    // twisted.
    Vec2 q[4] = {{uv.x, uv.y},
                 {uv.x + uv.width, uv.y},
                 {uv.x + uv.width, uv.y + uv.height},
                 {uv.x, uv.y + uv.height}};
    ctx.DrawQuad(w, q, tex, c);
}

void Graphic::DrawGraphic(RenderContext& ctx, float alpha) {
    DrawRect(ctx, rectTransform()->rect(), nullptr, {0, 0, 1, 1}, DrawColor(alpha));
}

}  // namespace engine::ui
