#pragma once
// Base of the 2D colliders. A collider attaches to the nearest enabled Rigidbody2D on its object or
// a parent; without one it is a static collider of its own. Disabling the component (or its
// object) removes it from the world: it then takes part in no contact and no query.
#include <cstdint>
#include <vector>

#include "engine/core/bounds.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics2d/physics2d_types.h"

class b2Body;
class b2Fixture;

namespace engine {

class ShapeBuilder2D;
class Physics2DWorld;

class Collider2D : public Component {
  public:
    Collider2D();
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool on);
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 o);
    PhysicsMaterial2D sharedMaterial() const { return material_; }
    void SetSharedMaterial(PhysicsMaterial2D m);

    Rigidbody2D* attachedRigidbody() const;
    // World-space box around the collider as the physics sees it now (empty when disabled).
    Bounds bounds() const;
    bool OverlapPoint(Vec2 worldPoint) const;

    // Increases with every collider made; queries that list several colliders sort by it.
    uint64_t creationOrder() const { return serial_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    // Adds this collider's shapes, given in the collider's local space.
    virtual void BuildShapes(ShapeBuilder2D& b) const = 0;
    // Subclasses call this after changing a shape parameter.
    void ShapeChanged();

  private:
    friend class Physics2DWorld;
    friend class Physics2D;
    friend class Rigidbody2D;

    bool live() const { return registered_; }

    bool isTrigger_ = false;
    Vec2 offset_;
    PhysicsMaterial2D material_;
    uint64_t serial_ = 0;

    // State owned by the world.
    bool registered_ = false;
    std::vector<b2Fixture*> fixtures_;
    b2Body* ownBody_ = nullptr;  // static body of a collider without a Rigidbody2D
    Rigidbody2D* host_ = nullptr;
    Vec2 relPos_;  // pose and scale the fixtures were built with
    float relAngle_ = 0;
    Vec2 scale_{1, 1};
    uint64_t syncedStamp_ = 0;
    bool movedByTransform_ = false;
    uint64_t addedAtStep_ = 0;
};

}  // namespace engine
