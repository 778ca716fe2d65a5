#include "engine/ui/text.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

TextLayout Text::Layout() const {
    Rect r = rectTransform()->rect();
    return TextLayouter::Layout(text_, settings_, {r.width, r.height});
}

float Text::preferredWidth() const { return TextLayouter::Preferred(text_, settings_).x; }

float Text::preferredHeight() const {
    float w = rectTransform()->rect().width;
    return TextLayouter::Preferred(text_, settings_, settings_.horizontalOverflow == HorizontalWrapMode::Wrap ? w : 0).y;
}

void Text::DrawGraphic(RenderContext& ctx, float alpha) {
    if (text_.empty()) return;
    Color c = DrawColor(alpha);
    if (c.a <= 0) return;
    Rect r = rectTransform()->rect();
    DrawTextLayout(ctx, transform(), Layout(), settings_, r, c);
}

void DrawTextLayout(RenderContext& ctx, const Transform* t, const TextLayout& layout, const TextSettings& st,
                    Rect r, Color color) {
    FontPtr font = st.font ? st.font : Font::Default();
    Vec3 o = t->TransformPoint({0, 0, 0});
    Vec3 ex = t->TransformPoint({1, 0, 0}) - o, ey = t->TransformPoint({0, 1, 0}) - o;
    // Surface pixels per local unit, so glyphs are rasterised at the size they appear.
    Vec3 p0 = ctx.Project(o), px = ctx.Project(o + ex), py = ctx.Project(o + ey);
    float k = std::max(Vec2::Distance({p0.x, p0.y}, {px.x, px.y}), Vec2::Distance({p0.x, p0.y}, {py.x, py.y}));
    if (!(k > 1e-6f)) return;
    int pixelSize = std::clamp(int(std::lround(layout.fontSize * k)), 1, 1024);
    float unit = layout.fontSize * k / float(pixelSize);  // corrects the rounding of the pixel size
    for (const auto& line : layout.lines) {
        Texture2DPtr tex = font->RenderLine(line.text, pixelSize, st.style);
        if (!tex) continue;
        float w = float(tex->width()) / k * unit, h = float(tex->height()) / k * unit;
        float x = r.x + line.origin.x, y = r.y + line.origin.y;
        Vec3 wc[4] = {o + ex * x + ey * y, o + ex * (x + w) + ey * y, o + ex * (x + w) + ey * (y + h),
                      o + ex * x + ey * (y + h)};
        Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        ctx.DrawQuad(wc, uv, tex.get(), color);
    }
}

}  // namespace engine::ui
