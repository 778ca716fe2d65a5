#pragma once
// The 2D collider shapes. Sizes are in the collider's local space and scale with its transform.
#include <vector>

#include "engine/physics2d/collider2d.h"

namespace engine {

class BoxCollider2D : public Collider2D {
  public:
    Vec2 size() const { return size_; }
    void SetSize(Vec2 s);
    // Rounds the corners: the box grows outwards by this radius.
    float edgeRadius() const { return edgeRadius_; }
    void SetEdgeRadius(float r);

  protected:
    void BuildShapes(ShapeBuilder2D& b) const override;

  private:
    Vec2 size_{1, 1};
    float edgeRadius_ = 0;
};

class CircleCollider2D : public Collider2D {
  public:
    float radius() const { return radius_; }
    void SetRadius(float r);

  protected:
    void BuildShapes(ShapeBuilder2D& b) const override;

  private:
    float radius_ = 0.5f;
};

enum class CapsuleDirection2D { Vertical, Horizontal };

class CapsuleCollider2D : public Collider2D {
  public:
    Vec2 size() const { return size_; }
    void SetSize(Vec2 s);
    CapsuleDirection2D direction() const { return direction_; }
    void SetDirection(CapsuleDirection2D d);

  protected:
    void BuildShapes(ShapeBuilder2D& b) const override;

  private:
    Vec2 size_{0.5f, 1.0f};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

// A closed outline. Concave outlines and outlines of more than eight points are split into
// triangles; points that collapse at the current scale are dropped.
class PolygonCollider2D : public Collider2D {
  public:
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> pts);

  protected:
    void BuildShapes(ShapeBuilder2D& b) const override;

  private:
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

// An open line of segments, solid from both sides.
class EdgeCollider2D : public Collider2D {
  public:
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> pts);
    float edgeRadius() const { return edgeRadius_; }
    void SetEdgeRadius(float r);

  protected:
    void BuildShapes(ShapeBuilder2D& b) const override;

  private:
    std::vector<Vec2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
    float edgeRadius_ = 0;
};

}  // namespace engine
