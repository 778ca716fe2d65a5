/*
 * Runs the 2D simulation on a Box2D world and turns its results into enter, stay and exit calls on
 * components. FixedStep drives it: transforms changed by hand go into the bodies, the world is
 * stepped, poses are written back, and the pairs now touching are compared with those of the last
 * step to queue events, which go out last. Collisions come from Box2D's contact list, triggers
 * from a separate overlap pass. Both pair lists stay sorted by collider serials, which the lookups
 * and the merge depend on. Handlers may change the world during delivery, so pairs and components
 * are looked up again between calls.
 */
#include "engine/physics2d/physics2d_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/hinge_joint2d.h"
#include "engine/physics2d/physics2d_internal.h"
#include "engine/physics2d/pointer_events2d.h"
#include "engine/physics2d/rigidbody2d.h"

namespace engine {
namespace {

// Slack within which a transform and its body count as agreeing, so that rounding in a computed
// world pose is not taken for a move by hand.
constexpr float kPosEps = 1e-5f;
constexpr float kAngleEps = 1e-5f;

bool Near(Vec2 a, Vec2 b, float eps = kPosEps) {
    return std::abs(a.x - b.x) <= eps && std::abs(a.y - b.y) <= eps;
}

bool Doomed(const Component* c) {
    return IsDoomed(c);
}

// Gathers candidates only; returning true keeps the query going. The list is not emptied here, so
// it must be cleared before each query.
struct FixtureQuery : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
        found.push_back(f);
        return true;
    }
};

// The query compares bounding boxes, not shapes, so a near neighbour that does not touch may be
// woken too. It simply falls asleep again.
struct WakeQuery : b2QueryCallback {
    bool ReportFixture(b2Fixture* f) override {
        b2Body* b = f->GetBody();
        if (b->GetType() == b2_dynamicBody && !b->IsAwake()) b->SetAwake(true);
        return true;
    }
};

// Wakes dynamic bodies around b after b was moved by hand (Box2D leaves sleepers in place).
void WakeAround(b2World& w, b2Body* b) {
    // The boxes are computed from the body's current transform, so the new pose must be set before
    // this is called.
    WakeQuery q;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, b->GetTransform(), i);
            w.QueryAABB(&q, box);
        }
}

// Reads back the pointer that RebuildCollider stored in the fixture. It is null for a fixture
// without user data, which the contact code skips.
Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

Vec2 LossyScale2(const Transform* t) {
    Vec3 s = t->lossyScale();
    return {s.x, s.y};
}

// Writes position and rotation only where they differ by more than 1e-6, and keeps the object's z,
// which the 2D simulation knows nothing about.
void WritePose(Transform* t, b2Vec2 p, float angle) {
    Vec3 pos = t->position();
    if (std::abs(pos.x - p.x) > 1e-6f || std::abs(pos.y - p.y) > 1e-6f)
        t->SetPosition({p.x, p.y, pos.z});
    Quat q = t->rotation();
    if (std::abs(q.x) < 1e-6f && std::abs(q.y) < 1e-6f) {  // turned about z only, as 2D objects are
        // For a turn about z alone, q is (0, 0, sin(a/2), cos(a/2)), so the angle is twice
        // atan2(z, w): at 90 degrees both are 0.7071, atan2 gives 45 degrees, doubled 90.
        if (std::abs(AngleDiff(2 * std::atan2(q.z, q.w), angle)) > 1e-6f)
            t->SetRotation({0, 0, std::sin(angle * 0.5f), std::cos(angle * 0.5f)});
        return;
    }
    // The object is tilted out of the plane: its x and y Euler angles are kept and only the z
    // angle is replaced.
    if (std::abs(AngleDiff(PoseOf(t).angle, angle)) > 1e-6f) {
        Vec3 e = t->eulerAngles();
        t->SetRotation(Quat::Euler(e.x, e.y, angle * kRad2Deg));
    }
}

}  // namespace

// One object serves as all three Box2D callbacks and passes them on to the owner. Box2D keeps
// plain pointers to it, so it has to outlive the b2World.
struct Physics2DWorld::Listener : b2ContactListener, b2DestructionListener, b2ContactFilter {
    Physics2DWorld* owner = nullptr;
    void BeginContact(b2Contact* c) override { owner->OnBeginContact(c); }
    void SayGoodbye(b2Joint* j) override { owner->OnJointGone(j); }
    void SayGoodbye(b2Fixture* f) override { owner->OnFixtureGone(f); }
    // Triggers are found by our own overlap pass; Box2D only handles solid pairs.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        if (a->IsSensor() || b->IsSensor()) return false;
        // The base class still applies the category, mask and group rules to solid pairs.
        return b2ContactFilter::ShouldCollide(a, b);
    }
};

Physics2DWorld::Physics2DWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      listener_(std::make_unique<Listener>()) {
    listener_->owner = this;
    world_->SetContactListener(listener_.get());
    world_->SetDestructionListener(listener_.get());
    world_->SetContactFilter(listener_.get());
    // Colliders get pointer handlers as soon as there is a 2D world.
    if (Engine* e = Engine::Current()) e->Service<ColliderPointerEvents>();
}

