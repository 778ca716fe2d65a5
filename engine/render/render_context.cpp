/*
 * Projects world-space points to surface pixels and hands the resulting vertices to the
 * rasteriser. The constructor copies the camera's position, axes and lens once, and each draw call
 * goes through Project before reaching Raster. Clipping lives in the surface itself, so a context
 * changes shared state that outlasts it.
 */
#include "engine/render/render_context.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"

namespace engine {

RenderContext::RenderContext(Surface& s, Camera* cam, float pixelScale, PixelRect viewport)
    : surface_(s), camera_(cam), scale_(pixelScale), viewport_(viewport) {
    // Replaces the surface's clip outright, so of two contexts built on one surface the later
    // one's viewport holds. Nothing here puts the old clip back.
    surface_.clip = viewport_;
    if (cam) {
        Transform* t = cam->transform();
        Quat q = t->rotation();
        camPos_ = t->position();
        right_ = q * Vec3::Right();
        up_ = q * Vec3::Up();
        fwd_ = q * Vec3::Forward();
        ortho_ = cam->orthographic();
        halfH_ = cam->orthographicSize();
        tanHalf_ = std::tan(cam->fieldOfView() * 0.5f * kDeg2Rad);
        aspect_ = cam->aspect();
        pixelRect_ = cam->pixelRect();
    }
}

// Without a camera this only scales, with a constant depth of 1. Perspective example: z 10 and
// tanHalf_ 0.5 give a half height of 5, so y 2.5 lands at vy 0.75, or 450 in a pixel rect 600 high
// starting at 0, before scaling.
Vec3 RenderContext::Project(Vec3 p) const {
    if (!camera_) return {p.x * scale_, p.y * scale_, 1};
    Vec3 v = p - camPos_;
    float x = Vec3::Dot(v, right_), y = Vec3::Dot(v, up_), z = Vec3::Dot(v, fwd_);
    // The floor on z avoids dividing by zero at or behind the camera. The returned z stays
    // unclamped so callers can reject such points.
    float hh = ortho_ ? halfH_ : std::max(1e-4f, z) * tanHalf_;
    float vx = x / (hh * aspect_) * 0.5f + 0.5f, vy = y / hh * 0.5f + 0.5f;
    return {(pixelRect_.x + vx * pixelRect_.width) * scale_,
            (pixelRect_.y + vy * pixelRect_.height) * scale_, z};
}

// Edges are rounded separately, not the size: x 10, width 5 at scale 0.5 gives 5 to 8.
PixelRect RenderContext::TargetRectToSurface(const Rect& r) const {
    return {int(std::floor(r.x * scale_ + 0.5f)), int(std::floor(r.y * scale_ + 0.5f)),
            int(std::floor((r.x + r.width) * scale_ + 0.5f)),
            int(std::floor((r.y + r.height) * scale_ + 0.5f))};
}

bool RenderContext::OutsideView(std::span<const Vec3> world) const {
    if (world.empty()) return false;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vec3& w : world) {
        Vec3 p = Project(w);
        if (camera_ && !ortho_ && p.z <= camera_->nearClipPlane()) return false;
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    // A pixel to spare on every side: the rasteriser's rounding of the edges stays inside it.
    const PixelRect& v = viewport_;
    // Tests the bounding box against the viewport, not against pushed clips, so false does not
    // prove that anything shows.
    return x1 < float(v.x0 - 1) || x0 > float(v.x1 + 1) || y1 < float(v.y0 - 1) ||
           y0 > float(v.y1 + 1);
}

void RenderContext::DrawQuad(const Vec3 w[4], const Vec2 uv[4], const Texture2D* tex, Color color) {
    Color c[4] = {color, color, color, color};
    DrawQuad(w, uv, tex, c);
}

void RenderContext::DrawQuad(const Vec3 w[4], const Vec2 uv[4], const Texture2D* tex,
                             const Color colors[4]) {
    RasterVertex v[4];
    for (int i = 0; i < 4; ++i) {
        Vec3 p = Project(w[i]);
        // Nothing is split at the near plane: one corner on or before it drops the whole quad.
        if (camera_ && !ortho_ && p.z <= camera_->nearClipPlane()) return;
        v[i] = {{p.x, p.y}, uv[i], colors[i], p.z};
    }
    Raster::Quad(surface_, v, tex);
}

void RenderContext::DrawTriangle(const Vec3 w[3], const Color colors[3], float depthBias) {
    RasterVertex v[3];
    for (int i = 0; i < 3; ++i) {
        Vec3 p = Project(w[i]);
        if (camera_ && !ortho_ && p.z <= camera_->nearClipPlane()) return;
        // The bias shifts only the depth value, after the near-plane test, so the position on
        // screen is unchanged.
        v[i] = {{p.x, p.y}, {}, colors[i], p.z + depthBias};
    }
    Raster::Triangle(surface_, v[0], v[1], v[2], nullptr);
}

void RenderContext::DrawTexturedTriangle(const Vec3 w[3], const Vec2 uv[3], const Texture2D* tex,
                                         Color color) {
    RasterVertex v[3];
    for (int i = 0; i < 3; ++i) {
        Vec3 p = Project(w[i]);
        if (camera_ && !ortho_ && p.z <= camera_->nearClipPlane()) return;
        v[i] = {{p.x, p.y}, uv[i], color, p.z};
    }
    Raster::Triangle(surface_, v[0], v[1], v[2], tex);
}

// Saves the current clip before narrowing it, so nested clips can only shrink. An unmatched
// PopClip does nothing.
void RenderContext::PushClip(PixelRect r) {
    clips_.push_back(surface_.clip);
    surface_.clip = surface_.clip.Intersect(r);
}

void RenderContext::PopClip() {
    if (clips_.empty()) return;
    surface_.clip = clips_.back();
    clips_.pop_back();
}

}  // namespace engine
