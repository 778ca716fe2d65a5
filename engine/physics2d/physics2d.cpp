/*
 * Answers ray, circle-cast and overlap queries against the Box2D world. A query fetches the world
 * through World(), which syncs moved transforms first, and gets an empty result if there is none.
 * Box2D then supplies candidate fixtures, Filter drops those that must not be reported, and exact
 * shape tests decide the rest. Since one collider may own several fixtures, results are reduced to
 * one entry per collider and sorted. The single-result versions take the front of that sorted
 * list.
 */
#include "engine/physics2d/physics2d.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/engine.h"
#include "engine/physics2d/physics2d_internal.h"
#include "engine/physics2d/physics2d_world.h"

namespace engine {

std::function<Vec2(Vec2)> Physics2D::screenToWorld = [](Vec2 s) {
    // Orthographic size 5: the 1920-pixel height spans 10 units, centred on the origin.
    constexpr float k = 10.0f / 1920.0f;
    // The screen centre (540, 960) maps to (0, 0), the top (540, 1920) to (0, 5) and the right
    // edge (1080, 960) to (2.8125, 0).
    return Vec2{(s.x - 540.0f) * k, (s.y - 960.0f) * k};
};

namespace {

// Syncing here means no query can forget it. Callers must check for null.
Physics2DWorld* World() {
    Engine* e = Engine::Current();
    Physics2DWorld* w = e ? e->FindService<Physics2DWorld>() : nullptr;
    if (w) w->SyncTransforms();
    return w;
}

// Relies on the fixture's user data holding the Collider2D pointer. A null result is rejected by
// Filter.
Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

struct Filter {
    int mask;
    bool triggers;
    bool operator()(const Collider2D* c) const {
        // The null test has to come first, as the other checks dereference the collider.
        if (!c || !c->isActiveAndEnabled() || IsDoomed(c)) return false;
        if (!LayerMask(mask).Contains(c->gameObject()->layer)) return false;
        return triggers || !c->isTrigger();
    }
};

// Needs a non-null world, since UseGlobal reads its flag. Any value other than Collide and
// UseGlobal leaves triggers out.
Filter MakeFilter(const Physics2DWorld* w, int mask, QueryTriggerInteraction q) {
    bool t = q == QueryTriggerInteraction::Collide ||
             (q == QueryTriggerInteraction::UseGlobal && w->queriesHitTriggers);
    return {mask, t};
}

struct Collect : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
        // Box2D reports a fixture once per child whose box matches, so a shape with several
        // children can arrive repeatedly. Callers loop over the children themselves and need each
        // fixture once.
        if (std::find(found.begin(), found.end(), f) == found.end()) found.push_back(f);
        return true;
    }
};

struct RayCollect : b2RayCastCallback {
    struct Hit {
        b2Fixture* fixture;
        b2Vec2 point, normal;
        float fraction;
    };
    std::vector<Hit> hits;
    // Box2D calls this in no particular order along the ray, so the hits still need sorting.
    // Returning the fraction instead of 1 would clip the ray and lose farther fixtures.
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fr) override {
        hits.push_back({f, p, n, fr});
        return 1.0f;  // keep going: every fixture on the ray
    }
};

// Farthest any fixture lies from a point (plus a margin), to bound unlimited casts.
float Reach(Physics2DWorld* w, Vec2 from) {
    float best = 0;
    for (b2Body* b = w->world().GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
                const b2AABB& box = f->GetAABB(i);
                float dx = std::max(std::abs(box.lowerBound.x - from.x),
                                    std::abs(box.upperBound.x - from.x));
                float dy = std::max(std::abs(box.lowerBound.y - from.y),
                                    std::abs(box.upperBound.y - from.y));
                // Distance to the farthest corner of the box: from (0, 0), a box (3, -1)..(5, 4)
                // gives dx 5, dy 4 and about 6.4. An empty world yields just the margin of 1, so
                // the result is always positive.
                best = std::max(best, std::sqrt(dx * dx + dy * dy));
            }
    return best + 1.0f;
}