Physics2DWorld::~Physics2DWorld() {
    // The components have unregistered by now (objects go before services).
    shuttingDown_ = true;
    // Detached first so that tearing down the world cannot call back into colliders or joints. The
    // world is then reset by hand while the listener still exists.
    world_->SetDestructionListener(nullptr);
    world_.reset();
}

// From here on FixedStep does nothing and no handler is called, but bodies and colliders can still
// be removed one by one.
void Physics2DWorld::Shutdown() {
    shuttingDown_ = true;
}

Vec2 Physics2DWorld::gravity() const {
    return FromB2(world_->GetGravity());
}
void Physics2DWorld::SetGravity(Vec2 g) {
    world_->SetGravity(ToB2(g));
    // Box2D does not integrate sleeping bodies, so without waking them they would hang where they
    // are under the new gravity.
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
}

// Made on first use and then shared. A default b2BodyDef gives a static body at the origin, and
// the world owns it.
b2Body* Physics2DWorld::groundBody() {
    if (!ground_) {
        b2BodyDef d;
        ground_ = world_->CreateBody(&d);
    }
    return ground_;
}

// ---- registration ----

void Physics2DWorld::AddBody(Rigidbody2D* rb) {
    bodies_.push_back(rb);
    rb->addedAtStep_ = stepCount_;
    rb->movedByTransform_ = false;
}

// A move counts only once a step has run since registration. For a collider added at stepCount_
// 10, changes made while the count is still 10 are initial placement; from 11 on they set the
// flag. The flag lets resting pairs begin or go on as triggers and is cleared in the next
// FixedStep.
void Physics2DWorld::MarkMoved(Collider2D* c) {
    if (stepCount_ > c->addedAtStep_) c->movedByTransform_ = true;
}
void Physics2DWorld::MarkMoved(Rigidbody2D* rb) {
    if (stepCount_ > rb->addedAtStep_) rb->movedByTransform_ = true;
}

// The b2Body is destroyed last, because the attached colliders still have fixtures on it that must
// be taken off first. With body_ already null, DestroyFixtures also skips the mass update for this
// body.
void Physics2DWorld::RemoveBody(Rigidbody2D* rb) {
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), rb), bodies_.end());
    b2Body* b = rb->body_;
    rb->body_ = nullptr;  // colliders looking for a host skip it from here on
    // Collected before acting, since EndContacts below calls handlers and those may change
    // colliders_.
    std::vector<Collider2D*> attached;
    for (Collider2D* c : colliders_)
        if (c->host_ == rb) attached.push_back(c);
    for (Collider2D* c : attached) {
        if (c->isActiveAndEnabled()) {
            // Moves the collider to the next active body up the hierarchy, or to a static body of
            // its own when there is none. Its contact pairs are kept.
            RebuildCollider(c);
        } else {
            // Going down with the body's object: its own disable comes next.
            EndContacts(c);
            DestroyFixtures(c);
            c->host_ = nullptr;
        }
    }
    // Joints still attached die with the body, and Box2D reports each one through SayGoodbye.
    if (b) world_->DestroyBody(b);
}

void Physics2DWorld::AddCollider(Collider2D* c) {
    // Must be set before the rebuild, which returns at once for an unregistered collider.
    c->registered_ = true;
    colliders_.push_back(c);
    RebuildCollider(c);
    // Taken after the build, so the next sync does not repeat the work for a transform that has
    // not changed since.
    c->syncedStamp_ = c->transform()->changeStamp();
    c->addedAtStep_ = stepCount_;
    c->movedByTransform_ = false;
}

// A second call does nothing. The order matters: contacts end while host_ is still set, so the
// exit can name the body, and DestroyFixtures needs host_ to update the mass.
void Physics2DWorld::RemoveCollider(Collider2D* c) {
    if (!c->registered_) return;
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
    // Cleared before EndContacts. The exit still reaches the partner, because Deliver requires
    // only the receiving collider to be registered.
    c->registered_ = false;
    EndContacts(c);
    DestroyFixtures(c);
    if (c->ownBody_) {
        world_->DestroyBody(c->ownBody_);
        c->ownBody_ = nullptr;
    }
    c->host_ = nullptr;
}

void Physics2DWorld::AddJoint(HingeJoint2D* j) {
    joints_.push_back(j);
}
void Physics2DWorld::RemoveJoint(HingeJoint2D* j) {
    joints_.erase(std::remove(joints_.begin(), joints_.end(), j), joints_.end());
}

// Box2D calls this when it destroys a body that still has fixtures, not for an explicit
// DestroyFixture. Dropping the pointer keeps the collider from destroying the same fixture again.
void Physics2DWorld::OnFixtureGone(void* fixture) {
    auto* f = static_cast<b2Fixture*>(fixture);
    if (Collider2D* c = ColliderOf(f)) {
        auto& v = c->fixtures_;
        v.erase(std::remove(v.begin(), v.end(), f), v.end());
    }
}

// Happens when one of the joint's bodies is destroyed. The pointer is dropped and the dirty flag
// makes the next FixedStep call Build again.
void Physics2DWorld::OnJointGone(void* joint) {
    auto* j = static_cast<b2Joint*>(joint);
    if (auto* h = reinterpret_cast<HingeJoint2D*>(j->GetUserData().pointer)) {
        h->joint_ = nullptr;
        h->dirty_ = true;
    }
}

