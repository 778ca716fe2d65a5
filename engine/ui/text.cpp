/*
 * Measures and draws a block of text, handing both jobs to TextLayouter and the renderer with the
 * same string and settings. No layout is kept here: each draw lays the text out again in the
 * current rectangle.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/render/text_draw.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

TextLayout Text::Layout() const {
    Rect r = rectTransform()->rect();
    return TextLayouter::Layout(text_, settings_, {r.width, r.height});
}

float Text::preferredWidth() const {
    return TextLayouter::Preferred(text_, settings_).x;
}

float Text::preferredHeight() const {
    float w = rectTransform()->rect().width;
    // Only Wrap makes the height depend on the rectangle's width; in other modes 0 is passed
    // instead.
    return TextLayouter::Preferred(text_, settings_,
                                   settings_.horizontalOverflow == HorizontalWrapMode::Wrap ? w : 0)
        .y;
}

void Text::DrawGraphic(RenderContext& ctx, float alpha) {
    if (text_.empty()) return;
    Color c = DrawColor(alpha);
    if (c.a <= 0) return;
    Rect r = rectTransform()->rect();
    DrawTextLayout(ctx, transform(), Layout(), settings_, r, c);
}

void DrawTextLayout(RenderContext& ctx, const Transform* t, const TextLayout& layout,
                    const TextSettings& st, Rect r, Color color) {
    Vec3 o = t->TransformPoint({0, 0, 0});
    // Subtracting the transformed origin leaves the local x and y axes as world vectors, with
    // rotation and scale but no translation.
    Vec3 ex = t->TransformPoint({1, 0, 0}) - o, ey = t->TransformPoint({0, 1, 0}) - o;
    engine::DrawTextLayout(ctx, o, ex, ey, layout, st, r, color);
}

}  // namespace engine::ui