// Keeps the nearest hit per collider, then sorts by distance and creation order.
struct HitSet {
    // Keyed by creation order, so iterating the map visits colliders in the order that ties must
    // keep.
    std::map<uint64_t, RaycastHit2D> best;
    void Add(Collider2D* c, const RaycastHit2D& h) {
        auto it = best.find(c->creationOrder());
        // The strict comparison keeps the first of two equally near hits on a collider.
        if (it == best.end() || h.distance < it->second.distance) best[c->creationOrder()] = h;
    }
    std::vector<RaycastHit2D> Sorted(float requested) {
        std::vector<RaycastHit2D> out;
        for (auto& [k, h] : best) {
            h.rigidbody = h.collider->attachedRigidbody();
            h.transform = h.rigidbody ? h.rigidbody->transform() : h.collider->transform();
            // Relative to the distance the caller asked for, not the shortened cast: a hit at 3 of
            // 12 gives 0.25. An infinite or non-positive request has no meaningful fraction and
            // gives 0.
            h.fraction = std::isfinite(requested) && requested > 0 ? h.distance / requested : 0.0f;
            out.push_back(h);
        }
        // The sort must be stable, or colliders at equal distance would lose their creation order.
        std::stable_sort(out.begin(), out.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
            return a.distance < b.distance;
        });
        return out;
    }
};

// Sorting puts repeated pointers next to each other, which std::unique needs. Repeats occur when
// several fixtures of one collider match, as with a polygon split into triangles.
std::vector<Collider2D*> SortedUnique(std::vector<Collider2D*> v) {
    std::sort(v.begin(), v.end(),
              [](Collider2D* a, Collider2D* b) { return a->creationOrder() < b->creationOrder(); });
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

// Colliders whose shape overlaps `shape` placed at xf.
std::vector<Collider2D*> Overlapping(Physics2DWorld* w, const b2Shape& shape, const b2Transform& xf,
                                     const Filter& ok) {
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    Collect q;
    // Box2D's stored boxes are larger than the shapes, so this only yields candidates;
    // b2TestOverlap below decides.
    w->world().QueryAABB(&q, box);
    std::vector<Collider2D*> out;
    for (b2Fixture* f : q.found) {
        Collider2D* c = ColliderOf(f);
        if (!ok(c)) continue;
        for (int32 j = 0; j < f->GetShape()->GetChildCount(); ++j)
            if (b2TestOverlap(&shape, 0, f->GetShape(), j, xf, f->GetBody()->GetTransform())) {
                out.push_back(c);
                // One overlapping child is enough to report the collider.
                break;
            }
    }
    return SortedUnique(std::move(out));
}

bool Direction(Vec2 dir, Vec2& out) {
    float len = dir.Length();
    // Written as a negated comparison so that a NaN length fails too. On failure out is left
    // untouched.
    if (!(len > 1e-9f) || !std::isfinite(len)) return false;
    out = dir / len;
    return true;
}

float Length(float distance) {
    // Negative and NaN distances become 0, while infinity passes through for the caller to cap
    // with Reach.
    return distance >= 0 ? distance : 0.0f;
}

}  // namespace

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                int layerMask, QTI triggers) {
    Physics2DWorld* w = World();
    Vec2 d;
    if (!w || !Direction(direction, d)) return {};
    Filter ok = MakeFilter(w, layerMask, triggers);
    // Capping by Reach keeps the end point finite: with an infinite length, origin + d * len would
    // give infinities or NaN.
    float len = std::min(Length(distance), Reach(w, origin));
    HitSet hits;
    // Box2D does not accept a zero-length ray. A distance of 0 skips the cast but still runs the
    // start-point test below.
    if (len > 0) {
        RayCollect rc;
        b2Vec2 p1 = ToB2(origin), p2 = ToB2(origin + d * len);
        w->world().RayCast(&rc, p1, p2);
        for (auto& h : rc.hits) {
            Collider2D* c = ColliderOf(h.fixture);
            if (!ok(c)) continue;
            RaycastHit2D r;
            r.collider = c;
            r.point = FromB2(h.point);
            r.normal = FromB2(h.normal);
            r.centroid = r.point;
            // Box2D's fraction is relative to the shortened ray: 0.25 of a len of 8 is a distance
            // of 2.
            r.distance = h.fraction * len;
            hits.Add(c, r);
        }
    }
    // Box2D's ray cast does not report a circle or polygon that contains the ray's start, so those
    // are found by a separate point test.
    if (w->queriesStartInColliders) {
        b2AABB box;
        box.lowerBound = ToB2(origin - Vec2{1e-4f, 1e-4f});
        box.upperBound = ToB2(origin + Vec2{1e-4f, 1e-4f});
        Collect q;
        w->world().QueryAABB(&q, box);
        for (b2Fixture* f : q.found) {
            Collider2D* c = ColliderOf(f);
            // The small box only gathers candidates; TestPoint decides on the exact origin.
            // Box2D's edge shapes contain no point, so they are not found this way.
            if (!ok(c) || !f->TestPoint(ToB2(origin))) continue;
            RaycastHit2D r;
            r.collider = c;
            r.point = origin;
            r.centroid = origin;
            r.normal = -d;
            // Distance 0 replaces any farther ray hit already stored for the same collider.
            r.distance = 0;
            hits.Add(c, r);
        }
    }
    return hits.Sorted(distance);
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask,
                                QTI triggers) {
    auto all = RaycastAll(origin, direction, distance, layerMask, triggers);
    // The list is sorted, so the front is the nearest hit, with ties going to the collider created
    // first. A miss returns a default RaycastHit2D.
    return all.empty() ? RaycastHit2D{} : all.front();
}

