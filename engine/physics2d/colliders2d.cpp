/*
 * Turns the settings of the box, circle, capsule, polygon and edge colliders into Box2D shapes.
 * Setters store a value and call ShapeChanged; BuildShapes then passes local points to a
 * ShapeBuilder2D, which maps them into the body's space and collects the shapes. Outlines are
 * cleaned and wound counter-clockwise first, and those that are concave or have too many points
 * are cut into triangles. Input too small for Box2D is widened or dropped.
 */
#include "engine/physics2d/colliders2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics2d/physics2d_internal.h"

namespace engine {
namespace {

// Box2D welds points closer than this and cannot build polygons thinner than it.
constexpr float kWeld = b2_linearSlop;
constexpr float kMinArea = 1e-6f;

// Positive when o, a, b turn left: (0,0), (1,0), (1,1) gives 1.
float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) {
    return b2Cross(a - o, b - o);
}

// Positive for a counter-clockwise outline: a unit square gives 1, or -1 when listed clockwise.
float SignedArea(const std::vector<b2Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i)
        a += b2Cross(p[i], p[(i + 1) % p.size()]);
    return a * 0.5f;
}

// Drops repeated and collinear points of a closed outline.
std::vector<b2Vec2> Clean(std::vector<b2Vec2> p) {
    bool changed = true;
    while (changed && p.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            b2Vec2 prev = p[(i + p.size() - 1) % p.size()], cur = p[i],
                   next = p[(i + 1) % p.size()];
            bool weld = b2DistanceSquared(prev, cur) < kWeld * kWeld;
            float len = (next - prev).Length();
            // Cross divided by len is the distance of cur from the line through its neighbours.
            // The len test avoids dividing by zero when both neighbours coincide.
            bool collinear = len > 0 && std::abs(Cross(prev, cur, next)) / len < kWeld * 0.1f;
            if (weld || collinear) {
                p.erase(p.begin() + long(i));
                changed = true;
                // Start over after a removal, since the neighbours have changed and may now be
                // droppable.
                break;
            }
        }
    }
    return p;
}

// Expects counter-clockwise points; a straight corner counts as not convex.
bool Convex(const std::vector<b2Vec2>& p) {
    for (size_t i = 0; i < p.size(); ++i)
        if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) <= 0) return false;
    return true;
}

