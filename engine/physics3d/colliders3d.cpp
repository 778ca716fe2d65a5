/*
 * Builds the Bullet shapes for box, sphere and capsule colliders and tests whether a point lies
 * inside them. Setters store sizes as positive numbers and then call ShapeChanged. MakeShape and
 * ContainsLocal apply the same scale rules, so the point test agrees with the built shape except
 * where tiny sizes are raised to kMinSize.
 */
#include "engine/physics3d/colliders3d.h"

#include <algorithm>
#include <cmath>

#include "engine/physics3d/physics3d_internal.h"

namespace engine {
namespace {
constexpr float kMinSize = 1e-4f;
float Max3(Vec3 v) {
    return std::max({v.x, v.y, v.z});
}
float Axis(Vec3 v, int a) {
    // Any axis other than 0 or 2 is read as y.
    return a == 0 ? v.x : a == 2 ? v.z : v.y;
}
// Largest scale across the capsule's axis.
float Across(Vec3 s, int a) {
    return a == 0 ? std::max(s.y, s.z) : a == 2 ? std::max(s.x, s.y) : std::max(s.x, s.z);
}
}  // namespace

void BoxCollider::SetSize(Vec3 s) {
    size_ = {std::abs(s.x), std::abs(s.y), std::abs(s.z)};
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(Vec3 scale) const {
    btVector3 half(std::max(size_.x * scale.x * 0.5f, kMinSize),
                   std::max(size_.y * scale.y * 0.5f, kMinSize),
                   std::max(size_.z * scale.z * 0.5f, kMinSize));
    // Half extents of 0.5 get a margin of 0.04, while a half extent of 0.1 brings it down to 0.02.
    auto s = std::make_unique<btBoxShape>(half);
    // Bullet keeps the margin inside the box; it must be thinner than the box.
    s->setMargin(std::min(0.04f, 0.2f * std::min({half.x(), half.y(), half.z()})));
    return s;
}

bool BoxCollider::ContainsLocal(Vec3 p, Vec3 s) const {
    return std::abs(p.x) <= size_.x * s.x * 0.5f && std::abs(p.y) <= size_.y * s.y * 0.5f &&
           std::abs(p.z) <= size_.z * s.z * 0.5f;
}

void SphereCollider::SetRadius(float r) {
    radius_ = std::abs(r);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(Vec3 scale) const {
    // A sphere cannot be stretched, so the largest scale axis sets its radius.
    return std::make_unique<btSphereShape>(std::max(radius_ * Max3(scale), kMinSize));
}

bool SphereCollider::ContainsLocal(Vec3 p, Vec3 s) const {
    return p.Length() <= radius_ * Max3(s);
}

void CapsuleCollider::SetRadius(float r) {
    radius_ = std::abs(r);
    ShapeChanged();
}
void CapsuleCollider::SetHeight(float h) {
    height_ = std::abs(h);
    ShapeChanged();
}
void CapsuleCollider::SetDirection(int axis) {
    direction_ = std::clamp(axis, 0, 2);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(Vec3 scale) const {
    float r = std::max(radius_ * Across(scale, direction_), kMinSize);
    // The height includes both caps, but Bullet wants the distance between the cap centres: height
    // 2 and radius 0.5 give 1. When nothing is left between the caps, a sphere is used.
    float len = height_ * Axis(scale, direction_) - 2 * r;
    if (len <= kMinSize) return std::make_unique<btSphereShape>(r);
    if (direction_ == 0) return std::make_unique<btCapsuleShapeX>(r, len);
    if (direction_ == 2) return std::make_unique<btCapsuleShapeZ>(r, len);
    return std::make_unique<btCapsuleShape>(r, len);
}

bool CapsuleCollider::ContainsLocal(Vec3 p, Vec3 s) const {
    float r = radius_ * Across(s, direction_);
    float half = std::max(0.0f, height_ * Axis(s, direction_) * 0.5f - r);
    Vec3 q = p;
    float& along = direction_ == 0 ? q.x : direction_ == 2 ? q.z : q.y;
    // Folds both halves together and takes off the straight part, leaving the distance to the
    // nearest cap centre. With height 2 and radius 0.5, half is 0.5, so a point at -0.8 on the
    // axis becomes 0.3 and is inside.
    along = std::max(0.0f, std::abs(along) - half);
    return q.Length() <= r;
}

}  // namespace engine
