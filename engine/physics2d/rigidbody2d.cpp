/*
 * Keeps a Box2D body in line with the component's settings. Settings live in the component's own
 * fields and are also pushed to the body when there is one, so they can be set before enabling,
 * and CreateBody applies them to each new body. OnEnable creates and registers the body, and
 * OnDisable has the world remove it. SetPosition and SetRotation teleport transform and body at
 * once, while MovePosition and MoveRotation only record a target for the next fixed step.
 */
#include "engine/physics2d/rigidbody2d.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/physics2d_internal.h"
#include "engine/physics2d/physics2d_world.h"

namespace engine {
namespace {
b2BodyType BodyTypeToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
    }
    // Reached only for a value outside the enum, which then counts as dynamic.
    return b2_dynamicBody;
}
Physics2DWorld* WorldIfAny() {
    Engine* e = Engine::Current();
    return e ? e->FindService<Physics2DWorld>() : nullptr;
}
// A NaN or infinity inside Box2D would spread from body to body through the solver, so the
// velocity, force and pose setters test their input with this first.
bool Finite(float v) {
    return std::isfinite(v);
}
bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
}  // namespace

// The body is made before it is registered, and the colliders are re-attached last, when there is
// a body for them to join.
void Rigidbody2D::OnEnable() {
    auto& w = Engine::Get().Service<Physics2DWorld>();
    CreateBody();
    w.AddBody(this);
    w.RehostColliders(transform(), nullptr);
}

void Rigidbody2D::OnDisable() {
    Physics2DWorld* w = WorldIfAny();
    if (!w || !body_) return;
    // A body that comes back starts at rest (pooled objects are reused this way).
    velocity_ = {};
    angularVelocity_ = 0;
    // Pending moves are dropped too, so a body enabled again does not sweep to a target given
    // before it was disabled.
    hasMovePosition_ = hasMoveRotation_ = false;
    restoreVelocity_ = restoreAngular_ = false;
    w->RemoveBody(this);
}

void Rigidbody2D::CreateBody() {
    auto& w = Engine::Get().Service<Physics2DWorld>();
    Pose2 pose = PoseOf(transform());
    b2BodyDef d;
    d.type = BodyTypeToB2(type_);
    d.position = engine::ToB2(pose.p);
    d.angle = pose.angle;
    d.linearVelocity = engine::ToB2(velocity_);
    d.angularVelocity = angularVelocity_ * kDeg2Rad;
    d.gravityScale = gravityScale_;
    d.linearDamping = drag_;
    d.angularDamping = angularDrag_;
    d.fixedRotation = freezeRotation();
    d.enabled = simulated_;
    // Leads from the Box2D body back to this component.
    d.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = w.world().CreateBody(&d);
    ApplyMass();
    // Marks the transform's current pose as already taken over by the body.
    syncedStamp_ = transform()->changeStamp();
}

// Scales the inertia Box2D found from the fixtures to the set mass. Box2D gives inertia about the
// body's origin, so the share due to the centre's offset is taken off, the rest scaled, and the
// share for the new mass added. With mass 4, centre (1, 0) and inertia 6, the inertia about the
// centre is 6 - 4 = 2; a set mass of 2 gives 2 * (2 / 4) + 2 * 1 = 3.
void Rigidbody2D::ApplyMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // Box2D derives mass from area; here the mass is set and only the shape's distribution counts.
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    float m = mass_;
    b2MassData out;
    out.mass = m;
    if (md.mass > 0) {
        float cc = b2Dot(md.center, md.center);
        float iCenter = md.I - md.mass * cc;
        out.center = md.center;
        out.I = iCenter * (m / md.mass) + m * cc;
    } else {
        // With no fixture mass to go by, the set mass sits at the origin without inertia, so
        // torques do not turn the body.
        out.center = b2Vec2_zero;
        out.I = 0;
    }
    body_->SetMassData(&out);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D t) {
    if (t == type_) return;
    type_ = t;
    if (!body_) return;
    body_->SetType(BodyTypeToB2(t));
    // SetType makes Box2D work out the mass from area again, so the set mass must be put back
    // after it.
    ApplyMass();
    body_->SetAwake(true);
}

void Rigidbody2D::SetSimulated(bool on) {
    if (on == simulated_) return;
    simulated_ = on;
    if (!body_) return;
    // Contacts are ended while the body is still enabled, so the other sides hear exit before it
    // drops out of the simulation.
    if (!on)
        if (Physics2DWorld* w = WorldIfAny())
            for (Collider2D* c : std::vector<Collider2D*>(w->colliders()))
                if (c->host_ == this) w->EndContacts(c);
    // Exit handlers have run by now and may have removed the body, hence the second test.
    if (body_) body_->SetEnabled(on);
}

void Rigidbody2D::SetGravityScale(float s) {
    if (!Finite(s)) return Log::Errorf("gravity scale ", s, " refused");
    gravityScale_ = s;
    if (body_) {
        body_->SetGravityScale(s);
        // A sleeping body is not moved by gravity, so without this the new scale would not show
        // until something else woke it.
        body_->SetAwake(true);
    }
}

void Rigidbody2D::SetMass(float m) {
    if (!Finite(m) || m <= 0) return Log::Errorf("mass ", m, " refused; it must be above 0");
    mass_ = m;
    ApplyMass();
}

