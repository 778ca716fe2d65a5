#pragma once
// The 3D physics world of the running engine over Bullet, stepped once per fixed step (after the
// fixed-step handlers) and created on first use.
//
// Each step: transforms moved since the last step teleport their bodies and body-less colliders;
// MovePosition/MoveRotation targets are applied (a kinematic body sweeps there, so Bullet gives it
// the velocity it pushes with); Bullet steps; dynamic and moved kinematic bodies write their pose
// back to their transforms; the touching pairs are compared with the last step's and the enter
// and exit handlers run on every component of both objects.
//
// Which pairs report: every pair in which at least one side has a Rigidbody, whatever its kind —
// dynamic, and also kinematic against kinematic and kinematic against body-less colliders (Bullet
// skips kinematic-static pairs by default; here they are kept so a kinematic piece driven into a
// wall hears of it). A pair is a trigger pair when either side is a trigger. Two body-less
// colliders never meet; colliders of the same body never meet each other.
// As in 2D: handlers run on disabled components too but never on inactive or destroyed objects
// nor for a disabled collider; a collider disabled or destroyed while touching sends exit at once
// to the other side; a handler that destroys the other object at once (DestroyImmediate) ends
// that event for the rest of its own side's components.
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

class btDiscreteDynamicsWorld;
class btCollisionObject;

namespace engine {

class Collider;
class Rigidbody;

class Physics3DWorld : public EngineService {
  public:
    Physics3DWorld();
    ~Physics3DWorld() override;

    int Order() const override { return -190; }
    void FixedStep(float dt) override;
    void Shutdown() override;

    Vec3 gravity() const;
    void SetGravity(Vec3 g);
    bool queriesHitTriggers = true;

    void SyncTransforms();

    // Internal: used by the components and queries.
    btDiscreteDynamicsWorld& world();
    void AddBody(Rigidbody* rb);
    void RemoveBody(Rigidbody* rb);
    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void RebuildCollider(Collider* c);
    void ApplyBodyState(Rigidbody* rb);  // mass, kind, gravity, damping, constraints
    void EndContacts(Collider* c);
    // The collider a Bullet object (and child shape index) stands for.
    static Collider* ColliderAt(const btCollisionObject* o, int childIndex);
    static Rigidbody* OwnerOf(const btCollisionObject* o);

  private:
    using PairKey = std::pair<uint64_t, uint64_t>;
    struct Pair {
        Ref<Collider> a, b;  // a has the lower creation order
        bool trigger = false;
        bool toldA = false, toldB = false;
        std::vector<Vec3> points;
        std::vector<float> separations;
        Vec3 normal;       // from a towards b
        Vec3 relVelocity;  // b minus a
    };
    enum class Kind { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };
    struct Event {
        Kind kind;
        PairKey key;
        Pair pair;
    };

    static Rigidbody* FindHost(const Collider* c);
    void Detach(Collider* c);
    void RebuildShape(Rigidbody* rb);
    void SyncBody(Rigidbody* rb);
    void SyncCollider(Collider* c);
    void SyncFollowers();
    void ApplyMoves();
    void WriteBack();
    void FindPairs(std::map<PairKey, Pair>& out);
    void Dispatch();
    void Deliver(const Event& e, bool sideA);

    struct Parts;
    std::unique_ptr<Parts> parts_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> colliders_;
    std::map<PairKey, Pair> pairs_;
    std::vector<Event> events_;
    bool shuttingDown_ = false;
};

}  // namespace engine
