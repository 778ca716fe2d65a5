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
//   when apart, exit, whatever moves. Colliders on the same body never meet each other, nor
//   body-less colliders on the same object or an ancestor.
// - Handlers run on disabled components too (so a handler can re-enable its component), never on
//   an inactive or destroyed object, never for a disabled collider.
// - A collider that is disabled, deactivated or destroyed while touching sends exit at once to the
//   other side (if that side had been told of the contact); it is told nothing itself.
// - Stay events are not sent for a pair whose bodies are both asleep.
#include <cstdint>
#include <map>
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
    struct Pair {
        Ref<Collider2D> a, b;  // a has the lower creation order
        bool toldA = false, toldB = false;
        bool asleep = false;  // both bodies sleep: no stay events
    };
    enum class Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionStay, CollisionExit };
    struct Contact {
        std::vector<Vec2> points;
        std::vector<float> separations;
        Vec2 normal;        // from a towards b
        Vec2 relVelocity;   // b's velocity minus a's
    };
    struct Event {
        Kind kind;
        PairKey key;
        Ref<Collider2D> a, b;
        bool toldA = false, toldB = false;  // exits: which sides had heard of the contact
        Contact contact;
    };

    static Rigidbody2D* FindHost(const Collider2D* c);
    void SyncBody(Rigidbody2D* rb);
    void SyncCollider(Collider2D* c);
    void ApplyMoves(float dt);
    void AfterStep();
    void WriteBack();
    void FindTriggers(std::map<PairKey, Pair>& out);
    void FindCollisions(std::map<PairKey, Pair>& out, std::map<PairKey, Contact>& data);
    void Compare(std::map<PairKey, Pair>& prev, std::map<PairKey, Pair>& cur, bool trigger,
                 std::map<PairKey, Contact>* data);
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
    std::map<PairKey, Pair> triggers_, collisions_;
    std::map<PairKey, Contact> begun_;  // first touch seen inside the current step
    std::vector<Event> events_;
    bool inStep_ = false;
    bool shuttingDown_ = false;
    uint64_t stepCount_ = 0;
};

}  // namespace engine