std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vec2 origin, float radius, Vec2 direction,
                                                   float distance, int layerMask, QTI triggers) {
    Physics2DWorld* w = World();
    if (!w || !std::isfinite(radius)) return {};
    Filter ok = MakeFilter(w, layerMask, triggers);
    Vec2 d;
    // Unlike in RaycastAll, an unusable direction is no failure: len becomes 0 and only the
    // overlap test at the start position runs.
    float len =
        Direction(direction, d) ? std::min(Length(distance), Reach(w, origin) + radius) : 0.0f;
    b2CircleShape circle;
    circle.m_radius = std::max(0.0f, radius);
    b2Transform at(ToB2(origin), b2Rot(0));
    Vec2 end = origin + d * len;
    b2AABB box;
    // Box around the whole sweep: radius 0.5 from (0, 0) to (4, 0) gives (-0.5, -0.5)..(4.5, 0.5).
    box.lowerBound = ToB2(Vec2{std::min(origin.x, end.x), std::min(origin.y, end.y)}) -
                     b2Vec2(circle.m_radius, circle.m_radius);
    box.upperBound = ToB2(Vec2{std::max(origin.x, end.x), std::max(origin.y, end.y)}) +
                     b2Vec2(circle.m_radius, circle.m_radius);
    Collect q;
    w->world().QueryAABB(&q, box);
    HitSet hits;
    for (b2Fixture* f : q.found) {
        Collider2D* c = ColliderOf(f);
        if (!ok(c)) continue;
        const b2Transform& xf = f->GetBody()->GetTransform();
        for (int32 j = 0; j < f->GetShape()->GetChildCount(); ++j) {
            RaycastHit2D r;
            r.collider = c;
            if (b2TestOverlap(&circle, 0, f->GetShape(), j, at, xf)) {
                // Skips only this child; other children of the fixture can still be hit by the
                // sweep.
                if (!w->queriesStartInColliders) continue;
                // Already touching: distance 0, the point is the shape's point nearest the centre.
                b2CircleShape dot;
                dot.m_radius = 0;
                b2DistanceInput in;
                in.proxyA.Set(f->GetShape(), j);
                in.proxyB.Set(&dot, 0);
                in.transformA = xf;
                in.transformB = at;
                in.useRadii = false;
                b2SimplexCache cache;
                // b2Distance reads the cache as a starting guess, so the count must be zeroed
                // before a first call.
                cache.count = 0;
                b2DistanceOutput out;
                b2Distance(&out, &cache, &in);
                r.point = FromB2(out.pointA);
                r.normal = -d;
                r.centroid = origin;
                r.distance = 0;
                hits.Add(c, r);
            } else if (len > 0) {
                b2ShapeCastInput in;
                in.proxyA.Set(f->GetShape(), j);
                in.proxyB.Set(&circle, 0);
                in.transformA = xf;
                in.transformB = at;
                // Only the circle moves; the fixture stays where it is, having no translation set.
                in.translationB = ToB2(d * len);
                b2ShapeCastOutput out;
                // False means the circle does not touch this child within the sweep.
                if (!b2ShapeCast(&out, &in)) continue;
                r.point = FromB2(out.point);
                r.normal = FromB2(out.normal);
                r.distance = out.lambda * len;
                // The circle's centre at contact: from (0, 0) along (1, 0) with len 10 and lambda
                // 0.3, the distance is 3 and the centroid (3, 0).
                r.centroid = origin + d * r.distance;
                hits.Add(c, r);
            }
        }
    }
    // Passes the requested distance rather than len, so fractions do not depend on how far the
    // world reaches.
    return hits.Sorted(distance);
}

