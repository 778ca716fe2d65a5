#pragma once
// A 3D rigid body over Bullet. Its transform follows it after each fixed step; moving the
// transform teleports it before the next one. Solid colliders on this object and on children
// without a body of their own make up its shape.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics3d/physics3d_types.h"

class btRigidBody;
class btCompoundShape;

namespace engine {

class Collider;
class Physics3DWorld;

class Rigidbody : public Component {
  public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float m);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    // A kinematic body moves only through MovePosition/MoveRotation or its transform; forces and
    // velocities do not move it.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool on);
    float drag() const { return drag_; }
    void SetDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints c);
    bool freezeRotation() const {
        return HasFlag(constraints_, RigidbodyConstraints::FreezeRotation);
    }
    void SetFreezeRotation(bool on);

    Vec3 velocity() const;
    void SetVelocity(Vec3 v);
    Vec3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(Vec3 w);

    Vec3 position() const;
    void SetPosition(Vec3 p);
    Quat rotation() const;
    void SetRotation(Quat q);

    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    // Moves the body there at the next fixed step; a kinematic body pushes what it meets.
    void MovePosition(Vec3 p);
    void MoveRotation(Quat q);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class Physics3DWorld;
    friend class Collider;

    float mass_ = 1.0f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    Vec3 velocity_, angularVelocity_;  // kept while there is no body

    // State owned by the world.
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> shape_;
    std::vector<Collider*> children_;  // solid colliders, in compound order
    uint64_t syncedStamp_ = 0;
    bool hasMovePosition_ = false, hasMoveRotation_ = false;
    Vec3 movePosition_;
    Quat moveRotation_;
    Vec3 stepStartVelocity_;
};

}  // namespace engine
