/*
 * Keeps a Bullet world in step with the game's transforms and turns Bullet's contacts into enter
 * and exit calls. A solid collider under a Rigidbody becomes a child of that body's compound
 * shape; triggers and body-less colliders get a Bullet object of their own. Change stamps show
 * which transforms moved, so poses go to Bullet before a step and come back after it. Touching
 * pairs are kept between steps and compared to queue events, sent last because handlers may remove
 * colliders and pairs. Bullet holds plain pointers, so an object leaves the world before it or its
 * shape is freed.
 */
#include "engine/physics3d/physics3d_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics3d_internal.h"
#include "engine/physics3d/rigidbody.h"

namespace engine {
namespace {

// A new pair touches at this separation or closer; a touching pair lets go beyond the larger one
// (Bullet's resting contacts hover around zero).
constexpr float kTouch = 0.002f;
constexpr float kRelease = 0.01f;

bool Near(Vec3 a, Vec3 b, float eps = 1e-5f) {
    return std::abs(a.x - b.x) <= eps && std::abs(a.y - b.y) <= eps && std::abs(a.z - b.z) <= eps;
}
// Expects unit quaternions. The absolute value makes q and -q equal, since both stand for the same
// rotation.
bool NearRot(Quat a, Quat b) {
    float d = std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 1.0f - d < 1e-9f;
}

// Once set, this callback replaces Bullet's own group and mask test, which is why that test is
// repeated here before the owners are compared.
struct Filter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        Rigidbody* r0 =
            Physics3DWorld::OwnerOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        Rigidbody* r1 =
            Physics3DWorld::OwnerOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (!r0 && !r1) return false;  // two body-less colliders
        return r0 != r1;               // parts of one body
    }
};

// Drag as a per-step divisor (v /= 1 + drag * dt), turned into Bullet's damping factor.
float Damping(float drag, float dt) {
    // Bullet scales velocity by (1 - damping)^dt each step, so this solves for the damping that
    // gives 1 / (1 + drag * dt). With drag 1 and dt 0.02: 1.02^-50 is about 0.37, damping about
    // 0.63, and 0.37^0.02 is again 1 / 1.02.
    if (drag <= 0) return 0;
    return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

// Sets only the part that differs, so a body at rest leaves its transform alone.
void WritePose(Transform* t, const btTransform& xf) {
    Vec3 p = FromBt(xf.getOrigin());
    Quat q = FromBt(xf.getRotation());
    if (!Near(t->position(), p, 1e-6f)) t->SetPosition(p);
    if (!NearRot(t->rotation(), q)) t->SetRotation(q);
}

}  // namespace

// The world keeps pointers to the four members above it, so it must stay declared after them:
// members are built in order and destroyed in reverse.
struct Physics3DWorld::Parts {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    Filter filter;
};

Physics3DWorld::Physics3DWorld() : parts_(std::make_unique<Parts>()) {
    parts_->world.setGravity(btVector3(0, -9.81f, 0));
    parts_->world.getPairCache()->setOverlapFilterCallback(&parts_->filter);
}

// The components have left by now (objects go before services).
Physics3DWorld::~Physics3DWorld() {
    shuttingDown_ = true;
}

void Physics3DWorld::Shutdown() {
    // From here on no step runs and no handler is called, but colliders and bodies can still be
    // removed.
    shuttingDown_ = true;
}

btDiscreteDynamicsWorld& Physics3DWorld::world() {
    return parts_->world;
}

Vec3 Physics3DWorld::gravity() const {
    return FromBt(parts_->world.getGravity());
}

void Physics3DWorld::SetGravity(Vec3 g) {
    parts_->world.setGravity(ToBt(g));
    // Bullet passes new gravity to active bodies only. Reapplying the state reaches sleeping ones
    // too and wakes the dynamic ones.
    for (Rigidbody* rb : bodies_)
        ApplyBodyState(rb);
}

Rigidbody* Physics3DWorld::OwnerOf(const btCollisionObject* o) {
    if (!o) return nullptr;
    if (o->getUserIndex() == kBodyObject) return static_cast<Rigidbody*>(o->getUserPointer());
    if (o->getUserIndex() == kColliderObject)
        return static_cast<Collider*>(o->getUserPointer())->host_;
    return nullptr;
}