void Rigidbody2D::SetDrag(float d) {
    // A negative drag becomes 0, and so does NaN, because std::max keeps its first argument when
    // the comparison fails.
    drag_ = std::max(0.0f, d);
    if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float d) {
    angularDrag_ = std::max(0.0f, d);
    if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D c) {
    constraints_ = c;
    if (!body_) return;
    body_->SetFixedRotation(freezeRotation());
    // Changing the fixed rotation flag also resets Box2D's mass data, so the set mass is applied
    // again.
    ApplyMass();
    // Motion already under way along a frozen axis is stopped here; the other axis keeps its
    // speed.
    b2Vec2 v = body_->GetLinearVelocity();
    if (HasFlag(c, RigidbodyConstraints2D::FreezePositionX)) v.x = 0;
    if (HasFlag(c, RigidbodyConstraints2D::FreezePositionY)) v.y = 0;
    body_->SetLinearVelocity(v);
}

void Rigidbody2D::SetFreezeRotation(bool on) {
    SetConstraints(on ? constraints_ | RigidbodyConstraints2D::FreezeRotation
                      : constraints_ & ~RigidbodyConstraints2D::FreezeRotation);
}

Vec2 Rigidbody2D::velocity() const {
    return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    if (!Finite(v)) return Log::Errorf("velocity (", v.x, ", ", v.y, ") refused");
    if (HasFlag(constraints_, RigidbodyConstraints2D::FreezePositionX)) v.x = 0;
    if (HasFlag(constraints_, RigidbodyConstraints2D::FreezePositionY)) v.y = 0;
    // Stored even without a body, so that CreateBody can start the body at this velocity.
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(engine::ToB2(v));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float w) {
    if (!Finite(w)) return Log::Errorf("angular velocity ", w, " refused");
    if (freezeRotation()) w = 0;
    angularVelocity_ = w;
    // Box2D works in radians: 180 degrees per second is passed on as about 3.14.
    if (body_) body_->SetAngularVelocity(w * kDeg2Rad);
}

float Rigidbody2D::inertia() const {
    return body_ ? body_->GetInertia() : 0.0f;
}

Vec2 Rigidbody2D::position() const {
    if (body_) return FromB2(body_->GetPosition());
    Vec3 p = transform()->position();
    return {p.x, p.y};
}

void Rigidbody2D::SetPosition(Vec2 p) {
    if (!Finite(p)) return Log::Errorf("position (", p.x, ", ", p.y, ") refused");
    Transform* t = transform();
    // The transform keeps its own z, which Box2D knows nothing of.
    t->SetPosition({p.x, p.y, t->position().z});
    if (!body_) return;
    body_->SetTransform(engine::ToB2(p), body_->GetAngle());
    body_->SetAwake(true);
    // The stamp is read after the transform was set, so it covers this very change and the move is
    // not taken for one still to be pushed to the body. MarkMoved reports the move to the world
    // instead.
    syncedStamp_ = t->changeStamp();
    if (Physics2DWorld* w = WorldIfAny()) w->MarkMoved(this);
}

float Rigidbody2D::rotation() const {
    return body_ ? body_->GetAngle() * kRad2Deg : PoseOf(transform()).angle * kRad2Deg;
}

void Rigidbody2D::SetRotation(float deg) {
    if (!Finite(deg)) return Log::Errorf("rotation ", deg, " refused");
    // Replaces the whole rotation, so a tilt about x or y is lost.
    transform()->SetRotation(Quat::Euler(0, 0, deg));
    if (!body_) return;
    body_->SetTransform(body_->GetPosition(), deg * kDeg2Rad);
    body_->SetAwake(true);
    syncedStamp_ = transform()->changeStamp();
    if (Physics2DWorld* w = WorldIfAny()) w->MarkMoved(this);
}

// An impulse changes the velocity at once, while a force acts over the next step. Both wake the
// body, and without a body the call does nothing.
void Rigidbody2D::AddForce(Vec2 f, ForceMode2D mode) {
    if (!Finite(f)) return Log::Errorf("force (", f.x, ", ", f.y, ") refused");
    if (!body_) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter(engine::ToB2(f), true);
    else
        body_->ApplyForceToCenter(engine::ToB2(f), true);
}

// The point is in world space; a force whose line misses the centre of mass also turns the body.
void Rigidbody2D::AddForceAtPosition(Vec2 f, Vec2 p, ForceMode2D mode) {
    if (!Finite(f) || !Finite(p)) return Log::Errorf("force (", f.x, ", ", f.y, ") refused");
    if (!body_) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulse(engine::ToB2(f), engine::ToB2(p), true);
    else
        body_->ApplyForce(engine::ToB2(f), engine::ToB2(p), true);
}

void Rigidbody2D::AddTorque(float t, ForceMode2D mode) {
    if (!Finite(t)) return Log::Errorf("torque ", t, " refused");
    if (!body_) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyAngularImpulse(t, true);
    else
        body_->ApplyTorque(t, true);
}

// Only the last target given before a step counts. Without a body there is nothing to sweep, so
// the transform is set at once.
void Rigidbody2D::MovePosition(Vec2 p) {
    if (!Finite(p)) return Log::Errorf("move to (", p.x, ", ", p.y, ") refused");
    if (!body_) return SetPosition(p);
    hasMovePosition_ = true;
    movePosition_ = p;
}

void Rigidbody2D::MoveRotation(float deg) {
    if (!Finite(deg)) return Log::Errorf("rotation ", deg, " refused");
    if (!body_) return SetRotation(deg);
    hasMoveRotation_ = true;
    moveRotation_ = deg;
}

void Rigidbody2D::Sleep() {
    if (body_) body_->SetAwake(false);
}
void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}
bool Rigidbody2D::IsSleeping() const {
    // A component without a body counts as asleep.
    return !body_ || !body_->IsAwake();
}

}  // namespace engine