// ---- colliders ----

Rigidbody2D* Physics2DWorld::FindHost(const Collider2D* c) {
    // Starts at the collider's own object and goes up to the root. A body that is disabled or has
    // no b2Body is passed over, so a collider can belong to a more distant ancestor.
    for (Transform* t = c->transform(); t; t = t->parent())
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody2D>();
            rb && rb->body_ && rb->isActiveAndEnabled())
            return rb;
    return nullptr;
}

// All fixtures of a collider sit on one body, so the first tells which. The body pointer is taken
// before they are destroyed, for the comparison at the end: mass is recomputed only if that body
// is still the host's.
void Physics2DWorld::DestroyFixtures(Collider2D* c) {
    if (c->fixtures_.empty()) return;
    b2Body* body = c->fixtures_.front()->GetBody();
    for (b2Fixture* f : c->fixtures_)
        f->GetBody()->DestroyFixture(f);
    c->fixtures_.clear();
    if (c->host_ && c->host_->body_ == body) c->host_->ApplyMass();
}

// Makes the fixtures anew from the current host, pose and scale. Pairs are keyed by collider
// serial and not by fixture, so a collider that still touches its partner at the next step goes on
// with stay instead of exit and enter.
void Physics2DWorld::RebuildCollider(Collider2D* c) {
    if (!c->registered_) return;
    DestroyFixtures(c);
    Rigidbody2D* host = FindHost(c);
    Transform* t = c->transform();
    Pose2 pose = PoseOf(t);
    b2Body* target;
    if (host) {
        if (c->ownBody_) {
            world_->DestroyBody(c->ownBody_);
            c->ownBody_ = nullptr;
        }
        Pose2 hp = PoseOf(host->transform());
        // The pose in the host's frame. With the host at (2, 0) turned 90 degrees and the collider
        // at (2, 1), the offset (0, 1) turned back by 90 degrees gives (1, 0).
        c->relPos_ = Rotate(pose.p - hp.p, -hp.angle);
        c->relAngle_ = AngleDiff(pose.angle, hp.angle);
        target = host->body_;
    } else {
        if (!c->ownBody_) {
            b2BodyDef d;
            d.type = b2_staticBody;
            d.position = ToB2(pose.p);
            d.angle = pose.angle;
            c->ownBody_ = world_->CreateBody(&d);
        } else {
            c->ownBody_->SetTransform(ToB2(pose.p), pose.angle);
        }
        // The body itself carries the pose here, so the shapes are built around its origin.
        c->relPos_ = {};
        c->relAngle_ = 0;
        target = c->ownBody_;
    }
    c->host_ = host;
    // Box2D bodies have no scale, so it is built into the shapes; it is remembered here so that a
    // later change can be noticed.
    c->scale_ = LossyScale2(t);
    ShapeBuilder2D builder(c->relPos_, c->relAngle_, c->scale_);
    c->BuildShapes(builder);
    for (auto& shape : builder.shapes()) {
        // CreateFixture clones the shape, so the builder's shapes may go away when this function
        // ends.
        b2FixtureDef fd;
        fd.shape = shape.get();
        fd.density = 1.0f;
        fd.friction = c->material_.friction;
        fd.restitution = c->material_.bounciness;
        fd.isSensor = c->isTrigger_;
        fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
        c->fixtures_.push_back(target->CreateFixture(&fd));
    }
    // Has to come after the loop: CreateFixture resets the body's mass from the fixture densities
    // each time.
    if (host) host->ApplyMass();
    if (target->GetType() != b2_dynamicBody) WakeAround(*world_, target);
}

// Finds the host again for the colliders at or below t and rebuilds those whose host changed. A
// collider whose nearest host is `leaving` is treated as having none and gets its own static body.
void Physics2DWorld::RehostColliders(Transform* t, Rigidbody2D* leaving) {
    std::vector<Collider2D*> list;
    for (Collider2D* c : colliders_)
        if (c->transform()->IsChildOf(t)) list.push_back(c);
    for (Collider2D* c : list) {
        if (!c->registered_ || !c->isActiveAndEnabled()) continue;
        Rigidbody2D* want = FindHost(c);
        if (want == leaving) want = nullptr;
        if (want != c->host_) RebuildCollider(c);
    }
}

// ---- transforms -> bodies ----

void Physics2DWorld::SyncBody(Rigidbody2D* rb) {
    b2Body* b = rb->body_;
    Transform* t = rb->transform();
    uint64_t st = t->changeStamp();
    // The stamp is a cheap first test. It can also change without moving the body, so the poses
    // are compared below before anything is touched.
    if (!b || st == rb->syncedStamp_) return;
    rb->syncedStamp_ = st;
    Pose2 p = PoseOf(t);
    if (Near(FromB2(b->GetPosition()), p.p) &&
        std::abs(AngleDiff(b->GetAngle(), p.angle)) <= kAngleEps)
        return;
    // Keep the body's running angle so that rotation() does not jump by whole turns.
    float angle = b->GetAngle() + AngleDiff(p.angle, b->GetAngle());
    // A body at 370 degrees whose transform is turned from 10 to 20 gets 370 + 10 = 380, not 20.
    // SetTransform leaves the velocities as they are.
    b->SetTransform(ToB2(p.p), angle);
    MarkMoved(rb);
    if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
    WakeAround(*world_, b);
}