// For a body, the child index is the position in children_, the order RebuildShape adds the shapes
// in. An index out of range still resolves when the body has a single child; with none or several
// the result is null and FindPairs skips the point.
Collider* Physics3DWorld::ColliderAt(const btCollisionObject* o, int child) {
    if (!o) return nullptr;
    if (o->getUserIndex() == kColliderObject) return static_cast<Collider*>(o->getUserPointer());
    if (o->getUserIndex() != kBodyObject) return nullptr;
    auto* rb = static_cast<Rigidbody*>(o->getUserPointer());
    if (child >= 0 && size_t(child) < rb->children_.size()) return rb->children_[size_t(child)];
    return rb->children_.size() == 1 ? rb->children_.front() : nullptr;
}

// The nearest usable body, starting at the collider's own object. A disabled Rigidbody, or one
// without a Bullet body, is passed over and the search goes on upwards.
Rigidbody* Physics3DWorld::FindHost(const Collider* c) {
    for (Transform* t = c->transform(); t; t = t->parent())
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody>();
            rb && rb->body_ && rb->isActiveAndEnabled())
            return rb;
    return nullptr;
}

// ---- bodies ----

void Physics3DWorld::AddBody(Rigidbody* rb) {
    bodies_.push_back(rb);
    // Starts empty; RebuildShape swaps in a filled compound as colliders join.
    rb->shape_ = std::make_unique<btCompoundShape>(false);
    btRigidBody::btRigidBodyConstructionInfo ci(rb->mass_, nullptr, rb->shape_.get(),
                                                btVector3(0, 0, 0));
    ci.m_friction = 0.6f;
    ci.m_restitution = 0.0f;
    rb->body_ = std::make_unique<btRigidBody>(ci);
    btRigidBody* b = rb->body_.get();
    b->setUserPointer(rb);
    b->setUserIndex(kBodyObject);
    btTransform xf = Pose3(rb->transform()->position(), rb->transform()->rotation());
    b->setWorldTransform(xf);
    b->setInterpolationWorldTransform(xf);
    b->setSleepingThresholds(0.05f, 0.05f);
    ApplyBodyState(rb);
    // Set after ApplyBodyState, which zeroes the velocities of a kinematic body.
    b->setLinearVelocity(ToBt(rb->velocity_));
    b->setAngularVelocity(ToBt(rb->angularVelocity_));
    // Marks the current pose as known, so the next SyncBody does not treat it as a move.
    rb->syncedStamp_ = rb->transform()->changeStamp();
    // Colliders below that had no body (or a farther one) join this one.
    std::vector<Collider*> list(colliders_);
    // A collider whose nearest body is still its present host is left alone, so a body further
    // down the tree keeps its parts.
    for (Collider* c : list)
        if (c->registered_ && c->isActiveAndEnabled() &&
            c->transform()->IsChildOf(rb->transform()) && FindHost(c) != c->host_)
            RebuildCollider(c);
}

void Physics3DWorld::RemoveBody(Rigidbody* rb) {
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), rb), bodies_.end());
    std::unique_ptr<btRigidBody> b = std::move(rb->body_);  // hosts are looked for without it
    if (b && b->isInWorld()) parts_->world.removeRigidBody(b.get());
    // Gathered by host_ rather than from children_, because trigger colliders are not listed
    // there. The list is complete before the loop below starts changing host_.
    std::vector<Collider*> attached;
    for (Collider* c : colliders_)
        if (c->host_ == rb) attached.push_back(c);
    for (Collider* c : attached) {
        if (c->isActiveAndEnabled()) {
            // Joins a body further up if there is one, else stands alone. The Detach inside does
            // not rebuild this body's shape, as body_ is already empty.
            RebuildCollider(c);
        } else {
            EndContacts(c);  // going down with the body's object; its own disable comes next
            Detach(c);
        }
    }
    rb->children_.clear();
    // The body points to the compound shape, so it goes first.
    b.reset();
    rb->shape_.reset();
}

