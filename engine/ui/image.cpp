/*
 * Draws a sprite, or a plain coloured shape when there is none, into the element's rectangle.
 * DrawGraphic may first shrink the rectangle to the sprite's proportions, then draws it sliced,
 * tiled, as one quad, or as the triangles FilledTriangles builds for a partial fill. Those
 * triangles are in local units, and DrawGraphic maps each point to the world and to the texture.
 * Sizes go through SpriteScale, which relates sprite pixels to canvas units.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

float Image::SpriteScale() const {
    SpritePtr s = overrideSprite();
    if (!s) return 1;
    Canvas* c = canvas();
    float ref = c ? c->referencePixelsPerUnit() : 100.0f;
    // With 100 reference pixels, a sprite of 50 pixels per unit and multiplier 2, this is 100 / 50
    // / 2 = 1.
    return ref / s->pixelsPerUnit() / ppuMultiplier_;
}

void Image::SetNativeSize() {
    SpritePtr s = overrideSprite();
    if (!s) return;
    RectTransform* rt = rectTransform();
    Rect r = s->rect();
    // Multiplying back takes the multiplier out again: it changes the tile size but not the native
    // size.
    float scale = SpriteScale() * ppuMultiplier_;
    // The anchors must coincide for the size delta to be the full size.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({r.width * scale, r.height * scale});
}

float Image::preferredWidth() const {
    SpritePtr s = overrideSprite();
    return s ? s->rect().width * SpriteScale() * ppuMultiplier_ : 0;
}
float Image::preferredHeight() const {
    SpritePtr s = overrideSprite();
    return s ? s->rect().height * SpriteScale() * ppuMultiplier_ : 0;
}

namespace {

// Point where a ray from c at angle a (radians) leaves the rectangle.
Vec2 RayToRect(Vec2 c, float a, Rect r) {
    // The 1e-7 cutoff ignores rounding noise: the cosine of 90 degrees in floats is about -4e-8,
    // and for a centre on the left edge that would give t = 0 and collapse the point onto the
    // centre.
    Vec2 d{std::cos(a), std::sin(a)};
    float t = 1e30f;
    if (d.x > 1e-7f) t = std::min(t, (r.x + r.width - c.x) / d.x);
    if (d.x < -1e-7f) t = std::min(t, (r.x - c.x) / d.x);
    if (d.y > 1e-7f) t = std::min(t, (r.y + r.height - c.y) / d.y);
    if (d.y < -1e-7f) t = std::min(t, (r.y - c.y) / d.y);
    if (t > 1e29f || t < 0) t = 0;
    return c + d * t;
}

}  // namespace

std::vector<Vec2> Image::FilledTriangles(Rect r) const {
    std::vector<Vec2> tris;
    float f = fillAmount_;
    if (f <= 0) return tris;
    auto rectTris = [&](Rect q) {
        Vec2 a{q.x, q.y}, b{q.x + q.width, q.y}, c{q.x + q.width, q.y + q.height},
            d{q.x, q.y + q.height};
        tris.insert(tris.end(), {a, b, c, a, c, d});
    };
    if (fillMethod_ == FillMethod::Horizontal) {
        float w = r.width * f;
        rectTris(fillOrigin_ == 1 ? Rect{r.x + r.width - w, r.y, w, r.height}
                                  : Rect{r.x, r.y, w, r.height});
        return tris;
    }
    if (fillMethod_ == FillMethod::Vertical) {
        float h = r.height * f;
        rectTris(fillOrigin_ == 1 ? Rect{r.x, r.y + r.height - h, r.width, h}
                                  : Rect{r.x, r.y, r.width, h});
        return tris;
    }
    // A full radial fill is just the rectangle, so the sweep below handles only fractions above 0
    // and under 1.
    if (f >= 1) {
        rectTris(r);
        return tris;
    }
    // Radial: a sector swept from the origin direction around a centre; clockwise lowers the angle.
    Vec2 center;
    float start = 0, sweep = 0;
    int o = fillOrigin_ & 3;
    float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    if (fillMethod_ == FillMethod::Radial360) {
        const float starts[4] = {-90, 0, 90, 180};  // bottom, right, top, left
        center = r.Center();
        start = starts[o] * kDeg2Rad;
        sweep = 2 * kPi;
    } else if (fillMethod_ == FillMethod::Radial180) {
        const Vec2 centers[4] = {
            {(x0 + x1) / 2, y0}, {x0, (y0 + y1) / 2}, {(x0 + x1) / 2, y1}, {x1, (y0 + y1) / 2}};
        // Clockwise start angles in degrees; the other direction starts at the far end. Origin 0
        // runs from 180 down to 0 clockwise, or from 0 up to 180.
        const float cw[4] = {180, 90, 0, -90};
        center = centers[o];
        sweep = kPi;
        start = cw[o] * kDeg2Rad - (fillClockwise_ ? 0 : sweep);
    } else {
        const Vec2 corners[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
        const float cw[4] = {90, 0, -90, -180};
        center = corners[o];
        sweep = kPi / 2;
        start = cw[o] * kDeg2Rad - (fillClockwise_ ? 0 : sweep);
    }
    float dir = fillClockwise_ ? -1.0f : 1.0f;
    // On a square with origin 0, a clockwise Radial360 fill of 0.25 runs from -90 to -180 degrees,
    // and the corner at -135 splits it into two triangles. Without the split, a straight line
    // between the end points would cut that corner off.
    float a0 = start, a1 = start + dir * sweep * f;
    // Break the sweep at the rectangle's corners so each triangle lies on one edge.
    std::vector<float> angles{a0};
    Vec2 cs[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    float lo = std::min(a0, a1), hi = std::max(a0, a1);
    for (Vec2 c : cs) {
        Vec2 d = c - center;
        // A Radial90 centre is itself one of the corners, and has no direction from itself.
        if (d.SqrLength() < 1e-12f) continue;
        float a = std::atan2(d.y, d.x);
        // atan2 stays within -180 to 180 degrees while sweeps can reach from -450 to 540, so each
        // corner is tried at several full turns.
        for (int k = -2; k <= 2; ++k) {
            float ak = a + float(k) * 2 * kPi;
            if (ak > lo + 1e-6f && ak < hi - 1e-6f) angles.push_back(ak);
        }
    }
    angles.push_back(a1);
    // a0 and a1 stay at the ends; only the corners between them are ordered along the sweep.
    std::sort(angles.begin() + 1, angles.end() - 1,
              [&](float p, float q) { return dir < 0 ? p > q : p < q; });
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        Vec2 p = RayToRect(center, angles[i], r), q = RayToRect(center, angles[i + 1], r);
        tris.insert(tris.end(), {center, p, q});
    }
    return tris;
}

void Image::DrawGraphic(RenderContext& ctx, float alpha) {
    RectTransform* rt = rectTransform();
    Rect r = rt->rect();
    Color c = DrawColor(alpha);
    if (c.a <= 0 || r.width <= 0 || r.height <= 0) return;
    SpritePtr s = overrideSprite();
    const Texture2D* tex = s ? s->texture().get() : nullptr;
    Rect uv = s ? s->uv() : Rect{0, 0, 1, 1};
    if (preserveAspect_ && s && (type_ == ImageType::Simple || type_ == ImageType::Filled)) {
        // A 200x100 sprite in a 100x100 rectangle becomes 50 high, and a pivot of 0.5 leaves 25
        // below it.
        float sa = s->rect().width / std::max(1e-6f, s->rect().height), ra = r.width / r.height;
        if (sa > ra) {
            float h = r.width / sa;
            r.y += (r.height - h) * rt->pivot().y;
            r.height = h;
        } else {
            float w = r.height * sa;
            r.x += (r.width - w) * rt->pivot().x;
            r.width = w;
        }
    }
    if (type_ == ImageType::Sliced && s && s->border().any()) {
        DrawSpriteRect(ctx, transform(), *s, r, true, false, false, c, SpriteScale());
        return;
    }
    if (type_ == ImageType::Tiled && s) {
        // Repeats the sprite at its native size from the bottom-left, cropping the last tiles.
        float tw = s->rect().width * SpriteScale(), th = s->rect().height * SpriteScale();
        // Tiles of half a unit or less, or more than 4096 of them, fall through to one stretched
        // quad.
        if (tw > 0.5f && th > 0.5f && (r.width / tw) * (r.height / th) <= 4096) {
            for (float y = 0; y < r.height; y += th)
                for (float x = 0; x < r.width; x += tw) {
                    // At width 250 with 100-wide tiles, the third is 50 wide and takes half the
                    // sprite's uv width.
                    float w = std::min(tw, r.width - x), h = std::min(th, r.height - y);
                    DrawRect(ctx, {r.x + x, r.y + y, w, h}, tex,
                             {uv.x, uv.y, uv.width * w / tw, uv.height * h / th}, c);
                }
            return;
        }
    }
    if (type_ != ImageType::Filled) {
        DrawRect(ctx, r, tex, uv, c);
        return;
    }
    std::vector<Vec2> tris = FilledTriangles(r);
    // Transforming the origin and two unit axes once lets each point be placed by sums alone.
    Vec3 o = transform()->TransformPoint({0, 0, 0});
    Vec3 ex = transform()->TransformPoint({1, 0, 0}) - o,
         ey = transform()->TransformPoint({0, 1, 0}) - o;
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        Vec3 w[3];
        Vec2 q[3];
        for (int k = 0; k < 3; ++k) {
            Vec2 p = tris[i + size_t(k)];
            w[k] = o + ex * p.x + ey * p.y;
            q[k] = {uv.x + (p.x - r.x) / r.width * uv.width,
                    uv.y + (p.y - r.y) / r.height * uv.height};
        }
        ctx.DrawTexturedTriangle(w, q, tex, c);
    }
}

}  // namespace engine::ui