// Does the least work that fits the change: nothing when the collider moved along with its host, a
// moved static body when it has no host, and a full rebuild when host, scale or the pose relative
// to the host changed.
void Physics2DWorld::SyncCollider(Collider2D* c) {
    Transform* t = c->transform();
    uint64_t st = t->changeStamp();
    if (st == c->syncedStamp_) return;
    c->syncedStamp_ = st;
    Vec2 scale = LossyScale2(t);
    Rigidbody2D* h = c->host_;
    if (h && h->transform() == t && h->body_ && h->isActiveAndEnabled()) {
        // On its own object's body: the fixtures move with the body; only a new scale matters.
        if (!Near(scale, c->scale_, 1e-6f)) {
            RebuildCollider(c);
            MarkMoved(c);
        }
        return;
    }
    // The host is searched again because a new parent, or a body enabled or disabled above, may
    // have changed it.
    Rigidbody2D* host = FindHost(c);
    if (host != c->host_ || !Near(scale, c->scale_, 1e-6f)) {
        RebuildCollider(c);
        MarkMoved(c);
        return;
    }
    Pose2 pose = PoseOf(t);
    if (host) {
        Pose2 hp = PoseOf(host->transform());
        Vec2 rel = Rotate(pose.p - hp.p, -hp.angle);
        float ra = AngleDiff(pose.angle, hp.angle);
        // Only the pose relative to the host counts. If the parent moved and carried the collider
        // along, it is unchanged and the fixtures stay.
        if (!Near(rel, c->relPos_) || std::abs(AngleDiff(ra, c->relAngle_)) > kAngleEps) {
            RebuildCollider(c);
            MarkMoved(c);
        }
        return;
    }
    b2Body* b = c->ownBody_;
    if (!b) return;
    if (Near(FromB2(b->GetPosition()), pose.p) &&
        std::abs(AngleDiff(b->GetAngle(), pose.angle)) <= kAngleEps)
        return;
    // The fixtures need no rebuild, since they are placed relative to this body.
    b->SetTransform(ToB2(pose.p), pose.angle);
    MarkMoved(c);
    WakeAround(*world_, b);
}

void Physics2DWorld::SyncTransforms() {
    // Box2D locks its world during Step and bodies cannot be moved then. Bodies are synced before
    // colliders, so a rebuilt collider is attached to a host already in its new place.
    if (inStep_) return;
    for (size_t i = 0; i < bodies_.size(); ++i)
        SyncBody(bodies_[i]);
    for (size_t i = 0; i < colliders_.size(); ++i)
        SyncCollider(colliders_[i]);
}

// ---- step ----

void Physics2DWorld::ApplyMoves(float dt) {
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        // A disabled body is skipped before its requests are cleared, so they wait until it is
        // enabled again.
        if (!b || !b->IsEnabled()) continue;
        // True for dynamic bodies as well: both kinds are driven by velocity, while static ones
        // are placed directly.
        bool kinematicLike = b->GetType() != b2_staticBody;
        if (rb->hasMovePosition_) {
            rb->hasMovePosition_ = false;
            if (kinematicLike) {
                rb->savedVelocity_ = FromB2(b->GetLinearVelocity());
                rb->restoreVelocity_ = true;
                // The velocity that covers the distance in exactly one step: from x = 1 to 1.5
                // with dt = 0.02 it is 25 units per second. Unlike a jump, this lets Box2D solve
                // contacts on the way. AfterStep puts the saved velocity back.
                b->SetLinearVelocity(ToB2((rb->movePosition_ - FromB2(b->GetPosition())) / dt));
                b->SetAwake(true);
            } else {
                b->SetTransform(ToB2(rb->movePosition_), b->GetAngle());
                MarkMoved(rb);
                WakeAround(*world_, b);
            }
        }
        if (rb->hasMoveRotation_) {
            rb->hasMoveRotation_ = false;
            float target = rb->moveRotation_ * kDeg2Rad;
            if (kinematicLike) {
                rb->savedAngularVelocity_ = b->GetAngularVelocity();
                rb->restoreAngular_ = true;
                // A plain difference without wrapping, so the target is measured on the same
                // running scale as the body's angle.
                b->SetAngularVelocity((target - b->GetAngle()) / dt);
                b->SetAwake(true);
            } else {
                b->SetTransform(b->GetPosition(), target);
                MarkMoved(rb);
            }
        }
        // Comes after the move requests, so a requested move along a frozen axis is cancelled too.
        // The position is kept because contacts can still push the body during the step; AfterStep
        // puts it back.
        if (b->GetType() == b2_dynamicBody && rb->constraints_ != RigidbodyConstraints2D::None) {
            rb->frozenPosition_ = FromB2(b->GetPosition());
            b2Vec2 v = b->GetLinearVelocity();
            if (HasFlag(rb->constraints_, RigidbodyConstraints2D::FreezePositionX)) v.x = 0;
            if (HasFlag(rb->constraints_, RigidbodyConstraints2D::FreezePositionY)) v.y = 0;
            b->SetLinearVelocity(v);
        }
    }
}

