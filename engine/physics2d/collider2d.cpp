/*
 * Keeps a collider's settings in step with its Box2D fixtures. Enabling hands the collider to the
 * Physics2DWorld and disabling takes it out. Trigger and material changes are written straight to
 * the existing fixtures, while offset and shape changes go through ShapeChanged, which rebuilds
 * them. Queries first sync the transforms, so they see objects moved since the last step.
 */
#include "engine/physics2d/collider2d.h"

#include <atomic>

#include "engine/core/engine.h"
#include "engine/physics2d/physics2d_internal.h"
#include "engine/physics2d/physics2d_world.h"
#include "engine/physics2d/rigidbody2d.h"

namespace engine {
namespace {
// Shared by all engines and atomic, so numbers stay unique across threads; the first collider gets
// 1.
std::atomic<uint64_t> g_serial{0};

// Looks the world up without creating it, so a collider disabled during shutdown doesn't bring one
// back.
Physics2DWorld* WorldIfAny() {
    Engine* e = Engine::Current();
    return e ? e->FindService<Physics2DWorld>() : nullptr;
}
}  // namespace

Collider2D::Collider2D() : serial_(++g_serial) {}

Collider2D::~Collider2D() = default;

void Collider2D::OnEnable() {
    Engine::Get().Service<Physics2DWorld>().AddCollider(this);
}

void Collider2D::OnDisable() {
    if (Physics2DWorld* w = WorldIfAny()) w->RemoveCollider(this);
}

void Collider2D::ShapeChanged() {
    // Outside the world there are no fixtures to rebuild; only the stored setting changes.
    if (!registered_) return;
    if (Physics2DWorld* w = WorldIfAny()) {
        w->RebuildCollider(this);
        w->MarkMoved(this);
    }
}

void Collider2D::SetIsTrigger(bool on) {
    if (on == isTrigger_) return;
    isTrigger_ = on;
    for (b2Fixture* f : fixtures_) {
        f->SetSensor(on);
        // Makes Box2D look again at the pairs this fixture is in.
        f->Refilter();
    }
}

void Collider2D::SetOffset(Vec2 o) {
    offset_ = o;
    ShapeChanged();
}

void Collider2D::SetSharedMaterial(PhysicsMaterial2D m) {
    material_ = m;
    for (b2Fixture* f : fixtures_) {
        f->SetFriction(m.friction);
        f->SetRestitution(m.bounciness);
    }
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return host_;
}

Bounds Collider2D::bounds() const {
    if (Physics2DWorld* w = WorldIfAny()) w->SyncTransforms();
    float z = transform()->position().z;
    // Without fixtures the result is a zero-size box at the object's position.
    if (fixtures_.empty()) return Bounds(transform()->position(), {});
    b2AABB all;
    all.lowerBound.Set(0, 0);
    all.upperBound.Set(0, 0);
    bool first = true;
    for (b2Fixture* f : fixtures_) {
        const b2Shape* s = f->GetShape();
        for (int32 i = 0; i < s->GetChildCount(); ++i) {
            b2AABB box;
            s->ComputeAABB(&box, f->GetBody()->GetTransform(), i);
            if (s->GetType() == b2Shape::e_polygon || s->GetType() == b2Shape::e_edge) {
                // Leave out Box2D's collision skin.
                b2Vec2 skin(b2_polygonRadius, b2_polygonRadius);
                box.lowerBound += skin;
                box.upperBound -= skin;
            }
            // The first box replaces the zero box; combining with it would stretch a collider
            // spanning 5 to 6 into 0 to 6.
            if (first)
                all = box;
            else
                all.Combine(box);
            first = false;
        }
    }
    Bounds b;
    b.SetMinMax({all.lowerBound.x, all.lowerBound.y, z}, {all.upperBound.x, all.upperBound.y, z});
    return b;
}

bool Collider2D::OverlapPoint(Vec2 p) const {
    if (Physics2DWorld* w = WorldIfAny()) w->SyncTransforms();
    // Edge shapes have no inside, so they never contain a point.
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint(ToB2(p))) return true;
    return false;
}

}  // namespace engine
