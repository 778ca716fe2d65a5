/*
 * Draws a sprite as one quad or as nine, optionally tested against the mask stencil. MayShow is a
 * cheap check of texture, alpha and view, while Draw sets the stencil test and hands the local
 * rectangle to DrawSpriteRect. That function is shared with SpriteMask, so it leaves the stencil
 * state to its caller.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/transform.h"
#include "engine/render/sprite_mask.h"

namespace engine {

Rect SpriteRenderer::localRect() const {
    if (!sprite_) return {};
    if (drawMode_ == SpriteDrawMode::Simple) return sprite_->localBounds();
    Vec2 p = sprite_->pivot();
    return {-p.x * size_.x, -p.y * size_.y, size_.x, size_.y};
}

Bounds SpriteRenderer::bounds() const {
    return LocalRectBounds(transform(), localRect());
}

bool SpriteRenderer::MayShow(const RenderContext& ctx) const {
    if (!sprite_ || !sprite_->texture()) return false;
    // The rasteriser draws nothing of a quad whose every corner packs to alpha 0.
    if ((PackColor(color_ * materialColor()) >> 24) == 0) return false;
    Rect r = localRect();
    // Mirroring about the pivot swaps the edges: x -1 with width 3 covers -1 to 2, and flipped it
    // covers -2 to 1, so x becomes -2.
    if (flipX_) r.x = -(r.x + r.width);
    if (flipY_) r.y = -(r.y + r.height);
    Vec3 w[4];
    LocalRectToWorld(transform(), r, w);
    return !ctx.OutsideView(w);
}

void SpriteRenderer::Draw(RenderContext& ctx) {
    if (!sprite_ || !sprite_->texture()) return;
    Surface& s = ctx.surface();
    if (maskInteraction_ != SpriteMaskInteraction::None) {
        bool any = SpriteMask::PrepareFor(ctx, *this);
        // With no mask in range nothing is inside one, so inside-only sprites are skipped, while
        // outside-only sprites are drawn whole without a test.
        if (!any && maskInteraction_ == SpriteMaskInteraction::VisibleInsideMask) return;
        if (any) {
            s.stencilOp = maskInteraction_ == SpriteMaskInteraction::VisibleInsideMask
                              ? Surface::StencilOp::TestInside
                              : Surface::StencilOp::TestOutside;
            s.stencilRef = 1;
        }
    }
    // Without a border a single quad stretched over localRect() is enough, whatever the draw mode.
    DrawSpriteRect(ctx, transform(), *sprite_, localRect(),
                   drawMode_ != SpriteDrawMode::Simple && sprite_->border().any(), flipX_, flipY_,
                   color_ * materialColor());
    // The surface is shared, so a test left on would also apply to whatever is drawn next.
    s.stencilOp = Surface::StencilOp::None;
}

void DrawSpriteRect(RenderContext& ctx, const Transform* t, const Sprite& sp, Rect r, bool sliced,
                    bool flipX, bool flipY, Color color, float borderScale) {
    const Texture2D* tex = sp.texture().get();
    Rect uv = sp.uv();
    // Three transformed points give the origin and both axes, so each corner costs only additions
    // and multiplications instead of a full transform.
    Vec3 o = t->TransformPoint({0, 0, 0});
    Vec3 ex = t->TransformPoint({1, 0, 0}) - o;
    Vec3 ey = t->TransformPoint({0, 1, 0}) - o;
    auto world = [&](float x, float y) {
        if (flipX) x = -x;
        if (flipY) y = -y;
        return o + ex * x + ey * y;
    };
    auto quad = [&](float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                    float v1) {
        // Tested before flipping, since world() mirrors positions later; empty slices, such as
        // those of a missing border, are dropped here.
        if (x1 - x0 <= 0 || y1 - y0 <= 0) return;
        Vec3 w[4] = {world(x0, y0), world(x1, y0), world(x1, y1), world(x0, y1)};
        Vec2 q[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        ctx.DrawQuad(w, q, tex, color);
    };
    if (!sliced) {
        quad(r.x, r.y, r.x + r.width, r.y + r.height, uv.x, uv.y, uv.x + uv.width,
             uv.y + uv.height);
        return;
    }
    SpriteBorder b = sp.border();
    float k = borderScale > 0 ? borderScale : 1.0f / sp.pixelsPerUnit();
    float tw = float(tex->width()), th = float(tex->height());
    // Borders in local units, shrunk evenly when the rectangle is smaller than both borders.
    float bl = b.left * k, br = b.right * k, bb = b.bottom * k, bt = b.top * k;
    // Borders of 0.3 and 0.3 in a width of 0.4 give kx = 0.667, so each takes 0.2 and the middle
    // column shrinks to nothing.
    float kx = (bl + br) > r.width && (bl + br) > 0 ? r.width / (bl + br) : 1.0f;
    float ky = (bb + bt) > r.height && (bb + bt) > 0 ? r.height / (bb + bt) : 1.0f;
    float xs[4] = {r.x, r.x + bl * kx, r.x + r.width - br * kx, r.x + r.width};
    float ys[4] = {r.y, r.y + bb * ky, r.y + r.height - bt * ky, r.y + r.height};
    // The UV cuts use the unshrunk border, so a squeezed border still shows all of its texels.
    float us[4] = {uv.x, uv.x + b.left / tw, uv.x + uv.width - b.right / tw, uv.x + uv.width};
    float vs[4] = {uv.y, uv.y + b.bottom / th, uv.y + uv.height - b.top / th, uv.y + uv.height};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            quad(xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1]);
}

}  // namespace engine
