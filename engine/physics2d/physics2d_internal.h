#pragma once
// Box2D-side helpers shared by the 2D physics sources (not for game code).
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace engine {

inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

// Position and z angle (radians) of a transform as a 2D pose.
struct Pose2 {
    Vec2 p;
    float angle = 0;
};
inline Pose2 PoseOf(const Transform* t) {
    Vec3 pos = t->position();
    Vec3 r = t->rotation() * Vec3::Right();
    return {{pos.x, pos.y}, std::atan2(r.y, r.x)};
}
inline Vec2 Rotate(Vec2 v, float a) {
    float c = std::cos(a), s = std::sin(a);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}
// Difference of two angles brought into -pi..pi.
inline float AngleDiff(float a, float b) {
    float d = std::fmod(a - b, 2 * kPi);
    if (d > kPi) d -= 2 * kPi;
    if (d < -kPi) d += 2 * kPi;
    return d;
}

// True when the component, its object or an ancestor waits for end-of-frame destruction.
inline bool IsDoomed(const Component* c) {
    if (c->IsDestroyPending()) return true;
    for (Transform* t = c->transform(); t; t = t->parent())
        if (t->gameObject()->IsDestroyPending()) return true;
    return false;
}

// Collects a collider's shapes in body space: local point -> scale -> collider pose in the body.
class ShapeBuilder2D {
  public:
    ShapeBuilder2D(Vec2 relPos, float relAngle, Vec2 scale)
        : relPos_(relPos), relAngle_(relAngle), scale_(scale) {}

    Vec2 ToBody(Vec2 local) const {
        return relPos_ + Rotate({local.x * scale_.x, local.y * scale_.y}, relAngle_);
    }
    float ScaleRadius(float r) const {
        return r * std::max(std::abs(scale_.x), std::abs(scale_.y));
    }
    Vec2 scale() const { return scale_; }
    float angle() const { return relAngle_; }

    void AddCircle(Vec2 localCenter, float radius);
    // A box of half extents (already scaled) centred on a local point, turned with the collider.
    void AddBox(Vec2 localCenter, Vec2 halfExtents, float radius);
    // A convex or concave outline in local space.
    void AddPolygon(const std::vector<Vec2>& local, float radius);
    void AddEdges(const std::vector<Vec2>& local, float radius);

    std::vector<std::unique_ptr<b2Shape>>& shapes() { return shapes_; }

  private:
    void AddConvex(const std::vector<b2Vec2>& body, float radius);
    Vec2 relPos_;
    float relAngle_;
    Vec2 scale_;
    std::vector<std::unique_ptr<b2Shape>> shapes_;
};

}  // namespace engine
