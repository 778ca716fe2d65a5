/*
 * Registers a 3D collider with the physics world while it is enabled, and asks for a rebuild when
 * a setter changes a registered one. Its bounds are read from the shape and pose held for the
 * world.
 */
#include "engine/physics3d/collider.h"

#include <atomic>

#include "engine/core/engine.h"
#include "engine/physics3d/physics3d_internal.h"
#include "engine/physics3d/physics3d_world.h"
#include "engine/physics3d/rigidbody.h"

namespace engine {
namespace {
// Atomic, so colliders built on different threads still get different numbers; the first is 1.
std::atomic<uint64_t> g_serial{0};
Physics3DWorld* WorldIfAny() {
    Engine* e = Engine::Current();
    return e ? e->FindService<Physics3DWorld>() : nullptr;
}
}  // namespace

Collider::Collider() : serial_(++g_serial) {}
Collider::~Collider() = default;

void Collider::OnEnable() {
    Engine::Get().Service<Physics3DWorld>().AddCollider(this);
}

void Collider::OnDisable() {
    if (Physics3DWorld* w = WorldIfAny()) w->RemoveCollider(this);
}

void Collider::ShapeChanged() {
    if (!registered_) return;
    if (Physics3DWorld* w = WorldIfAny()) w->RebuildCollider(this);
}

void Collider::SetIsTrigger(bool on) {
    if (on == isTrigger_) return;
    isTrigger_ = on;
    ShapeChanged();
}

void Collider::SetCenter(Vec3 c) {
    center_ = c;
    ShapeChanged();
}

bool Collider::ContainsPoint(Vec3 world) const {
    Transform* t = transform();
    // Only position and rotation are undone, so the point is still in world-sized units and the
    // scale is passed along separately.
    Vec3 local = t->rotation().Inverse() * (world - t->TransformPoint(center_));
    return ContainsLocal(local, AbsScale(t));
}

Bounds Collider::bounds() const {
    Physics3DWorld* w = WorldIfAny();
    if (w) w->SyncTransforms();
    btTransform xf;
    if (object_) {
        xf = object_->getWorldTransform();
    } else if (host_ && host_->body_ && shape_) {
        // A collider merged into its body's shape has no object of its own; its pose is the body's
        // times its relative one.
        xf = host_->body_->getWorldTransform() * Pose3(relPos_, relRot_);
    } else {
        // Without a shape in the world, the result is a zero-sized box at the transform.
        return Bounds(transform()->position(), {});
    }
    btVector3 lo, hi;
    shape_->getAabb(xf, lo, hi);
    Bounds b;
    b.SetMinMax(FromBt(lo), FromBt(hi));
    return b;
}

}  // namespace engine
