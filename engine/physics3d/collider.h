#pragma once
// Base of the 3D colliders. A solid collider joins the shape of the nearest enabled Rigidbody on
// its object or a parent; a trigger, or a collider without a body, is an object of its own
// (a trigger of a body follows that body). Disabling the component removes it from the world.
#include <cstdint>
#include <memory>

#include "engine/core/bounds.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics3d/physics3d_types.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class Physics3DWorld;

class Collider : public Component {
  public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool on);
    // Centre of the shape in the collider's local space.
    Vec3 center() const { return center_; }
    void SetCenter(Vec3 c);

    Rigidbody* attachedRigidbody() const { return host_; }
    Bounds bounds() const;
    uint64_t creationOrder() const { return serial_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    // The shape at the given (positive) scale, centred on the origin.
    virtual std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const = 0;
    // Whether a point given in the collider's local space (relative to the centre) is inside.
    virtual bool ContainsLocal(Vec3 p, Vec3 scale) const = 0;
    void ShapeChanged();

  private:
    friend class Physics3DWorld;
    friend class Physics;
    bool ContainsPoint(Vec3 world) const;

    bool isTrigger_ = false;
    Vec3 center_;
    uint64_t serial_ = 0;

    // State owned by the world.
    bool registered_ = false;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // own object (no body, or a trigger)
    Rigidbody* host_ = nullptr;
    Vec3 scale_{1, 1, 1};
    Vec3 relPos_;  // centre and rotation relative to the host body
    Quat relRot_;
    uint64_t syncedStamp_ = 0;
};

}  // namespace engine
