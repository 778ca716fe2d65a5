/*
 * Keeps a Box2D revolute joint matched to the component's settings. Changes to bodies, anchors or
 * collision destroy the joint and set dirty_, and a later Build makes a new one from the stored
 * fields. Changes to limits and motor are stored and also pushed into the live joint if there is
 * one. Angles are in degrees in the fields and radians in Box2D, so they are converted at each
 * crossing.
 */
#include "engine/physics2d/hinge_joint2d.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics2d/physics2d_internal.h"
#include "engine/physics2d/physics2d_world.h"
#include "engine/physics2d/rigidbody2d.h"

namespace engine {
namespace {
Physics2DWorld* WorldIfAny() {
    Engine* e = Engine::Current();
    return e ? e->FindService<Physics2DWorld>() : nullptr;
}
// The unchecked cast holds because Build creates joint_ from a b2RevoluteJointDef.
b2RevoluteJoint* Revolute(b2Joint* j) {
    return static_cast<b2RevoluteJoint*>(j);
}
}  // namespace

void HingeJoint2D::OnEnable() {
    Engine::Get().Service<Physics2DWorld>().AddJoint(this);
    // Release leaves dirty_ alone, so after a disable only this line asks for a new joint.
    dirty_ = true;
}

void HingeJoint2D::OnDisable() {
    Release();
    if (Physics2DWorld* w = WorldIfAny()) w->RemoveJoint(this);
}

void HingeJoint2D::Release() {
    if (!joint_) return;
    if (Physics2DWorld* w = WorldIfAny()) w->world().DestroyJoint(joint_);
    // Cleared even when no world was found, so no later call uses the old pointer.
    joint_ = nullptr;
}

void HingeJoint2D::MarkDirty() {
    Release();
    dirty_ = true;
}

// Each early return leaves dirty_ set, so a failed attempt still counts as pending.
void HingeJoint2D::Build() {
    Physics2DWorld* w = WorldIfAny();
    Rigidbody2D* rb = GetComponent<Rigidbody2D>();
    if (!w || !rb || !rb->body_) return;  // waits for its body
    Rigidbody2D* other = connected_.get();
    // A non-zero generation means a body was assigned. If it is gone or has no Box2D body yet,
    // wait; falling through would pin this object to the ground body instead.
    if (connected_.id().generation != 0 && (!other || !other->body_)) return;
    b2Body* a = other ? other->body_ : w->groundBody();
    b2Body* b = rb->body_;
    Vec3 wa3 = transform()->TransformPoint({anchor_.x, anchor_.y, 0});
    b2Vec2 worldAnchor(wa3.x, wa3.y);
    b2Vec2 worldConnected = worldAnchor;
    if (autoConfigure_) {
        if (other) {
            Vec3 l = other->transform()->InverseTransformPoint(wa3);
            connectedAnchor_ = {l.x, l.y};
        } else {
            // With no connected body the anchor is a world point: an unrotated, unscaled object at
            // (3, 2) with anchor (0.5, 0) stores (3.5, 2).
            connectedAnchor_ = {wa3.x, wa3.y};
        }
    } else if (other) {
        Vec3 c = other->transform()->TransformPoint({connectedAnchor_.x, connectedAnchor_.y, 0});
        worldConnected.Set(c.x, c.y);
    } else {
        worldConnected = ToB2(connectedAnchor_);
    }
    b2RevoluteJointDef d;
    d.bodyA = a;
    d.bodyB = b;
    d.localAnchorA = a->GetLocalPoint(worldConnected);
    d.localAnchorB = b->GetLocalPoint(worldAnchor);
    // Makes the current pose angle zero, which the limits and jointAngle are measured from.
    d.referenceAngle = b->GetAngle() - a->GetAngle();
    d.enableLimit = useLimits_;
    // Box2D needs lower <= upper, so swapped limits are reordered: min 90, max -30 becomes -30..90
    // degrees.
    d.lowerAngle = std::min(limits_.min, limits_.max) * kDeg2Rad;
    d.upperAngle = std::max(limits_.min, limits_.max) * kDeg2Rad;
    d.enableMotor = useMotor_;
    d.motorSpeed = motor_.motorSpeed * kDeg2Rad;
    d.maxMotorTorque = std::max(0.0f, motor_.maxMotorTorque);
    d.collideConnected = enableCollision_;
    d.userData.pointer = reinterpret_cast<uintptr_t>(this);
    joint_ = w->world().CreateJoint(&d);
    dirty_ = false;
}

void HingeJoint2D::SetConnectedBody(Rigidbody2D* rb) {
    connected_ = rb;
    MarkDirty();
}
void HingeJoint2D::SetAnchor(Vec2 a) {
    anchor_ = a;
    MarkDirty();
}
void HingeJoint2D::SetConnectedAnchor(Vec2 a) {
    connectedAnchor_ = a;
    // Otherwise Build would overwrite the given anchor.
    autoConfigure_ = false;
    MarkDirty();
}
void HingeJoint2D::SetAutoConfigureConnectedAnchor(bool on) {
    autoConfigure_ = on;
    MarkDirty();
}
void HingeJoint2D::SetEnableCollision(bool on) {
    enableCollision_ = on;
    MarkDirty();
}

void HingeJoint2D::SetUseLimits(bool on) {
    useLimits_ = on;
    // Applied in place: a rebuild would take a new reference angle and shift the limits.
    if (joint_) Revolute(joint_)->EnableLimit(on);
}
void HingeJoint2D::SetLimits(JointAngleLimits2D l) {
    limits_ = l;
    if (joint_)
        Revolute(joint_)->SetLimits(std::min(l.min, l.max) * kDeg2Rad,
                                    std::max(l.min, l.max) * kDeg2Rad);
}
void HingeJoint2D::SetUseMotor(bool on) {
    useMotor_ = on;
    if (joint_) Revolute(joint_)->EnableMotor(on);
}
void HingeJoint2D::SetMotor(JointMotor2D m) {
    motor_ = m;
    if (!joint_) return;
    Revolute(joint_)->SetMotorSpeed(m.motorSpeed * kDeg2Rad);
    Revolute(joint_)->SetMaxMotorTorque(std::max(0.0f, m.maxMotorTorque));
}

float HingeJoint2D::jointAngle() const {
    return joint_ ? Revolute(joint_)->GetJointAngle() * kRad2Deg : 0.0f;
}
float HingeJoint2D::jointSpeed() const {
    return joint_ ? Revolute(joint_)->GetJointSpeed() * kRad2Deg : 0.0f;
}

}  // namespace engine
