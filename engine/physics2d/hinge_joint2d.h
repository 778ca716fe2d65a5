#pragma once
// Pins this object's Rigidbody2D to a connected body (or to a fixed world point) so that it can
// only turn about the anchor, optionally within angle limits and driven by a motor.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics2d/rigidbody2d.h"

class b2Joint;

namespace engine {

class Rigidbody2D;

struct JointAngleLimits2D {
    float min = 0;    // degrees, relative to the pose when the joint was made
    float max = 359;  // degrees
};

struct JointMotor2D {
    float motorSpeed = 0;  // degrees per second
    float maxMotorTorque = 10000;
};

class HingeJoint2D : public Component {
  public:
    Rigidbody2D* connectedBody() const { return connected_.get(); }
    void SetConnectedBody(Rigidbody2D* rb);
    // Anchor in this body's local space.
    Vec2 anchor() const { return anchor_; }
    void SetAnchor(Vec2 a);
    // Anchor in the connected body's local space, or in world space without a connected body.
    // While autoConfigureConnectedAnchor is on it is worked out from `anchor` when the joint is
    // made.
    Vec2 connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(Vec2 a);
    bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
    void SetAutoConfigureConnectedAnchor(bool on);
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool on);

    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool on);
    JointAngleLimits2D limits() const { return limits_; }
    void SetLimits(JointAngleLimits2D l);
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool on);
    JointMotor2D motor() const { return motor_; }
    void SetMotor(JointMotor2D m);

    // This body's angle relative to the connected one, from the pose at creation (degrees).
    float jointAngle() const;
    float jointSpeed() const;  // degrees per second

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class Physics2DWorld;
    void Build();
    void Release();
    void MarkDirty();

    b2Joint* joint_ = nullptr;
    bool dirty_ = true;
    Ref<Rigidbody2D> connected_;
    Vec2 anchor_;
    Vec2 connectedAnchor_;
    bool autoConfigure_ = true;
    bool enableCollision_ = false;
    bool useLimits_ = false;
    JointAngleLimits2D limits_;
    bool useMotor_ = false;
    JointMotor2D motor_;
};

}  // namespace engine