RaycastHit2D Physics2D::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                   int layerMask, QTI triggers) {
    auto all = CircleCastAll(origin, radius, direction, distance, layerMask, triggers);
    return all.empty() ? RaycastHit2D{} : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, int layerMask, QTI triggers) {
    Physics2DWorld* w = World();
    if (!w) return {};
    Filter ok = MakeFilter(w, layerMask, triggers);
    b2AABB box;
    box.lowerBound = ToB2(point - Vec2{1e-4f, 1e-4f});
    box.upperBound = ToB2(point + Vec2{1e-4f, 1e-4f});
    Collect q;
    w->world().QueryAABB(&q, box);
    std::vector<Collider2D*> out;
    for (b2Fixture* f : q.found)
        if (Collider2D* c = ColliderOf(f); ok(c) && f->TestPoint(ToB2(point))) out.push_back(c);
    return SortedUnique(std::move(out));
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, int layerMask, QTI triggers) {
    auto all = OverlapPointAll(point, layerMask, triggers);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 point, float radius, int layerMask,
                                                     QTI triggers) {
    Physics2DWorld* w = World();
    if (!w || !std::isfinite(radius)) return {};
    b2CircleShape circle;
    // A negative radius counts as 0, which tests a single point.
    circle.m_radius = std::max(0.0f, radius);
    return Overlapping(w, circle, b2Transform(ToB2(point), b2Rot(0)),
                       MakeFilter(w, layerMask, triggers));
}

Collider2D* Physics2D::OverlapCircle(Vec2 point, float radius, int layerMask, QTI triggers) {
    auto all = OverlapCircleAll(point, radius, layerMask, triggers);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 point, Vec2 size, float angle, int layerMask,
                                                  QTI triggers) {
    Physics2DWorld* w = World();
    if (!w || !std::isfinite(size.x) || !std::isfinite(size.y)) return {};
    b2PolygonShape box;
    // SetAsBox takes half extents, so size (2, -4) becomes 1 and 2. The lower bound keeps a zero
    // size from making a degenerate polygon.
    box.SetAsBox(std::max(std::abs(size.x) * 0.5f, b2_linearSlop),
                 std::max(std::abs(size.y) * 0.5f, b2_linearSlop));
    // Drops the skin of the query box; that of the colliders still counts.
    box.m_radius = 0;
    return Overlapping(w, box, b2Transform(ToB2(point), b2Rot(angle * kDeg2Rad)),
                       MakeFilter(w, layerMask, triggers));
}

Collider2D* Physics2D::OverlapBox(Vec2 point, Vec2 size, float angle, int layerMask, QTI triggers) {
    auto all = OverlapBoxAll(point, size, angle, layerMask, triggers);
    return all.empty() ? nullptr : all.front();
}

Collider2D* Physics2D::PickTopmost(Vec2 worldPoint) {
    Collider2D* best = nullptr;
    float bestZ = 0;
    for (Collider2D* c : OverlapPointAll(worldPoint, DefaultRaycastLayers)) {
        float z = c->transform()->position().z;
        // Candidates come in creation order, so the strict comparison leaves ties with the first
        // created: z values 0, -1, -1 pick the second.
        if (!best || z < bestZ) {
            best = c;
            bestZ = z;
        }
    }
    return best;
}

// The setting accessors from here on go straight to the service and do not sync transforms.
Vec2 Physics2D::gravity() {
    return Engine::Get().Service<Physics2DWorld>().gravity();
}
void Physics2D::SetGravity(Vec2 g) {
    Engine::Get().Service<Physics2DWorld>().SetGravity(g);
}
bool Physics2D::queriesHitTriggers() {
    return Engine::Get().Service<Physics2DWorld>().queriesHitTriggers;
}
// Affects only those queries here that are called with UseGlobal.
void Physics2D::SetQueriesHitTriggers(bool on) {
    Engine::Get().Service<Physics2DWorld>().queriesHitTriggers = on;
}
bool Physics2D::queriesStartInColliders() {
    return Engine::Get().Service<Physics2DWorld>().queriesStartInColliders;
}
void Physics2D::SetQueriesStartInColliders(bool on) {
    Engine::Get().Service<Physics2DWorld>().queriesStartInColliders = on;
}
void Physics2D::SyncTransforms() {
    // The sync is a side effect of World(); without a world nothing happens.
    World();
}

}  // namespace engine