// Saved velocities are restored first and frozen axes zeroed second; the other way round, a
// restored velocity could bring back motion along a frozen axis. For a body moved by request, the
// restored value replaces what the solver left.
void Physics2DWorld::AfterStep() {
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        if (!b) continue;
        if (rb->restoreVelocity_) {
            rb->restoreVelocity_ = false;
            b->SetLinearVelocity(ToB2(rb->savedVelocity_));
        }
        if (rb->restoreAngular_) {
            rb->restoreAngular_ = false;
            b->SetAngularVelocity(rb->savedAngularVelocity_);
        }
        if (b->GetType() == b2_dynamicBody && b->IsEnabled()) {
            bool fx = HasFlag(rb->constraints_, RigidbodyConstraints2D::FreezePositionX);
            bool fy = HasFlag(rb->constraints_, RigidbodyConstraints2D::FreezePositionY);
            if (fx || fy) {
                b2Vec2 p = b->GetPosition(), v = b->GetLinearVelocity();
                if (fx) p.x = rb->frozenPosition_.x, v.x = 0;
                if (fy) p.y = rb->frozenPosition_.y, v.y = 0;
                // Skipped when nothing moved, since SetTransform also updates the body's boxes in
                // the broad phase.
                if (p != b->GetPosition()) b->SetTransform(p, b->GetAngle());
                b->SetLinearVelocity(v);
            }
        }
    }
}

void Physics2DWorld::WriteBack() {
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        if (!b || !b->IsEnabled() || b->GetType() == b2_staticBody) continue;
        // A sleeping body is not being moved by the simulation, so its transform is left alone.
        if (!b->IsAwake()) continue;
        WritePose(rb->transform(), b->GetPosition(), b->GetAngle());
        // Records the stamp caused by this very write; otherwise the next SyncBody would have to
        // examine it as a possible change by hand.
        rb->syncedStamp_ = rb->transform()->changeStamp();
    }
}

void Physics2DWorld::FixedStep(float dt) {
    if (shuttingDown_ || dt <= 0) return;
    SyncTransforms();
    // Joints are built after the sync, when the bodies stand where their transforms say, and
    // before the step that needs them.
    for (size_t i = 0; i < joints_.size(); ++i)
        if (joints_[i]->dirty_) joints_[i]->Build();
    ApplyMoves(dt);
    begun_.clear();
    // OnBeginContact fills begun_ only while this flag is set, and SyncTransforms does nothing
    // meanwhile.
    inStep_ = true;
    world_->Step(dt, velocityIterations, positionIterations);
    inStep_ = false;
    AfterStep();
    WriteBack();
    ++stepCount_;

    // Reads collisions_ as the previous step's list, so it must run before Compare swaps the new
    // list in. The same goes for triggers_ below.
    FindCollisions(scratch_);
    Compare(collisions_, scratch_, false);
    FindTriggers(scratch_);
    Compare(triggers_, scratch_, true);
    // Cleared after FindTriggers has used the flags and before Dispatch, so that moves made by
    // handlers count for the next step.
    for (Rigidbody2D* rb : bodies_)
        rb->movedByTransform_ = false;
    for (Collider2D* c : colliders_)
        c->movedByTransform_ = false;
    begun_.clear();
    // Last, when poses and pair lists are complete, because handlers may change any of them.
    Dispatch();
}

// ---- contacts ----

Physics2DWorld::Pair* Physics2DWorld::Find(Pairs& v, const PairKey& k, size_t hint) {
    // The hint is the index Compare saw. It fails when entries have been erased since; the key
    // check notices that and the binary search takes over, which needs the list sorted.
    if (hint < v.size() && v[hint].key == k) return &v[hint];
    auto it = std::lower_bound(v.begin(), v.end(), k,
                               [](const Pair& p, const PairKey& key) { return p.key < key; });
    return it != v.end() && it->key == k ? &*it : nullptr;
}

namespace {
// Sorts pairs by key and keeps the first of each key (colliders with several fixtures).
template <class V>
void SortUnique(V& v) {
    // The sort is stable, so the entry kept for a key is the one added first. For begun_ that is
    // the earliest contact of the step, with the velocity from before the impact.
    std::stable_sort(v.begin(), v.end(),
                     [](const auto& a, const auto& b) { return a.key < b.key; });
    v.erase(std::unique(v.begin(), v.end(),
                        [](const auto& a, const auto& b) { return a.key == b.key; }),
            v.end());
}
}  // namespace

