#pragma once
// Value types of the 2D physics: body kinds, force modes, constraints, materials, contacts, hits.
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

enum class RigidbodyConstraints2D : int {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezeRotation = 4,
    FreezePosition = 3,
    FreezeAll = 7,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return RigidbodyConstraints2D(int(a) | int(b));
}
constexpr RigidbodyConstraints2D operator&(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return RigidbodyConstraints2D(int(a) & int(b));
}
constexpr RigidbodyConstraints2D operator~(RigidbodyConstraints2D a) {
    return RigidbodyConstraints2D(~int(a) & 7);
}
constexpr bool HasFlag(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
    return (int(set) & int(flag)) == int(flag);
}

// Surface of a collider. Friction and bounciness combine as Box2D does (sqrt product, max).
struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0.0f;
};

// One point of a contact, seen from the object that receives it.
struct ContactPoint2D {
    Vec2 point;
    Vec2 normal;  // points from the other collider towards this one
    float separation = 0;
    Vec2 relativeVelocity;                // other body's velocity minus this body's
    Collider2D* collider = nullptr;       // the other collider
    Collider2D* otherCollider = nullptr;  // this object's collider
    Rigidbody2D* rigidbody = nullptr;     // the other body (null for a body-less collider)
    Rigidbody2D* otherRigidbody = nullptr;
};

// A collision as one side sees it. `collider` is the other object's collider, `otherCollider`
// this side's; `gameObject`/`transform` are the other body's object when it has a body, else the
// other collider's. Pointers are valid for the duration of the handler call only.
struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    std::vector<ContactPoint2D> contacts;  // empty on exit
    Vec2 relativeVelocity;                 // other minus this, taken before the impact was solved

    int contactCount() const { return int(contacts.size()); }
    ContactPoint2D GetContact(int i) const {
        return i >= 0 && i < contactCount() ? contacts[size_t(i)] : ContactPoint2D{};
    }
};

// Result of a ray or shape cast; false when nothing was hit.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Transform* transform = nullptr;  // the body's transform when attached, else the collider's
    Vec2 point;
    Vec2 normal;
    Vec2 centroid;  // the cast shape's centre at the hit (the point itself for rays)
    float distance = 0;
    float fraction = 0;  // distance / cast length (0 for an unlimited ray)

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
