/*
 * Keeps a body's settings in plain fields and passes them to a Bullet body through Physics3DWorld,
 * with which the component registers while enabled. Property setters store the value first and
 * then call ApplyBodyState, so a setting made without a body is not lost. Motion is read from the
 * Bullet body when there is one and from the stored fields otherwise. Forces and torques need a
 * live, non-kinematic body and are dropped without one, while MovePosition and MoveRotation leave
 * a target in fields the world can read.
 */
#include "engine/physics3d/rigidbody.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics3d/physics3d_internal.h"
#include "engine/physics3d/physics3d_world.h"

namespace engine {
namespace {
// Null when no engine is current or it has no physics world; callers then just keep the stored
// value.
Physics3DWorld* WorldIfAny() {
    Engine* e = Engine::Current();
    return e ? e->FindService<Physics3DWorld>() : nullptr;
}
// One NaN or infinite component is enough to refuse the whole vector, before it can spread through
// Bullet's solver.
bool Finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() {
    Engine::Get().Service<Physics3DWorld>().AddBody(this);
}

void Rigidbody::OnDisable() {
    Physics3DWorld* w = WorldIfAny();
    if (!w || !body_) return;
    // A body that comes back starts at rest (pooled objects are reused this way).
    velocity_ = angularVelocity_ = {};
    // A move requested before the disable must not be carried out when the object is enabled
    // again.
    hasMovePosition_ = hasMoveRotation_ = false;
    w->RemoveBody(this);
}

void Rigidbody::SetMass(float m) {
    // The isfinite test is needed as well as the range test, since NaN <= 0 is false. A refused
    // mass leaves the old one in force.
    if (!std::isfinite(m) || m <= 0) return Log::Errorf("mass ", m, " refused; it must be above 0");
    mass_ = m;
    if (Physics3DWorld* w = WorldIfAny()) w->ApplyBodyState(this);
}

void Rigidbody::SetUseGravity(bool on) {
    useGravity_ = on;
    if (Physics3DWorld* w = WorldIfAny()) w->ApplyBodyState(this);
}

void Rigidbody::SetIsKinematic(bool on) {
    if (on == isKinematic_) return;
    // Read before the flag changes and the world reapplies the body's state, so these are the
    // velocities of the old mode.
    Vec3 v = velocity(), w3 = angularVelocity();
    isKinematic_ = on;
    if (Physics3DWorld* w = WorldIfAny()) w->ApplyBodyState(this);
    if (!on && body_) {  // a released body keeps the motion it was given by its moves
        body_->setLinearVelocity(ToBt(v));
        body_->setAngularVelocity(ToBt(w3));
    }
}

void Rigidbody::SetDrag(float d) {
    // A negative drag becomes 0, and so does NaN, because std::max returns its first argument when
    // the comparison fails.
    drag_ = std::max(0.0f, d);
    if (Physics3DWorld* w = WorldIfAny()) w->ApplyBodyState(this);
}

void Rigidbody::SetAngularDrag(float d) {
    angularDrag_ = std::max(0.0f, d);
    if (Physics3DWorld* w = WorldIfAny()) w->ApplyBodyState(this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints c) {
    constraints_ = c;
    if (Physics3DWorld* w = WorldIfAny()) w->ApplyBodyState(this);
    if (!body_) return;
    // Removes motion already under way on frozen axes: velocity (3, 2, 1) with linear factor (1,
    // 0, 1) becomes (3, 0, 1). The factors are read after ApplyBodyState for this reason.
    body_->setLinearVelocity(body_->getLinearVelocity() * body_->getLinearFactor());
    body_->setAngularVelocity(body_->getAngularVelocity() * body_->getAngularFactor());
}

void Rigidbody::SetFreezeRotation(bool on) {
    // Clears all the rotation bits before setting them again, so position constraints survive
    // either way.
    int v = int(constraints_) & ~int(RigidbodyConstraints::FreezeRotation);
    if (on) v |= int(RigidbodyConstraints::FreezeRotation);
    SetConstraints(RigidbodyConstraints(v));
}

Vec3 Rigidbody::velocity() const {
    return body_ ? FromBt(body_->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(Vec3 v) {
    if (!Finite(v)) return Log::Errorf("velocity (", v.x, ", ", v.y, ", ", v.z, ") refused");
    // Stored even if it cannot be applied now; velocity() returns this field while there is no
    // body.
    velocity_ = v;
    if (!body_ || isKinematic_) return;
    body_->setLinearVelocity(ToBt(v) * body_->getLinearFactor());
    // Bullet does not move a sleeping body, so a new velocity needs a wake-up to show.
    body_->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
    return body_ ? FromBt(body_->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
    if (!Finite(w))
        return Log::Errorf("angular velocity (", w.x, ", ", w.y, ", ", w.z, ") refused");
    angularVelocity_ = w;
    if (!body_ || isKinematic_) return;
    body_->setAngularVelocity(ToBt(w) * body_->getAngularFactor());
    body_->activate(true);
}

Vec3 Rigidbody::position() const {
    return body_ ? FromBt(body_->getWorldTransform().getOrigin()) : transform()->position();
}

void Rigidbody::SetPosition(Vec3 p) {
    if (!Finite(p)) return Log::Errorf("position (", p.x, ", ", p.y, ", ", p.z, ") refused");
    transform()->SetPosition(p);
    // position() reads the Bullet body, not the transform, so the world is asked to sync at once.
    if (Physics3DWorld* w = WorldIfAny()) w->SyncTransforms();
}

Quat Rigidbody::rotation() const {
    return body_ ? FromBt(body_->getWorldTransform().getRotation()) : transform()->rotation();
}

void Rigidbody::SetRotation(Quat q) {
    transform()->SetRotation(q);
    if (Physics3DWorld* w = WorldIfAny()) w->SyncTransforms();
}

void Rigidbody::AddForce(Vec3 f, ForceMode mode) {
    if (!Finite(f)) return Log::Errorf("force (", f.x, ", ", f.y, ", ", f.z, ") refused");
    if (!body_ || isKinematic_) return;
    body_->activate(true);
    switch (mode) {
        case ForceMode::Force:
            body_->applyCentralForce(ToBt(f));
            break;
        case ForceMode::Acceleration:
            // Bullet divides force by mass, so multiplying first cancels it: 10 on a mass of 2 is
            // applied as force 20 and accelerates the body by 10.
            body_->applyCentralForce(ToBt(f * mass_));
            break;
        case ForceMode::Impulse:
            body_->applyCentralImpulse(ToBt(f));
            break;
        case ForceMode::VelocityChange:
            // applyCentralForce and applyCentralImpulse apply the linear factor themselves;
            // setLinearVelocity does not, so frozen axes are masked by hand here.
            body_->setLinearVelocity(body_->getLinearVelocity() +
                                     ToBt(f) * body_->getLinearFactor());
            break;
    }
}

void Rigidbody::AddTorque(Vec3 t, ForceMode mode) {
    if (!Finite(t)) return Log::Errorf("torque (", t.x, ", ", t.y, ", ", t.z, ") refused");
    if (!body_ || isKinematic_) return;
    body_->activate(true);
    switch (mode) {
        case ForceMode::Force:
            body_->applyTorque(ToBt(t));
            break;
        case ForceMode::Impulse:
            body_->applyTorqueImpulse(ToBt(t));
            break;
        case ForceMode::Acceleration:
            // Turned straight into the speed gained in one fixed step, which avoids the inertia
            // tensor: 10 rad/s² with a 0.02 s step adds 0.2 rad/s.
            body_->setAngularVelocity(body_->getAngularVelocity() +
                                      ToBt(t * Time::fixedDeltaTime()) * body_->getAngularFactor());
            break;
        case ForceMode::VelocityChange:
            body_->setAngularVelocity(body_->getAngularVelocity() +
                                      ToBt(t) * body_->getAngularFactor());
            break;
    }
}

void Rigidbody::MovePosition(Vec3 p) {
    if (!Finite(p)) return Log::Errorf("move to (", p.x, ", ", p.y, ", ", p.z, ") refused");
    if (!body_) return SetPosition(p);
    // Only the target is recorded, so a later call before the step replaces this one. Without a
    // body the position is set immediately instead.
    hasMovePosition_ = true;
    movePosition_ = p;
}

void Rigidbody::MoveRotation(Quat q) {
    if (!body_) return SetRotation(q);
    hasMoveRotation_ = true;
    moveRotation_ = q;
}

void Rigidbody::Sleep() {
    if (body_ && !isKinematic_) body_->setActivationState(ISLAND_SLEEPING);
}
void Rigidbody::WakeUp() {
    // Passing true forces the wake-up even for a kinematic body, which Bullet's activate()
    // otherwise leaves as it is.
    if (body_) body_->activate(true);
}
bool Rigidbody::IsSleeping() const {
    // No body counts as sleeping.
    return !body_ || !body_->isActive();
}

}  // namespace engine