Physics2DWorld::Contact Physics2DWorld::ContactOf(b2Contact* ct, const Collider2D* a) const {
    Contact out;
    b2WorldManifold wm;
    ct->GetWorldManifold(&wm);
    b2Fixture* fa = ct->GetFixtureA();
    b2Fixture* fb = ct->GetFixtureB();
    // Box2D's normal points from fixture A to B. When `a` is on fixture B, normal and velocity are
    // reversed, so the result always reads from `a` to the other collider.
    bool flip = ColliderOf(fa) != a;
    Vec2 n = FromB2(wm.normal);
    out.normal = flip ? -n : n;
    out.count = std::min(ct->GetManifold()->pointCount, 2);
    for (int i = 0; i < out.count; ++i) {
        out.points[i] = FromB2(wm.points[i]);
        out.separations[i] = wm.separations[i];
    }
    Vec2 va = FromB2(fa->GetBody()->GetLinearVelocity());
    Vec2 vb = FromB2(fb->GetBody()->GetLinearVelocity());
    // The other body's velocity minus a's, without spin: if a falls at (0, -5) onto something at
    // rest, the result is (0, 5).
    out.relVelocity = flip ? va - vb : vb - va;
    return out;
}

void Physics2DWorld::OnBeginContact(b2Contact* ct) {
    if (!inStep_) return;  // contacts rebuilt outside the step are judged by state at the next step
    Collider2D* ca = ColliderOf(ct->GetFixtureA());
    Collider2D* cb = ColliderOf(ct->GetFixtureB());
    if (!ca || !cb || ca == cb) return;
    // The lower serial comes first, so a pair has one key whichever fixture Box2D calls A: serials
    // 7 and 3 give {3, 7}.
    Collider2D* lo = ca->serial_ < cb->serial_ ? ca : cb;
    Collider2D* hi = lo == ca ? cb : ca;
    Pair p;
    p.key = {lo->serial_, hi->serial_};
    p.a = lo;
    p.b = hi;
    p.contact = ContactOf(ct, lo);  // velocities from before the impact is solved
    begun_.push_back(p);
}

void Physics2DWorld::FindCollisions(Pairs& out) {
    out.clear();
    for (b2Contact* ct = world_->GetContactList(); ct; ct = ct->GetNext()) {
        // The contact list also holds pairs whose boxes overlap while the shapes do not touch.
        if (!ct->IsTouching() || !ct->IsEnabled()) continue;
        Collider2D* ca = ColliderOf(ct->GetFixtureA());
        Collider2D* cb = ColliderOf(ct->GetFixtureB());
        if (!ca || !cb || ca == cb) continue;
        Collider2D* lo = ca->serial_ < cb->serial_ ? ca : cb;
        Collider2D* hi = lo == ca ? cb : ca;
        Pair& p = out.emplace_back();
        p.key = {lo->serial_, hi->serial_};
        p.a = lo;
        p.b = hi;
        p.asleep =
            !ct->GetFixtureA()->GetBody()->IsAwake() && !ct->GetFixtureB()->GetBody()->IsAwake();
        // A sleeping pair that was already touching sends nothing this step: skip its points.
        if (!p.asleep || !Find(collisions_, p.key)) p.contact = ContactOf(ct, lo);
    }
    SortUnique(out);
    if (begun_.empty()) return;
    SortUnique(begun_);
    size_t n = out.size();
    for (Pair& b : begun_) {
        // Only the first n entries are sorted, as the loop appends behind them. The iterators are
        // taken anew on each pass because push_back may move the storage.
        auto it = std::lower_bound(out.begin(), out.begin() + long(n), b.key,
                                   [](const Pair& p, const PairKey& key) { return p.key < key; });
        if (it != out.begin() + long(n) && it->key == b.key) {
            // The velocities read after the step already include the bounce, so the one recorded
            // at the begin of the contact replaces them.
            it->contact.relVelocity = b.contact.relVelocity;
        } else {
            out.push_back(b);  // began and ended inside this step: it still counts, exit follows
        }
    }
    if (out.size() != n) SortUnique(out);
}

// Tells whether a collider can start a trigger pair: it hangs on a non-static body, or it or its
// body was moved by hand since the last step. Two resting static colliders thus never begin one,
// even if they overlap.
bool Physics2DWorld::Mobile(const Collider2D* c) const {
    if (c->movedByTransform_) return true;
    if (c->host_) return c->host_->type_ != RigidbodyType2D::Static || c->host_->movedByTransform_;
    return false;
}

bool Physics2DWorld::Moved(const Collider2D* c) {
    return c->movedByTransform_ || (c->host_ && c->host_->movedByTransform_);
}

namespace {
// Colliders of one body do not trigger each other. If neither has a body, they belong together
// when one's object lies within the other's hierarchy. With a body on one side only, they are
// separate.
bool SameOwner(const Collider2D* a, const Collider2D* b) {
    Rigidbody2D* ha = a->attachedRigidbody();
    Rigidbody2D* hb = b->attachedRigidbody();
    if (ha || hb) return ha == hb;
    return a->transform()->IsChildOf(b->transform()) || b->transform()->IsChildOf(a->transform());
}
}  // namespace

