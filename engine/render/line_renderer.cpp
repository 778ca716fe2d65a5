/*
 * Paints a list of points as a ribbon of quads on the surface. Draw takes the points in world
 * space, measures the length along them and uses each point's share of it to pick width and
 * colour. It projects all points before it rasterises segments, corners and caps. SetPosition
 * writes only to points that exist, so SetPositionCount or SetPositions has to make room first.
 */
#include "engine/render/line_renderer.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace engine {

void LineRenderer::SetPositionCount(int n) {
    points_.resize(size_t(std::max(0, n)));
}

Vec3 LineRenderer::GetPosition(int i) const {
    if (i < 0 || i >= positionCount()) {
        Log::Errorf("LineRenderer.GetPosition: index ", i, " out of bounds (", positionCount(),
                    " points)");
        return {};
    }
    return points_[size_t(i)];
}

void LineRenderer::SetPosition(int i, Vec3 p) {
    if (i < 0 || i >= positionCount()) {
        Log::Errorf("LineRenderer.SetPosition: index ", i, " out of bounds (", positionCount(),
                    " points)");
        return;
    }
    points_[size_t(i)] = p;
}

// Rebuilds the gradient from its two end colours, so keys set between them are lost.
void LineRenderer::SetStartColor(Color c) {
    gradient_ = Gradient::Between(c, endColor());
}
void LineRenderer::SetEndColor(Color c) {
    gradient_ = Gradient::Between(startColor(), c);
}

std::vector<Vec3> LineRenderer::WorldPoints() const {
    if (worldSpace_) return points_;
    std::vector<Vec3> out;
    out.reserve(points_.size());
    for (Vec3 p : points_)
        out.push_back(transform()->TransformPoint(p));
    return out;
}

Bounds LineRenderer::bounds() const {
    auto pts = WorldPoints();
    if (pts.empty()) return {transform()->position(), {}};
    Bounds b(pts[0], {});
    for (Vec3 p : pts)
        b.Encapsulate(p);
    // Half the wider end is added on every axis, since the line may run in any direction: widths 1
    // and 3 with multiplier 1 add 1.5 to each extent.
    float w = std::max(startWidth_, endWidth_) * widthMultiplier_ * 0.5f;
    b.extents += Vec3{w, w, w};
    return b;
}

void LineRenderer::Draw(RenderContext& ctx) {
    std::vector<Vec3> pts = WorldPoints();
    // The repeated first point adds the closing segment to the measured length, so t reaches 1
    // back at the start.
    if (loop_ && pts.size() > 2) pts.push_back(pts.front());
    if (pts.size() < 2) return;
    Camera* cam = ctx.camera();
    Vec3 right = cam ? cam->transform()->right() : Vec3::Right();
    // Surface positions, widths in surface pixels and colours along the length.
    size_t n = pts.size();
    std::vector<Vec2> s(n);
    std::vector<float> w(n), along(n, 0);
    float total = 0;
    for (size_t i = 1; i < n; ++i) {
        total += Vec3::Distance(pts[i], pts[i - 1]);
        along[i] = total;
    }
    Color tint = materialColor();
    std::vector<Color> col(n);
    for (size_t i = 0; i < n; ++i) {
        // When all points coincide, the start width and colour are used throughout.
        float t = total > 0 ? along[i] / total : 0;
        float width = (startWidth_ + (endWidth_ - startWidth_) * t) * widthMultiplier_;
        Vec3 p = ctx.Project(pts[i]);
        // With a perspective camera, one point at or before the near plane leaves out the whole
        // line; nothing has been drawn yet.
        if (cam && !cam->orthographic() && p.z <= cam->nearClipPlane()) return;
        // The point is projected again, shifted by the width along the camera's right; the
        // distance between the two is the width in pixels at that depth.
        Vec3 q = ctx.Project(pts[i] + right * width);
        s[i] = {p.x, p.y};
        w[i] = Vec2::Distance(s[i], {q.x, q.y});
        col[i] = gradient_.Evaluate(t) * tint;
    }
    Surface& surf = ctx.surface();
    auto disc = [&](Vec2 c, float r, Color color, int segments) {
        // A setting of 1 gives the minimum of 8 slices, and 3 gives 12.
        segments = std::max(8, segments * 4);
        for (int k = 0; k < segments; ++k) {
            float a0 = 2 * kPi * k / segments, a1 = 2 * kPi * (k + 1) / segments;
            RasterVertex v0{c, {}, color}, v1{c + Vec2{std::cos(a0), std::sin(a0)} * r, {}, color},
                v2{c + Vec2{std::cos(a1), std::sin(a1)} * r, {}, color};
            Raster::Triangle(surf, v0, v1, v2);
        }
    };
    for (size_t i = 0; i + 1 < n; ++i) {
        Vec2 d = (s[i + 1] - s[i]).Normalized();
        // Coincident points give no direction to build the side offset from.
        if (d.SqrLength() == 0) continue;
        Vec2 nrm{-d.y, d.x};
        // Overlap joints by half a width so corners are closed.
        Vec2 a = s[i] - (i > 0 ? d * (w[i] * 0.5f) : Vec2{}), b = s[i + 1];
        Vec2 na = nrm * (w[i] * 0.5f), nb = nrm * (w[i + 1] * 0.5f);
        RasterVertex v[4] = {{a + na, {}, col[i]},
                             {b + nb, {}, col[i + 1]},
                             {b - nb, {}, col[i + 1]},
                             {a - na, {}, col[i]}};
        Raster::Quad(surf, v);
        if (cornerVertices_ > 0 && i + 2 < n) disc(b, w[i + 1] * 0.5f, col[i + 1], cornerVertices_);
    }
    if (capVertices_ > 0 && !loop_) {
        disc(s.front(), w.front() * 0.5f, col.front(), capVertices_);
        disc(s.back(), w.back() * 0.5f, col.back(), capVertices_);
    }
}

}  // namespace engine
