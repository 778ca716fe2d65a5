#pragma once
// The 3D collider shapes. Sizes are in the collider's local space and scale with its transform.
#include "engine/physics3d/collider.h"

namespace engine {

class BoxCollider : public Collider {
  public:
    Vec3 size() const { return size_; }
    void SetSize(Vec3 s);

  protected:
    std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const override;
    bool ContainsLocal(Vec3 p, Vec3 scale) const override;

  private:
    Vec3 size_{1, 1, 1};
};

class SphereCollider : public Collider {
  public:
    float radius() const { return radius_; }
    void SetRadius(float r);

  protected:
    std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const override;
    bool ContainsLocal(Vec3 p, Vec3 scale) const override;

  private:
    float radius_ = 0.5f;
};

// Axis: 0 = x, 1 = y, 2 = z. A capsule shorter than its diameter is a sphere.
class CapsuleCollider : public Collider {
  public:
    float radius() const { return radius_; }
    void SetRadius(float r);
    float height() const { return height_; }
    void SetHeight(float h);
    int direction() const { return direction_; }
    void SetDirection(int axis);

  protected:
    std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const override;
    bool ContainsLocal(Vec3 p, Vec3 scale) const override;

  private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
