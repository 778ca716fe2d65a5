#pragma once
// 2D physics queries and settings, plus everything a game component needs for 2D physics.
//
// Queries see the world as of now: transforms moved since the last step are synced first.
// Disabled colliders, colliders of inactive objects, objects waiting for destruction and bodies
// that are not simulated are never reported. Results that list several colliders come sorted:
// casts by distance, then by collider creation order; overlaps by collider creation order.
// Box2D gives polygons a 0.01 skin, which overlap and cast tests count as part of the shape.
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/layer_mask.h"
#include "engine/core/math.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/colliders2d.h"
#include "engine/physics2d/hinge_joint2d.h"
#include "engine/physics2d/physics2d_types.h"
#include "engine/physics2d/rigidbody2d.h"

namespace engine {

class Physics2D {
  public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = -1;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    using QTI = QueryTriggerInteraction;

    // A ray starting inside a collider hits it at distance 0 with the normal against the ray
    // (unless queriesStartInColliders is off).
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = Infinity,
                                int layerMask = DefaultRaycastLayers,
                                QTI triggers = QTI::UseGlobal);
    static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction,
                                                float distance = Infinity,
                                                int layerMask = DefaultRaycastLayers,
                                                QTI triggers = QTI::UseGlobal);
    // A circle swept along a direction; distance 0 lists what the circle overlaps where it is.
    static RaycastHit2D CircleCast(Vec2 origin, float radius, Vec2 direction,
                                   float distance = Infinity, int layerMask = DefaultRaycastLayers,
                                   QTI triggers = QTI::UseGlobal);
    static std::vector<RaycastHit2D> CircleCastAll(Vec2 origin, float radius, Vec2 direction,
                                                   float distance = Infinity,
                                                   int layerMask = DefaultRaycastLayers,
                                                   QTI triggers = QTI::UseGlobal);

    static Collider2D* OverlapPoint(Vec2 point, int layerMask = DefaultRaycastLayers,
                                    QTI triggers = QTI::UseGlobal);
    static std::vector<Collider2D*> OverlapPointAll(Vec2 point,
                                                    int layerMask = DefaultRaycastLayers,
                                                    QTI triggers = QTI::UseGlobal);
    static Collider2D* OverlapCircle(Vec2 point, float radius, int layerMask = DefaultRaycastLayers,
                                     QTI triggers = QTI::UseGlobal);
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 point, float radius,
                                                     int layerMask = DefaultRaycastLayers,
                                                     QTI triggers = QTI::UseGlobal);
    // A box of the given size turned by angle degrees about its centre.
    static Collider2D* OverlapBox(Vec2 point, Vec2 size, float angle,
                                  int layerMask = DefaultRaycastLayers,
                                  QTI triggers = QTI::UseGlobal);
    static std::vector<Collider2D*> OverlapBoxAll(Vec2 point, Vec2 size, float angle,
                                                  int layerMask = DefaultRaycastLayers,
                                                  QTI triggers = QTI::UseGlobal);

    // The collider the pointer is on at a world point: of those containing it (the "Ignore
    // Raycast" layer left out, triggers as queriesHitTriggers says), the one nearest the camera
    // (smallest z), then the first created. Null when there is none.
    static Collider2D* PickTopmost(Vec2 worldPoint);

    static Vec2 gravity();
    static void SetGravity(Vec2 g);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool on);
    static bool queriesStartInColliders();
    static void SetQueriesStartInColliders(bool on);
    static void SyncTransforms();

    // Screen point (logical pixels, origin bottom-left) to world point, used for pointer events on
    // colliders. Defaults to an orthographic camera of size 5 at the origin on a 1080 x 1920
    // screen; the renderer replaces it with the main camera's conversion.
    static std::function<Vec2(Vec2 screen)> screenToWorld;
};

}  // namespace engine
