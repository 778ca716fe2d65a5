#pragma once
// 3D physics queries and settings, plus everything a game component needs for 3D physics.
// Queries sync moved transforms first and never report disabled colliders, inactive objects or
// objects waiting for destruction. A ray that starts inside a collider does not hit it.
#include <limits>
#include <vector>

#include "engine/core/layer_mask.h"
#include "engine/core/math.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/colliders3d.h"
#include "engine/physics3d/physics3d_types.h"
#include "engine/physics3d/rigidbody.h"

namespace engine {

class Physics {
  public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = -1;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    using QTI = QueryTriggerInteraction;

    // The nearest hit along the ray.
    static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers, QTI triggers = QTI::UseGlobal);
    static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers, QTI triggers = QTI::UseGlobal);
    // Every collider on the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction,
                                              float maxDistance = Infinity,
                                              int layerMask = DefaultRaycastLayers,
                                              QTI triggers = QTI::UseGlobal);

    static Vec3 gravity();
    static void SetGravity(Vec3 g);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool on);
    static void SyncTransforms();
};

}  // namespace engine
