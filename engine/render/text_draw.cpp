/*
 * Draws each line of a text layout as one textured quad on a plane in the world. The projected
 * axes decide the glyph size in pixels, and the line textures are then scaled back to layout
 * units.
 */
#include "engine/render/text_draw.h"

#include <algorithm>
#include <cmath>

namespace engine {

void DrawTextLayout(RenderContext& ctx, Vec3 o, Vec3 ex, Vec3 ey, const TextLayout& layout,
                    const TextSettings& st, Rect r, Color color) {
    FontPtr font = st.font ? st.font : Font::Default();
    Vec3 p0 = ctx.Project(o), px = ctx.Project(o + ex), py = ctx.Project(o + ey);
    // The longer projected axis wins, so text stays sharp under uneven scaling. Written as a
    // negation, the next test also rejects NaN.
    float k = std::max(Vec2::Distance({p0.x, p0.y}, {px.x, px.y}),
                       Vec2::Distance({p0.x, p0.y}, {py.x, py.y}));
    if (!(k > 1e-6f) || layout.fontSize <= 0) return;
    // Font size 100 with k = 0.32 gives 32 pixels, so one texel covers 3.125 layout units.
    int pixelSize = std::clamp(int(std::lround(layout.fontSize * k)), 1, 1024);
    // Lines are laid out at fontSize; the glyphs were rasterised at pixelSize.
    float unit = layout.fontSize / float(pixelSize);
    for (const auto& line : layout.lines) {
        Texture2DPtr tex = font->RenderLine(line.text, pixelSize, st.style);
        if (!tex) continue;
        float w = float(tex->width()) * unit, h = float(tex->height()) * unit;
        float x = r.x + line.origin.x, y = r.y + line.origin.y;
        Vec3 wc[4] = {o + ex * x + ey * y, o + ex * (x + w) + ey * y,
                      o + ex * (x + w) + ey * (y + h), o + ex * x + ey * (y + h)};
        Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        ctx.DrawQuad(wc, uv, tex.get(), color);
    }
}

}  // namespace engine