// Expects a counter-clockwise triangle; points on its border count as inside.
bool InTriangle(b2Vec2 p, b2Vec2 a, b2Vec2 b, b2Vec2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping of a counter-clockwise simple outline.
std::vector<std::vector<b2Vec2>> Triangulate(std::vector<b2Vec2> p) {
    std::vector<std::vector<b2Vec2>> out;
    size_t guard = p.size() * p.size() + 8;
    while (p.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (size_t i = 0; i < p.size(); ++i) {
            size_t ip = (i + p.size() - 1) % p.size(), in = (i + 1) % p.size();
            b2Vec2 a = p[ip], b = p[i], c = p[in];
            // A reflex or flat corner can't be an ear.
            if (Cross(a, b, c) <= 0) continue;
            bool empty = true;
            // Another outline point inside the triangle means that cutting here would cross the
            // outline.
            for (size_t k = 0; k < p.size() && empty; ++k)
                if (k != ip && k != i && k != in && InTriangle(p[k], a, b, c)) empty = false;
            if (!empty) continue;
            out.push_back({a, b, c});
            // Each cut removes one point, so an L of 6 points ends as 4 triangles.
            p.erase(p.begin() + long(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // self-intersecting outline: keep what was clipped
    }
    if (p.size() == 3) out.push_back(p);
    return out;
}

}  // namespace

// ---- shape builder ----

void ShapeBuilder2D::AddCircle(Vec2 localCenter, float radius) {
    auto s = std::make_unique<b2CircleShape>();
    s->m_p = ToB2(ToBody(localCenter));
    // The radius is scaled here, so callers pass it unscaled, unlike in the other Add methods.
    s->m_radius = std::max(0.0f, ScaleRadius(radius));
    shapes_.push_back(std::move(s));
}

void ShapeBuilder2D::AddBox(Vec2 localCenter, Vec2 half, float radius) {
    auto s = std::make_unique<b2PolygonShape>();
    // A mirrored object gives negative half sizes, and a flat one would make a polygon Box2D can't
    // build.
    float hx = std::max(std::abs(half.x), kWeld), hy = std::max(std::abs(half.y), kWeld);
    s->SetAsBox(hx, hy, ToB2(ToBody(localCenter)), relAngle_);
    s->m_radius = b2_polygonRadius + std::max(0.0f, radius);
    shapes_.push_back(std::move(s));
}

// Takes points already in body space. Unusable input adds no shape and gives no warning.
void ShapeBuilder2D::AddConvex(const std::vector<b2Vec2>& pts, float radius) {
    if (pts.size() < 3 || pts.size() > size_t(b2_maxPolygonVertices)) return;
    if (std::abs(SignedArea(pts)) < kMinArea) return;
    auto s = std::make_unique<b2PolygonShape>();
    s->Set(pts.data(), int32(pts.size()));
    s->m_radius = b2_polygonRadius + std::max(0.0f, radius);
    shapes_.push_back(std::move(s));
}

void ShapeBuilder2D::AddPolygon(const std::vector<Vec2>& local, float radius) {
    std::vector<b2Vec2> pts;
    for (Vec2 v : local)
        pts.push_back(ToB2(ToBody(v)));
    pts = Clean(std::move(pts));
    if (pts.size() < 3 || std::abs(SignedArea(pts)) < kMinArea) return;
    // Convex and Triangulate both rely on counter-clockwise order.
    if (SignedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
    // Box2D limits the vertices of one polygon: with a limit of 8, a convex outline of 10 points
    // becomes 8 triangles.
    if (Convex(pts) && pts.size() <= size_t(b2_maxPolygonVertices)) {
        AddConvex(pts, radius);
        return;
    }
    for (auto& tri : Triangulate(pts))
        AddConvex(tri, radius);
}

// The chain stays open: n points give at most n - 1 edges, and closing it takes the first point
// again at the end.
void ShapeBuilder2D::AddEdges(const std::vector<Vec2>& local, float radius) {
    for (size_t i = 0; i + 1 < local.size(); ++i) {
        b2Vec2 a = ToB2(ToBody(local[i])), b = ToB2(ToBody(local[i + 1]));
        if (b2DistanceSquared(a, b) < kWeld * kWeld) continue;
        auto s = std::make_unique<b2EdgeShape>();
        s->SetTwoSided(a, b);
        s->m_radius = b2_polygonRadius + std::max(0.0f, radius);
        shapes_.push_back(std::move(s));
    }
}

// ---- shapes ----

void BoxCollider2D::SetSize(Vec2 s) {
    size_ = s;
    ShapeChanged();
}
void BoxCollider2D::SetEdgeRadius(float r) {
    edgeRadius_ = std::max(0.0f, r);
    ShapeChanged();
}
void BoxCollider2D::BuildShapes(ShapeBuilder2D& b) const {
    Vec2 s = b.scale();
    // Half sizes and edge radius are scaled here because AddBox uses them as given; only the
    // centre goes through ToBody.
    b.AddBox(offset(), {size_.x * 0.5f * s.x, size_.y * 0.5f * s.y}, b.ScaleRadius(edgeRadius_));
}

void CircleCollider2D::SetRadius(float r) {
    radius_ = std::max(0.0f, r);
    ShapeChanged();
}
void CircleCollider2D::BuildShapes(ShapeBuilder2D& b) const {
    b.AddCircle(offset(), radius_);
}

void CapsuleCollider2D::SetSize(Vec2 s) {
    size_ = {std::abs(s.x), std::abs(s.y)};
    ShapeChanged();
}
void CapsuleCollider2D::SetDirection(CapsuleDirection2D d) {
    direction_ = d;
    ShapeChanged();
}
void CapsuleCollider2D::BuildShapes(ShapeBuilder2D& b) const {
    // Two end circles joined by a box; a capsule shorter than it is wide is a circle.
    Vec2 s = b.scale();
    // Scaled before the radius is chosen, so the ends stay round under uneven scale.
    float w = size_.x * std::abs(s.x), h = size_.y * std::abs(s.y);
    bool vertical = direction_ == CapsuleDirection2D::Vertical;
    float across = vertical ? w : h, along = vertical ? h : w;
    float r = across * 0.5f;
    // Distance from the centre to each end circle. A vertical 1 by 3 capsule has r = 0.5 and half
    // = 1, so the circles at y = 1 and -1 reach the full height of 3.
    float half = std::max(0.0f, along * 0.5f - r);
    // Scale 1 because the sizes are already scaled, and the centre is already in body space; the
    // angle still turns the axis.
    ShapeBuilder2D unit(b.ToBody(offset()), b.angle(), {1, 1});
    Vec2 axis = vertical ? Vec2{0, half} : Vec2{half, 0};
    if (half <= kWeld) {
        // A vertical capsule 3 wide and 1 high has half = 0 and becomes a circle of radius 1.5.
        unit.AddCircle({0, 0}, std::max(r, along * 0.5f));
    } else {
        unit.AddBox({0, 0}, vertical ? Vec2{r, half} : Vec2{half, r}, 0);
        unit.shapes().back()->m_radius = 0;  // the circles round it; no skin beyond the radius
        unit.AddCircle(axis, r);
        unit.AddCircle(-axis, r);
    }
    for (auto& shape : unit.shapes())
        b.shapes().push_back(std::move(shape));
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> pts) {
    // Only warns: the points are still stored, and AddPolygon then adds no shape.
    if (pts.size() < 3)
        Log::Warningf("a polygon collider needs 3 points or more; it has ", pts.size());
    points_ = std::move(pts);
    ShapeChanged();
}
void PolygonCollider2D::BuildShapes(ShapeBuilder2D& b) const {
    std::vector<Vec2> pts;
    for (Vec2 p : points_)
        pts.push_back(p + offset());
    b.AddPolygon(pts, 0);
}

void EdgeCollider2D::SetPoints(std::vector<Vec2> pts) {
    if (pts.size() < 2)
        Log::Warningf("an edge collider needs 2 points or more; it has ", pts.size());
    points_ = std::move(pts);
    ShapeChanged();
}
void EdgeCollider2D::SetEdgeRadius(float r) {
    edgeRadius_ = std::max(0.0f, r);
    ShapeChanged();
}
void EdgeCollider2D::BuildShapes(ShapeBuilder2D& b) const {
    std::vector<Vec2> pts;
    for (Vec2 p : points_)
        pts.push_back(p + offset());
    // AddEdges uses the radius as given, so it is scaled here.
    b.AddEdges(pts, b.ScaleRadius(edgeRadius_));
}

}  // namespace engine
