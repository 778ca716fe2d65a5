#pragma once
// A 2D rigid body: its object's transform follows the body after each fixed step, and moving the
// transform teleports the body before the next one. Colliders on this object and on children
// without a body of their own attach to it.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics2d/physics2d_types.h"

class b2Body;

namespace engine {

class Physics2DWorld;

class Rigidbody2D : public Component {
  public:
    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D t);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool k) {
        SetBodyType(k ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
    }
    // A body that is not simulated takes part in nothing (no contacts, no queries).
    bool simulated() const { return simulated_; }
    void SetSimulated(bool on);

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float s);
    // The mass is set, not derived from collider area (default 1).
    float mass() const { return mass_; }
    void SetMass(float m);
    float drag() const { return drag_; }
    void SetDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);
    RigidbodyConstraints2D constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints2D c);
    bool freezeRotation() const {
        return HasFlag(constraints_, RigidbodyConstraints2D::FreezeRotation);
    }
    void SetFreezeRotation(bool on);

    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    float angularVelocity() const;  // degrees per second, counter-clockwise
    void SetAngularVelocity(float degPerSec);
    float inertia() const;

    // Pose of the body (world position and z angle in degrees). Setting it moves the transform too.
    Vec2 position() const;
    void SetPosition(Vec2 p);
    float rotation() const;
    void SetRotation(float deg);

    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vec2 force, Vec2 point, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    // Moves the body there during the next fixed step, sweeping through what lies between.
    void MovePosition(Vec2 p);
    void MoveRotation(float deg);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class Physics2DWorld;
    friend class Collider2D;
    friend class HingeJoint2D;
    void CreateBody();
    void DestroyBody();
    void ApplyType();
    void ApplyMass();
    void ApplyDamping();

    b2Body* body_ = nullptr;
    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    float gravityScale_ = 1.0f;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
    Vec2 velocity_;              // kept while there is no body
    float angularVelocity_ = 0;  // degrees per second, kept while there is no body

    // Sync state (owned by the world).
    uint64_t syncedStamp_ = 0;
    bool movedByTransform_ = false;
    uint64_t addedAtStep_ = 0;
    bool hasMovePosition_ = false, hasMoveRotation_ = false;
    Vec2 movePosition_;
    float moveRotation_ = 0;
    Vec2 savedVelocity_;
    float savedAngularVelocity_ = 0;
    bool restoreVelocity_ = false, restoreAngular_ = false;
    Vec2 frozenPosition_;
    float frozenAngle_ = 0;
};

}  // namespace engine
