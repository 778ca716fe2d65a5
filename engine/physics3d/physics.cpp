/*
 * Answers ray queries against the 3D physics world and passes on its global settings. RaycastAll
 * does the work: it gathers every Bullet hit, filters the colliders, keeps the nearest hit for
 * each and sorts by distance. Both Raycast forms are built on it. Queries reach the world through
 * World(), which first pushes moved transforms into it.
 */
#include "engine/physics3d/physics.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/engine.h"
#include "engine/physics3d/physics3d_internal.h"
#include "engine/physics3d/physics3d_world.h"

namespace engine {
namespace {

// Returns null when there is no engine or no physics world yet; RaycastAll then finds nothing.
Physics3DWorld* World() {
    Engine* e = Engine::Current();
    Physics3DWorld* w = e ? e->FindService<Physics3DWorld>() : nullptr;
    if (w) w->SyncTransforms();
    return w;
}

// Collects all hits instead of the closest, since filtering by layer, trigger and state happens
// only after the ray test.
struct RayCollect : btCollisionWorld::RayResultCallback {
    struct Hit {
        const btCollisionObject* object;
        int child;
        float fraction;
        btVector3 normal;
    };
    std::vector<Hit> hits;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                             bool normalInWorldSpace) override {
        // For a compound shape Bullet puts the child's index in m_triangleIndex; -1 means the hit
        // names no part. ColliderAt needs it to tell apart colliders that share one body.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() *
                                               r.m_hitNormalLocal;
        hits.push_back({r.m_collisionObject, child, float(r.m_hitFraction), n});
        return m_closestHitFraction;  // stays 1: every hit is reported
    }
};

}  // namespace

std::vector<RaycastHit> Physics::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                            int layerMask, QTI triggers) {
    Physics3DWorld* w = World();
    float dl = direction.Length();
    // Written as a negated comparison so that a NaN length is refused as well as a zero one.
    if (!w || !(dl > 1e-9f) || !std::isfinite(dl)) return {};
    Vec3 d = direction / dl;
    // Bound an unlimited ray by the world's extent.
    btVector3 lo, hi;
    w->world().getBroadphase()->getBroadphaseAabb(lo, hi);
    float reach = 1.0f;
    // The bits of i choose the low or high side on each axis, so i = 5 is high x, low y, high z.
    // If the farthest corner is 30 away, reach is 31: an infinite ray is cut to 31, while one of
    // 10 stays 10.
    for (int i = 0; i < 8; ++i) {
        Vec3 corner{(i & 1) ? hi.x() : lo.x(), (i & 2) ? hi.y() : lo.y(),
                    (i & 4) ? hi.z() : lo.z()};
        reach = std::max(reach, (corner - origin).Length() + 1.0f);
    }
    float len = std::min(maxDistance >= 0 ? maxDistance : 0.0f, reach);
    // A negative or NaN maxDistance has become 0 by now and finds nothing.
    if (!(len > 0)) return {};
    RayCollect rc;
    w->world().rayTest(ToBt(origin), ToBt(origin + d * len), rc);
    bool hitTriggers =
        triggers == QTI::Collide || (triggers == QTI::UseGlobal && w->queriesHitTriggers);
    std::map<uint64_t, RaycastHit> best;
    for (auto& h : rc.hits) {
        Collider* c = Physics3DWorld::ColliderAt(h.object, h.child);
        if (!c || !c->isActiveAndEnabled() || IsDoomed3(c)) continue;
        if (!LayerMask(layerMask).Contains(c->gameObject()->layer)) continue;
        if (c->isTrigger() && !hitTriggers) continue;
        if (c->ContainsPoint(origin)) continue;  // rays leave the collider they start in
        RaycastHit r;
        r.collider = c;
        r.rigidbody = c->attachedRigidbody();
        r.transform = r.rigidbody ? r.rigidbody->transform() : c->transform();
        // The fraction is relative to the shortened ray, so it is multiplied by len, not by
        // maxDistance.
        r.distance = h.fraction * len;
        r.point = origin + d * r.distance;
        r.normal = FromBt(h.normal.normalized());
        // One collider may be hit more than once; only its nearest hit stays.
        auto it = best.find(c->creationOrder());
        if (it == best.end() || r.distance < it->second.distance) best[c->creationOrder()] = r;
    }
    std::vector<RaycastHit> out;
    for (auto& [k, r] : best)
        out.push_back(r);
    // The map hands the hits over in creation order, and the stable sort keeps that order for
    // equal distances, so ties come out the same way each time.
    std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
    });
    return out;
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QTI triggers) {
    // The nearest hit cannot be asked of Bullet directly, as it might belong to a collider the
    // filters reject.
    auto all = RaycastAll(origin, direction, maxDistance, layerMask, triggers);
    if (all.empty()) {
        hit = {};
        return false;
    }
    hit = all.front();
    return true;
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, QTI triggers) {
    return !RaycastAll(origin, direction, maxDistance, layerMask, triggers).empty();
}

Vec3 Physics::gravity() {
    return Engine::Get().Service<Physics3DWorld>().gravity();
}
void Physics::SetGravity(Vec3 g) {
    Engine::Get().Service<Physics3DWorld>().SetGravity(g);
}
bool Physics::queriesHitTriggers() {
    return Engine::Get().Service<Physics3DWorld>().queriesHitTriggers;
}
void Physics::SetQueriesHitTriggers(bool on) {
    Engine::Get().Service<Physics3DWorld>().queriesHitTriggers = on;
}
void Physics::SyncTransforms() {
    // Called only for the sync it does on the way.
    World();
}

}  // namespace engine