// Queries the world with the box of each trigger shape and then tests the candidates exactly. Two
// triggers find each other from both sides, and shapes with several children repeat a pair;
// SortUnique leaves one entry.
void Physics2DWorld::FindTriggers(Pairs& out) {
    out.clear();
    FixtureQuery q;
    for (Collider2D* c : colliders_) {
        if (!c->isTrigger_) continue;
        for (b2Fixture* f : c->fixtures_) {
            b2Body* bf = f->GetBody();
            if (!bf->IsEnabled()) continue;
            for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
                b2AABB box;
                f->GetShape()->ComputeAABB(&box, bf->GetTransform(), i);
                q.found.clear();
                world_->QueryAABB(&q, box);
                for (b2Fixture* g : q.found) {
                    Collider2D* o = ColliderOf(g);
                    b2Body* bg = g->GetBody();
                    if (!o || o == c || bg == bf || !o->registered_) continue;
                    if (SameOwner(c, o)) continue;
                    Collider2D* lo = c->serial_ < o->serial_ ? c : o;
                    Collider2D* hi = lo == c ? o : c;
                    PairKey key{lo->serial_, hi->serial_};
                    // A pair already in progress goes on even when both sides are at rest; only a
                    // new one needs a mobile side. This also spares the costlier shape test below.
                    if (!Find(triggers_, key) && !Mobile(c) && !Mobile(o)) continue;
                    bool hit = false;
                    for (int32 j = 0; j < g->GetShape()->GetChildCount() && !hit; ++j)
                        hit = b2TestOverlap(f->GetShape(), i, g->GetShape(), j, bf->GetTransform(),
                                            bg->GetTransform());
                    if (!hit) continue;
                    Pair& p = out.emplace_back();
                    p.key = key;
                    p.a = lo;
                    p.b = hi;
                    // Marks a pair that sends no stay: both bodies asleep and neither side moved
                    // by hand.
                    p.asleep = !bf->IsAwake() && !bg->IsAwake() && !Moved(c) && !Moved(o);
                }
            }
        }
    }
    SortUnique(out);
}

// With {1,2} and {3,4} before and {3,4} and {5,6} now, it queues exit for {1,2}, stay for {3,4}
// and enter for {5,6}. Afterwards `prev` holds the new list and `cur` the old one, ready for reuse
// as scratch.
void Physics2DWorld::Compare(Pairs& prev, Pairs& cur, bool trigger) {
    Kind enter = trigger ? Kind::TriggerEnter : Kind::CollisionEnter;
    Kind stay = trigger ? Kind::TriggerStay : Kind::CollisionStay;
    Kind exit = trigger ? Kind::TriggerExit : Kind::CollisionExit;
    size_t i = 0, j = 0;
    // Both lists are sorted: one merge walk finds what ended, began and went on.
    while (i < prev.size() || j < cur.size()) {
        if (j == cur.size() || (i < prev.size() && prev[i].key < cur[j].key)) {
            // An exit carries the whole pair, as it is no longer in the list at delivery. Enter
            // and stay carry only the key and index and read the live entry.
            events_.push_back({exit, prev[i]});
            ++i;
        } else if (i == prev.size() || cur[j].key < prev[i].key) {
            events_.push_back({enter, Pair{cur[j].key, {}, {}, false, false, false, {}}, j});
            ++j;
        } else {
            // Carries over which sides were told of the enter, since only those may receive the
            // exit later.
            cur[j].toldA = prev[i].toldA;
            cur[j].toldB = prev[i].toldB;
            if (!cur[j].asleep)
                events_.push_back({stay, Pair{cur[j].key, {}, {}, false, false, false, {}}, j});
            ++i;
            ++j;
        }
    }
    std::swap(prev, cur);
}

// Ends the collider's pairs at once instead of at the next step. Only the partner is told, and
// only if it had received the enter; c itself gets no call.
void Physics2DWorld::EndContacts(Collider2D* c) {
    for (int pass = 0; pass < 2; ++pass) {
        bool trigger = pass == 1;
        Pairs& list = trigger ? triggers_ : collisions_;
        // Keys are copied and looked up again one by one, because a handler called below may
        // change the list.
        std::vector<PairKey> keys;
        for (const Pair& p : list)
            if (p.key.first == c->serial_ || p.key.second == c->serial_) keys.push_back(p.key);
        for (const PairKey& key : keys) {
            Pair* found = Find(list, key);
            if (!found) continue;
            Pair p = *found;
            // Erased before the handler runs, so a nested call cannot find the pair and send its
            // exit twice.
            list.erase(list.begin() + (found - list.data()));
            if (shuttingDown_) continue;
            bool otherIsA = key.second == c->serial_;
            if (!(otherIsA ? p.toldA : p.toldB)) continue;
            Deliver({trigger ? Kind::TriggerExit : Kind::CollisionExit, p}, otherIsA);
        }
    }
}

// ---- delivery ----

void Physics2DWorld::Dispatch() {
    // Taken out of events_ so that the list being walked cannot change under the loop.
    std::vector<Event> events;
    events.swap(events_);
    for (const Event& e : events) {
        if (shuttingDown_) return;
        if (IsExit(e.kind)) {
            if (e.pair.toldA) Deliver(e, true);
            if (e.pair.toldB) Deliver(e, false);
            continue;
        }
        bool enter = e.kind == Kind::TriggerEnter || e.kind == Kind::CollisionEnter;
        Pairs& list = IsTrigger(e.kind) ? triggers_ : collisions_;
        for (int side = 0; side < 2; ++side) {
            // Looked up for each side: the first side's handler may have ended the pair, and then
            // the second gets nothing.
            Pair* p = Find(list, e.pair.key, e.hint);
            if (!p) break;
            bool& told = side == 0 ? p->toldA : p->toldB;
            if (enter) {
                Collider2D* self = side == 0 ? p->a.get() : p->b.get();
                // Set before the call, so that if the handler ends the contact during its own
                // enter, EndContacts knows this side is owed an exit.
                told = self && self->registered_ && !Doomed(self);
            }
            if (told) Deliver(e, side == 0);
        }
    }
    events.clear();
    if (events_.empty()) events_.swap(events);  // keep the buffer
}