// Takes the body out of the world and adds it again, because Bullet sorts bodies into its lists
// and sets their gravity when they are added. Each call also wakes a dynamic body.
void Physics3DWorld::ApplyBodyState(Rigidbody* rb) {
    btRigidBody* b = rb->body_.get();
    if (!b) return;
    btDiscreteDynamicsWorld& w = parts_->world;
    if (b->isInWorld()) w.removeRigidBody(b);
    if (rb->isKinematic_) {
        // A mass of zero makes Bullet mark the body static, so the flags are corrected after this
        // call, not before.
        b->setMassProps(0, btVector3(0, 0, 0));
        b->setCollisionFlags((b->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                             btCollisionObject::CF_KINEMATIC_OBJECT);
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
        b->forceActivationState(DISABLE_DEACTIVATION);
        // Clears the threshold a dynamic phase may have left, which turns continuous collision
        // off.
        b->setCcdMotionThreshold(0);
    } else {
        btVector3 inertia(0, 0, 0);
        float m = rb->mass_;
        btCompoundShape* s = rb->shape_.get();
        if (s->getNumChildShapes() == 0) {
            inertia = btVector3(1, 1, 1) * (0.1f * m);
        } else if (s->getNumChildShapes() == 1 &&
                   s->getChildTransform(0).getOrigin().length2() < 1e-10f) {
            // A lone centred child uses its own formula, since a compound estimates inertia from
            // its bounding box. A sphere of mass 1 and radius 1 gets 0.4 here, against about 0.67
            // from the box.
            s->getChildShape(0)->calculateLocalInertia(m, inertia);
        } else {
            s->calculateLocalInertia(m, inertia);
        }
        b->setCollisionFlags(b->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        b->setMassProps(m, inertia);
        // Must be the forced call: the plain setter refuses to leave DISABLE_DEACTIVATION, which a
        // kinematic phase sets.
        b->forceActivationState(ACTIVE_TAG);
        b->activate(true);
        if (s->getNumChildShapes() > 0) {
            btVector3 c;
            btScalar r;
            s->getBoundingSphere(c, r);
            // Motion of more than half the bounding radius in one step is swept with a smaller
            // sphere, so a fast body does not pass through thin things. With r = 1 and a 0.02 s
            // step, that starts above 25 units per second.
            b->setCcdMotionThreshold(r * 0.5f);
            b->setCcdSweptSphereRadius(r * 0.4f);
        }
    }
    b->updateInertiaTensor();
    // The damping fits this step length only; a new fixed step reaches the body the next time its
    // state is applied.
    float dt = Engine::Current() ? Time::fixedDeltaTime() : 0.02f;
    b->setDamping(Damping(rb->drag_, dt), Damping(rb->angularDrag_, dt));
    // Bullet multiplies forces and impulses by these factors, so 0 locks an axis. With only
    // FreezePositionY set, the linear factor is (1, 0, 1).
    auto f = [&](RigidbodyConstraints flag) {
        return HasFlag(rb->constraints_, flag) ? 0.0f : 1.0f;
    };
    b->setLinearFactor(btVector3(f(RigidbodyConstraints::FreezePositionX),
                                 f(RigidbodyConstraints::FreezePositionY),
                                 f(RigidbodyConstraints::FreezePositionZ)));
    b->setAngularFactor(btVector3(f(RigidbodyConstraints::FreezeRotationX),
                                  f(RigidbodyConstraints::FreezeRotationY),
                                  f(RigidbodyConstraints::FreezeRotationZ)));
    // Group and mask are given explicitly because Bullet's default for a kinematic body would
    // filter out static objects.
    w.addRigidBody(b, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // Added after: addRigidBody hands every body the world's gravity.
    if (rb->useGravity_) {
        b->setFlags(b->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b->setGravity(w.getGravity());
    } else {
        b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b->setGravity(btVector3(0, 0, 0));
    }
}

// Child i of the new compound is children_[i], which ColliderAt relies on. Does nothing while the
// body is being removed.
void Physics3DWorld::RebuildShape(Rigidbody* rb) {
    btRigidBody* b = rb->body_.get();
    if (!b) return;
    if (b->isInWorld()) parts_->world.removeRigidBody(b);
    auto compound = std::make_unique<btCompoundShape>(false);
    for (Collider* c : rb->children_)
        compound->addChildShape(Pose3(c->relPos_, c->relRot_), c->shape_.get());
    // The body is switched to the new shape before the assignment below frees the old one.
    b->setCollisionShape(compound.get());
    rb->shape_ = std::move(compound);
    ApplyBodyState(rb);
}

// ---- colliders ----

void Physics3DWorld::AddCollider(Collider* c) {
    // Set first, as RebuildCollider returns at once for an unregistered collider.
    c->registered_ = true;
    colliders_.push_back(c);
    RebuildCollider(c);
    c->syncedStamp_ = c->transform()->changeStamp();
}

void Physics3DWorld::RemoveCollider(Collider* c) {
    if (!c->registered_) return;
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
    // Cleared before any handler runs, so a nested removal returns early and this collider hears
    // nothing more itself.
    c->registered_ = false;
    // Comes before Detach so that the exit can still name the body this collider belonged to.
    EndContacts(c);
    Detach(c);
    c->shape_.reset();
}

// Undoes either form a collider can take: its own Bullet object, or a place in the host's
// compound. shape_ is kept, so the caller can free or replace it once Bullet no longer uses it.
void Physics3DWorld::Detach(Collider* c) {
    if (c->object_) {
        parts_->world.removeCollisionObject(c->object_.get());
        c->object_.reset();
    }
    if (Rigidbody* h = c->host_) {
        auto& ch = h->children_;
        auto it = std::find(ch.begin(), ch.end(), c);
        if (it != ch.end()) {
            ch.erase(it);
            RebuildShape(h);
        }
    }
    c->host_ = nullptr;
}

// Picks the host again and builds shape and placement anew. Pairs are keyed by collider serial,
// not by Bullet object, so a pair found touching again in the next step sends neither exit nor
// enter.
void Physics3DWorld::RebuildCollider(Collider* c) {
    if (!c->registered_) return;
    Detach(c);
    Rigidbody* host = FindHost(c);
    Transform* t = c->transform();
    c->scale_ = AbsScale(t);
    c->shape_ = c->MakeShape(c->scale_);
    Vec3 center = t->TransformPoint(c->center_);
    Quat rot = t->rotation();
    c->host_ = host;
    if (host) {
        Quat hr = host->transform()->rotation();
        // The offset in the host's rotated frame, without the host's scale. With the host at (10,
        // 0, 0) turned 90 degrees about z and the centre at (10, 2, 0), the result is (2, 0, 0).
        c->relPos_ = hr.Inverse() * (center - host->transform()->position());
        c->relRot_ = (hr.Inverse() * rot).Normalized();
    }
    if (host && !c->isTrigger_) {
        host->children_.push_back(c);
        RebuildShape(host);
        return;
    }
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(c->shape_.get());
    int flags = obj->getCollisionFlags();
    // A hosted trigger moves with its body, hence kinematic. Anything else without a host is
    // static.
    flags |= host ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c->isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    obj->setCollisionFlags(flags);
    if (host) obj->forceActivationState(DISABLE_DEACTIVATION);
    obj->setUserPointer(c);
    obj->setUserIndex(kColliderObject);
    obj->setFriction(0.6f);
    btTransform xf = host ? host->body_->getWorldTransform() * Pose3(c->relPos_, c->relRot_)
                          : Pose3(center, rot);
    obj->setWorldTransform(xf);
    obj->setInterpolationWorldTransform(xf);
    parts_->world.addCollisionObject(obj.get(), btBroadphaseProxy::DefaultFilter,
                                     btBroadphaseProxy::AllFilter);
    c->object_ = std::move(obj);
}

// ---- transforms -> bodies ----

void Physics3DWorld::SyncBody(Rigidbody* rb) {
    btRigidBody* b = rb->body_.get();
    Transform* t = rb->transform();
    uint64_t st = t->changeStamp();
    if (!b || st == rb->syncedStamp_) return;
    // Stored even if the check below finds the pose unchanged, so the comparison is not repeated
    // until the next change.
    rb->syncedStamp_ = st;
    Vec3 p = t->position();
    Quat q = t->rotation();
    const btTransform& cur = b->getWorldTransform();
    if (Near(FromBt(cur.getOrigin()), p) && NearRot(FromBt(cur.getRotation()), q)) return;
    btTransform xf = Pose3(p, q);
    b->setWorldTransform(xf);
    // With both poses equal Bullet sees no motion, so a teleported kinematic body pushes nothing
    // with a false velocity.
    b->setInterpolationWorldTransform(xf);
    b->activate(true);
    // Refreshes the broadphase box now, so that queries made before the next step find the body in
    // its new place.
    parts_->world.updateSingleAabb(b);
}

void Physics3DWorld::SyncCollider(Collider* c) {
    Transform* t = c->transform();
    uint64_t st = t->changeStamp();
    if (st == c->syncedStamp_) return;
    c->syncedStamp_ = st;
    Rigidbody* host = FindHost(c);
    if (host != c->host_ || !Near(AbsScale(t), c->scale_, 1e-6f)) {
        RebuildCollider(c);
        return;
    }
    Vec3 center = t->TransformPoint(c->center_);
    Quat rot = t->rotation();
    if (host) {
        Quat hr = host->transform()->rotation();
        Vec3 rel = hr.Inverse() * (center - host->transform()->position());
        // When host and collider move together the offset stays the same and nothing is rebuilt:
        // host x from 10 to 15 and centre x from 12 to 17 both give 2.
        if (!Near(rel, c->relPos_) || !NearRot((hr.Inverse() * rot).Normalized(), c->relRot_))
            RebuildCollider(c);
        return;
    }
    btCollisionObject* o = c->object_.get();
    if (!o) return;
    const btTransform& cur = o->getWorldTransform();
    if (Near(FromBt(cur.getOrigin()), center) && NearRot(FromBt(cur.getRotation()), rot)) return;
    btTransform xf = Pose3(center, rot);
    o->setWorldTransform(xf);
    o->setInterpolationWorldTransform(xf);
    parts_->world.updateSingleAabb(o);
}

void Physics3DWorld::SyncFollowers() {
    for (Collider* c : colliders_) {
        // Only hosted triggers pass: a hosted solid has no object of its own, and a body-less
        // collider has no host.
        if (!c->object_ || !c->host_ || !c->host_->body_) continue;
        btTransform xf = c->host_->body_->getWorldTransform() * Pose3(c->relPos_, c->relRot_);
        c->object_->setWorldTransform(xf);
        c->object_->setInterpolationWorldTransform(xf);
        parts_->world.updateSingleAabb(c->object_.get());
    }
}

// Bodies go first because rebuilt colliders and followers are placed from the body's pose.
void Physics3DWorld::SyncTransforms() {
    for (size_t i = 0; i < bodies_.size(); ++i)
        SyncBody(bodies_[i]);
    for (size_t i = 0; i < colliders_.size(); ++i)
        SyncCollider(colliders_[i]);
    SyncFollowers();
}

// ---- step ----

void Physics3DWorld::ApplyMoves() {
    for (Rigidbody* rb : bodies_) {
        btRigidBody* b = rb->body_.get();
        if (!b) continue;
        if (rb->hasMovePosition_ || rb->hasMoveRotation_) {
            btTransform xf = b->getWorldTransform();
            if (rb->hasMovePosition_) xf.setOrigin(ToBt(rb->movePosition_));
            if (rb->hasMoveRotation_) xf.setRotation(ToBt(rb->moveRotation_.Normalized()));
            rb->hasMovePosition_ = rb->hasMoveRotation_ = false;
            // A kinematic body keeps its last pose as the start of the sweep: Bullet derives the
            // velocity it pushes with from the two. A dynamic body is placed there.
            b->setWorldTransform(xf);
            if (!rb->isKinematic_) b->setInterpolationWorldTransform(xf);
            b->activate(true);
        }
        // Taken before the solver changes it, so that a collision can report the speed of
        // approach.
        rb->stepStartVelocity_ = FromBt(b->getLinearVelocity());
    }
}

void Physics3DWorld::WriteBack() {
    for (Rigidbody* rb : bodies_) {
        btRigidBody* b = rb->body_.get();
        // A sleeping dynamic body has not moved, so its transform is left alone.
        if (!b || (!rb->isKinematic_ && !b->isActive())) continue;
        WritePose(rb->transform(), b->getWorldTransform());
        // Read again after the write, or the next SyncBody would take this change for a move made
        // by the game.
        rb->syncedStamp_ = rb->transform()->changeStamp();
    }
}

void Physics3DWorld::FixedStep(float dt) {
    if (shuttingDown_ || dt <= 0) return;
    SyncTransforms();
    ApplyMoves();
    // ApplyMoves may have placed bodies elsewhere, so their triggers must follow before Bullet
    // looks for contacts.
    SyncFollowers();
    // Zero substeps makes Bullet advance once by exactly dt, without its own time accumulator.
    parts_->world.stepSimulation(dt, 0);
    WriteBack();
    SyncFollowers();

    std::map<PairKey, Pair> cur;
    FindPairs(cur);
    for (auto& [key, p] : pairs_) {
        auto it = cur.find(key);
        // A pair that changed between solid and trigger counts as ended, then begins anew below:
        // CollisionExit is queued first, then TriggerEnter.
        if (it == cur.end() || it->second.trigger != p.trigger)
            events_.push_back({p.trigger ? Kind::TriggerExit : Kind::CollisionExit, key, p});
    }
    for (auto& [key, p] : cur) {
        auto old = pairs_.find(key);
        if (old != pairs_.end() && old->second.trigger == p.trigger) {
            // Remembers which sides heard the enter, since only those get the exit.
            p.toldA = old->second.toldA;
            p.toldB = old->second.toldB;
        } else {
            events_.push_back({p.trigger ? Kind::TriggerEnter : Kind::CollisionEnter, key, p});
        }
    }
    // Must precede Dispatch, which looks pairs up here, records who was told, and stops when a
    // handler has ended one.
    pairs_ = std::move(cur);
    Dispatch();
}

void Physics3DWorld::FindPairs(std::map<PairKey, Pair>& out) {
    btCollisionDispatcher& d = parts_->dispatcher;
    for (int i = 0; i < d.getNumManifolds(); ++i) {
        btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            Collider* c0 = ColliderAt(o0, pt.m_index0);
            Collider* c1 = ColliderAt(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1 || !c0->registered_ || !c1->registered_) continue;
            // Ordering by serial gives the same key whichever way round Bullet lists the two
            // objects.
            Collider* lo = c0->serial_ < c1->serial_ ? c0 : c1;
            Collider* hi = lo == c0 ? c1 : c0;
            PairKey key{lo->serial_, hi->serial_};
            // At a separation of 0.005 a new pair does not start yet, while one already touching
            // goes on.
            float limit = pairs_.count(key) ? kRelease : kTouch;
            if (pt.getDistance() > limit) continue;
            auto [it, fresh] = out.try_emplace(key);
            Pair& p = it->second;
            // The first accepted point sets the normal and velocity for the whole pair; later ones
            // only add their position and separation.
            if (fresh) {
                p.a = lo;
                p.b = hi;
                p.trigger = lo->isTrigger_ || hi->isTrigger_;
                Vec3 n = FromBt(pt.m_normalWorldOnB);  // on o1, towards o0
                p.normal = lo == c0 ? -n : n;
                auto vel = [](const Collider* c) {
                    return c->host_ ? c->host_->stepStartVelocity_ : Vec3{};
                };
                p.relVelocity = vel(hi) - vel(lo);
            }
            p.points.push_back(FromBt(pt.getPositionWorldOnB()));
            p.separations.push_back(pt.getDistance());
        }
    }
}

void Physics3DWorld::EndContacts(Collider* c) {
    // Keys are collected first and looked up again one by one, because the handlers called below
    // may change pairs_.
    std::vector<PairKey> keys;
    for (auto& [key, p] : pairs_)
        if (key.first == c->serial_ || key.second == c->serial_) keys.push_back(key);
    for (const PairKey& key : keys) {
        auto it = pairs_.find(key);
        if (it == pairs_.end()) continue;
        Pair p = it->second;
        // Erased before delivery, so a nested call cannot send the same exit twice.
        pairs_.erase(it);
        if (shuttingDown_) continue;
        bool otherIsA = key.second == c->serial_;
        // A side that never heard the enter gets no exit.
        if (!(otherIsA ? p.toldA : p.toldB)) continue;
        Deliver({p.trigger ? Kind::TriggerExit : Kind::CollisionExit, key, p}, otherIsA);
    }
}

// ---- delivery ----

void Physics3DWorld::Dispatch() {
    std::vector<Event> events = std::move(events_);
    events_.clear();
    for (const Event& e : events) {
        if (shuttingDown_) return;
        if (e.kind == Kind::TriggerExit || e.kind == Kind::CollisionExit) {
            if (e.pair.toldA) Deliver(e, true);
            if (e.pair.toldB) Deliver(e, false);
            continue;
        }
        for (int side = 0; side < 2; ++side) {
            // Looked up again for the second side, as the first side's handlers may have ended the
            // pair.
            auto it = pairs_.find(e.key);
            if (it == pairs_.end()) break;
            Pair& p = it->second;
            Collider* self = side == 0 ? p.a.get() : p.b.get();
            bool& told = side == 0 ? p.toldA : p.toldB;
            // Recorded before Deliver: if a handler removes the other collider, EndContacts must
            // already see that this side was told. The pair may be gone when Deliver returns, so
            // neither p nor told may be used after it.
            told = self && self->registered_ && !IsDoomed3(self);
            if (told) Deliver(e, side == 0);
        }
    }
}

void Physics3DWorld::Deliver(const Event& e, bool sideA) {
    if (shuttingDown_) return;
    Ref<Collider> selfRef = sideA ? e.pair.a : e.pair.b;
    Ref<Collider> otherRef = sideA ? e.pair.b : e.pair.a;
    Collider* self = selfRef.get();
    if (!self || !otherRef || !self->registered_ || IsDoomed3(self)) return;
    bool enter = e.kind == Kind::TriggerEnter || e.kind == Kind::CollisionEnter;

    // Ids instead of pointers, because a handler may destroy components still waiting in the list.
    std::vector<ObjectId> targets;
    auto collect = [&](GameObject* g) {
        for (auto& comp : g->components())
            targets.push_back(comp->id());
    };
    collect(self->gameObject());
    if (self->host_ && self->host_->gameObject() != self->gameObject())
        collect(self->host_->gameObject());

    for (ObjectId id : targets) {
        auto* comp = static_cast<Component*>(Object::Resolve(id));
        if (!comp || comp->IsDestroyPending() || !comp->awoken() || dynamic_cast<Transform*>(comp))
            continue;
        // Both colliders are resolved again for each component, since the handler before may have
        // destroyed either.
        self = selfRef.get();
        Collider* other = otherRef.get();
        if (shuttingDown_ || !self || !other || !self->registered_ || IsDoomed3(self)) return;
        // Applies to enter only; an exit's pair has already left pairs_.
        if (enter && !pairs_.count(e.key)) return;
        if (!comp->gameObject()->activeInHierarchy() || IsDoomed3(comp)) continue;
        switch (e.kind) {
            case Kind::TriggerEnter:
                comp->OnTriggerEnter(other);
                break;
            case Kind::TriggerExit:
                comp->OnTriggerExit(other);
                break;
            default: {
                Collision col;
                col.collider = other;
                col.rigidbody = other->host_;
                col.gameObject = other->host_ ? other->host_->gameObject() : other->gameObject();
                col.transform = col.gameObject->transform();
                // The stored normal runs from a to b, while a handler expects it from the other
                // towards itself. For a box (a) resting on a floor (b) it is (0, -1, 0), so the
                // box gets (0, 1, 0) and the floor (0, -1, 0).
                Vec3 n = sideA ? -e.pair.normal : e.pair.normal;
                col.relativeVelocity = sideA ? e.pair.relVelocity : -e.pair.relVelocity;
                if (enter)
                    for (size_t i = 0; i < e.pair.points.size(); ++i)
                        col.contacts.push_back(
                            {e.pair.points[i], n, e.pair.separations[i], self, other});
                if (enter)
                    comp->OnCollisionEnter(col);
                else
                    comp->OnCollisionExit(col);
            }
        }
    }
}

}  // namespace engine
