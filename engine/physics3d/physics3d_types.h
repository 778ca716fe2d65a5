#pragma once
// Value types of the 3D physics: force modes, constraints, contacts and ray hits.
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(int(a) | int(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (int(set) & int(flag)) == int(flag);
}

struct ContactPoint {
    Vec3 point;
    Vec3 normal;  // points from the other collider towards this one
    float separation = 0;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// A collision as one side sees it: `collider` is the other object's collider; `gameObject` and
// `transform` are the other body's object when it has a body, else the other collider's.
// Pointers are valid for the duration of the handler call only.
struct Collision {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    std::vector<ContactPoint> contacts;  // empty on exit
    Vec3 relativeVelocity;               // other minus this, taken before the step that met

    int contactCount() const { return int(contacts.size()); }
    ContactPoint GetContact(int i) const {
        return i >= 0 && i < contactCount() ? contacts[size_t(i)] : ContactPoint{};
    }
};

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;  // the body's transform when attached, else the collider's
    Vec3 point;
    Vec3 normal;
    float distance = 0;
};

}  // namespace engine
