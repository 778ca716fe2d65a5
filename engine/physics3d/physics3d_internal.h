#pragma once
// Bullet-side helpers shared by the 3D physics sources (not for game code).
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace engine {

inline btVector3 ToBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat FromBt(const btQuaternion& q) {
    return Quat{q.x(), q.y(), q.z(), q.w()}.Normalized();
}
inline btTransform Pose3(Vec3 p, Quat q) {
    return btTransform(ToBt(q), ToBt(p));
}
inline Vec3 AbsScale(const Transform* t) {
    Vec3 s = t->lossyScale();
    return {std::abs(s.x), std::abs(s.y), std::abs(s.z)};
}

// Bullet object kinds, stored in the user index.
constexpr int kBodyObject = 1;      // user pointer: Rigidbody
constexpr int kColliderObject = 2;  // user pointer: Collider

inline bool IsDoomed3(const Component* c) {
    if (c->IsDestroyPending()) return true;
    for (Transform* t = c->transform(); t; t = t->parent())
        if (t->gameObject()->IsDestroyPending()) return true;
    return false;
}

}  // namespace engine