void Physics2DWorld::Deliver(const Event& e, bool sideA) {
    if (shuttingDown_) return;
    bool exit = IsExit(e.kind);
    Pairs& list = IsTrigger(e.kind) ? triggers_ : collisions_;
    // The pointer into the list is used only until the references and the contact are copied
    // below, since a handler can make it invalid.
    const Pair* pair = exit ? &e.pair : Find(list, e.pair.key, e.hint);
    if (!pair) return;
    Ref<Collider2D> selfRef = sideA ? pair->a : pair->b;
    Ref<Collider2D> otherRef = sideA ? pair->b : pair->a;
    Contact contact = pair->contact;
    Collider2D* self = selfRef.get();
    Collider2D* other = otherRef.get();
    // Only the receiver has to be registered. The other collider may be on its way out, which is
    // how RemoveCollider's exits get through.
    if (!self || !other || !self->registered_ || Doomed(self)) return;

    // Every component of the collider's object, then of its body's object when that differs.
    // Handlers may change anything, so the list is taken first and each call checks again.
    constexpr size_t kInline = 16;
    // Ids and not pointers, since a handler may destroy a component later in the list. The first
    // 16 stay on the stack; with k = 17 the id is moreIds[1].
    ObjectId inlineIds[kInline];
    std::vector<ObjectId> moreIds;
    size_t count = 0;
    auto collect = [&](GameObject* g) {
        for (auto& comp : g->components()) {
            if (comp.get() == g->transform()) continue;
            if (count < kInline)
                inlineIds[count] = comp->id();
            else
                moreIds.push_back(comp->id());
            ++count;
        }
    };
    collect(self->gameObject());
    if (self->host_ && self->host_->gameObject() != self->gameObject())
        collect(self->host_->gameObject());

    bool collision = !IsTrigger(e.kind);
    Collision2D col;
    Collider2D* colFor = nullptr;
    for (size_t k = 0; k < count; ++k) {
        auto* comp = static_cast<Component*>(
            Object::Resolve(k < kInline ? inlineIds[k] : moreIds[k - kInline]));
        if (!comp || comp->IsDestroyPending() || !comp->awoken()) continue;
        // For the first component these checks were just made. Afterwards a handler has possibly
        // run: enter and stay stop once the pair is gone, while an exit expects it to be gone.
        if (k > 0) {
            self = selfRef.get();
            other = otherRef.get();
            if (shuttingDown_ || !self || !other || !self->registered_ || Doomed(self)) return;
            if (!exit && !Find(list, e.pair.key, e.hint)) return;
        }
        if (!comp->gameObject()->activeInHierarchy() || Doomed(comp)) continue;
        switch (e.kind) {
            case Kind::TriggerEnter:
                comp->OnTriggerEnter2D(other);
                continue;
            case Kind::TriggerStay:
                comp->OnTriggerStay2D(other);
                continue;
            case Kind::TriggerExit:
                comp->OnTriggerExit2D(other);
                continue;
            default:
                break;
        }
        // Built when first needed and shared by the following components. It is rebuilt if a
        // handler changed either side's host, so that the body pointers stay current.
        if (collision && (colFor != other || col.rigidbody != other->host_ ||
                          col.otherRigidbody != self->host_)) {
            colFor = other;
            col = Collision2D{};
            col.collider = other;
            col.otherCollider = self;
            col.rigidbody = other->host_;
            col.otherRigidbody = self->host_;
            col.gameObject = other->host_ ? other->host_->gameObject() : other->gameObject();
            col.transform = col.gameObject->transform();
            // Stored from a's side: b sees the normal and the velocity reversed.
            Vec2 n = sideA ? -contact.normal : contact.normal;
            // The stored normal runs from a to b, while a receiver expects it to point towards
            // itself. For a box a on a floor b it is (0, -1): a gets (0, 1) and b gets (0, -1).
            // The velocity is b's minus a's, so a takes it as it is and b negated.
            Vec2 rv = sideA ? contact.relVelocity : -contact.relVelocity;
            col.relativeVelocity = rv;
            col.contacts.reserve(size_t(contact.count));
            if (!exit)
                for (int i = 0; i < contact.count; ++i)
                    col.contacts.push_back({contact.points[i], n, contact.separations[i], rv, other,
                                            self, col.rigidbody, col.otherRigidbody});
        }
        if (e.kind == Kind::CollisionEnter)
            comp->OnCollisionEnter2D(col);
        else if (e.kind == Kind::CollisionStay)
            comp->OnCollisionStay2D(col);
        else
            comp->OnCollisionExit2D(col);
    }
}

}  // namespace engine
