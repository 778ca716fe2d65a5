#pragma once
// The 2D physics world of the running engine, stepped once per fixed step (after the fixed-step
// handlers) and created on first use.
//
// Each step: transforms that changed since the last step teleport their bodies (a tween moves a
// collider this way); pending MovePosition/MoveRotation calls drive their bodies; Box2D steps;
// dynamic and kinematic bodies write their pose back to their transforms; contacts are compared
// with the last step's and the handlers run, after the step, on every component of both objects.
//
// Which pairs report:
// - Collisions (two solid colliders): when at least one side is a dynamic body (Box2D's rule;
//   kinematic or static against kinematic or static never collide).
// - Triggers (either side a trigger): a pair starts touching only if at least one side is on a
//   dynamic or kinematic body, or was moved by its transform since the last step (so a tweened
//   body-less trigger or collider meets what it passes). Once touching, the pair reports stay and,
//   when apart, exit, whatever moves. Placing or sizing a collider before its first step is not
//   a move. Colliders on the same body never meet each other, nor body-less colliders on the same
//   object or an ancestor.
// - Handlers run on every component of the collider's object and, for a collider on a child of
//   its body, of the body's object too.
// - Handlers run on disabled components too (so a handler can re-enable its component), never on
//   an inactive or destroyed object, never for a disabled collider.
// - A collider that is disabled, deactivated or destroyed while touching sends exit at once to the
//   other side (if that side had been told of the contact); it is told nothing itself.
// - Stay events are not sent for a pair whose bodies are both asleep.
// - A handler that destroys the other object at once (DestroyImmediate) ends that event for the
//   rest of its own side's components; Destroy (end of frame) lets every component hear it.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics2d/physics2d_types.h"

class b2World;
class b2Body;
class b2Contact;

namespace engine {

class Collider2D;
class Rigidbody2D;
class HingeJoint2D;

class Physics2DWorld : public EngineService {
  public:
    Physics2DWorld();
    ~Physics2DWorld() override;

    int Order() const override { return -200; }
    void FixedStep(float dt) override;
    void Shutdown() override;

    Vec2 gravity() const;
    void SetGravity(Vec2 g);

    int velocityIterations = 8;
    int positionIterations = 3;
    bool queriesHitTriggers = true;
    bool queriesStartInColliders = true;

    // Pushes transforms moved since the last step into their bodies (queries call it first).
    void SyncTransforms();
    uint64_t stepCount() const { return stepCount_; }

    // Internal: used by the components.
    b2World& world() { return *world_; }
    b2Body* groundBody();
    void AddBody(Rigidbody2D* rb);
    void RemoveBody(Rigidbody2D* rb);
    void AddCollider(Collider2D* c);
    void RemoveCollider(Collider2D* c);
    void AddJoint(HingeJoint2D* j);
    void RemoveJoint(HingeJoint2D* j);
    // Re-attaches colliders under t after a body there appeared or went away.
    void RehostColliders(Transform* t, Rigidbody2D* leaving);
    // Builds (or rebuilds) the fixtures of a live collider for its current host, pose and scale.
    void RebuildCollider(Collider2D* c);
    void DestroyFixtures(Collider2D* c);
    // Ends every contact of c: the other sides hear exit now.
    void EndContacts(Collider2D* c);
    const std::vector<Collider2D*>& colliders() const { return colliders_; }
    void OnBeginContact(b2Contact* contact);
    void OnFixtureGone(void* fixture);
    void OnJointGone(void* joint);
    bool shuttingDown() const { return shuttingDown_; }
    // Notes a move made by hand; changes made before a new object's first step do not count.
    void MarkMoved(Collider2D* c);
    void MarkMoved(Rigidbody2D* rb);

  private:
    using PairKey = std::pair<uint64_t, uint64_t>;
    struct Contact {
        int count = 0;  // Box2D manifolds hold at most two points
        Vec2 points[2];
        float separations[2] = {0, 0};
        Vec2 normal;       // from a towards b
        Vec2 relVelocity;  // b's velocity minus a's
    };
    struct Pair {
        PairKey key;
        Ref<Collider2D> a, b;  // a has the lower creation order
        bool toldA = false, toldB = false;
        bool asleep = false;  // both bodies sleep: no stay events
        Contact contact;
    };
    using Pairs = std::vector<Pair>;  // sorted by key
    enum class Kind {
        TriggerEnter,
        TriggerStay,
        TriggerExit,
        CollisionEnter,
        CollisionStay,
        CollisionExit
    };
    struct Event {
        Kind kind;
        Pair pair;        // for exits, the pair as it was; otherwise looked up again when delivered
        size_t hint = 0;  // where the pair was in its list when the event was made
    };

    static Rigidbody2D* FindHost(const Collider2D* c);
    static Pair* Find(Pairs& v, const PairKey& k, size_t hint = size_t(-1));
    static bool IsTrigger(Kind k) {
        return k == Kind::TriggerEnter || k == Kind::TriggerStay || k == Kind::TriggerExit;
    }
    static bool IsExit(Kind k) { return k == Kind::TriggerExit || k == Kind::CollisionExit; }
    void SyncBody(Rigidbody2D* rb);
    void SyncCollider(Collider2D* c);
    void ApplyMoves(float dt);
    void AfterStep();
    void WriteBack();
    void FindTriggers(Pairs& out);
    void FindCollisions(Pairs& out);
    void Compare(Pairs& prev, Pairs& cur, bool trigger);
    void Dispatch();
    void Deliver(const Event& e, bool sideA);
    bool Mobile(const Collider2D* c) const;
    static bool Moved(const Collider2D* c);
    Contact ContactOf(b2Contact* c, const Collider2D* a) const;

    struct Listener;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    b2Body* ground_ = nullptr;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<HingeJoint2D*> joints_;
    Pairs triggers_, collisions_;
    Pairs begun_;  // first touches seen inside the current step, in the order seen
    Pairs scratch_;
    std::vector<Event> events_;
    bool inStep_ = false;
    bool shuttingDown_ = false;
    uint64_t stepCount_ = 0;
};

}  // namespace engine
