// Contact handlers as the games rely on them: triggers met by tweened objects, collisions on both
// sides, and handlers that destroy, disable or move things.
#include <algorithm>
#include <functional>

#include "physics2d_fixture.h"

using namespace engine;
using namespace physics2d_testing;

namespace {

// Builds small 2D scenes, steps the engine and checks which trigger and collision calls each side
// of a pair receives, how often and when. The scenes put a ContactLog on the objects of interest,
// advance time with Frames, Seconds or StepUntil, and then count recorded entries by kind, or by
// kind and the other object's name. Objects are moved in three ways: by writing the transform, by
// gravity and by a body's velocity. Creation order matters in some scenes, because the object made
// first is told first and may change the other before its turn.
class Physics2DContacts : public Physics2DTest {
  protected:
    // Moves g along x from `from` to `to` over `seconds`, setting its position every frame as a
    // tween does.
    void Sweep(GameObject* g, float from, float to, float seconds) {
        // With 2 seconds this gives 120 steps, and the loop runs 121 frames because both end
        // points are visited. The duration must cover at least one frame, since the count is the
        // divisor below.
        int frames = int(seconds * 60);
        for (int i = 0; i <= frames; ++i) {
            float x = from + (to - from) * float(i) / float(frames);
            // Reads y and z back each frame so that x alone is driven and whatever else moves the
            // object is kept.
            Vec3 p = g->transform()->position();
            g->transform()->SetPosition({x, p.y, p.z});
            Frames(1);
        }
    }
    // Matches the whole entry, "Kind:Other", and gives the position of the first one. A missing
    // entry gives -1, which the order checks below must tell apart from position 0.
    static int Index(const std::vector<std::string>& v, const std::string& s) {
        auto it = std::find(v.begin(), v.end(), s);
        return it == v.end() ? -1 : int(it - v.begin());
    }
};

TEST_F(Physics2DContacts, ObjectMovedByItsTransformMeetsWhatItPassesOnce) {
    struct Case {
        const char* what;
        std::optional<RigidbodyType2D> moverBody;
        bool moverTrigger;
        bool zoneTrigger;
    };
    for (const Case& c :
         {Case{"body-less trigger through a body-less sensor", std::nullopt, true, true},
          Case{"body-less solid through a body-less sensor", std::nullopt, false, true},
          Case{"body-less trigger through a solid wall", std::nullopt, true, false},
          Case{"kinematic trigger through a solid wall", RigidbodyType2D::Kinematic, true, false},
          Case{"kinematic trigger through a sensor", RigidbodyType2D::Kinematic, true, true},
          Case{"static body trigger through a sensor", RigidbodyType2D::Static, true, true}}) {
        SCOPED_TRACE(c.what);
        // The six cases share one test body, so SetUp runs once for all of them. Each case needs
        // its own engine restart, and the static event log has to be emptied by hand.
        RestartEngine();
        Events().clear();
        GameObject* zone = Box("Zone", {0, 0}, {1, 1}, std::nullopt, c.zoneTrigger);
        GameObject* drill = Ball("Drill", {-3, 0}, 0.25f, c.moverBody, c.moverTrigger);
        ContactLog* z = Record(zone);
        ContactLog* d = Record(drill);
        // The drill covers 6 units in 120 steps, 0.05 per frame. With radius 0.25 against a half
        // width of 0.5 it overlaps the zone while x is between -0.75 and 0.75, roughly 30 frames,
        // so more than three stay calls are expected on each side.
        Sweep(drill, -3, 3, 2.0f);
        Frames(3);
        for (ContactLog* log : {z, d}) {
            std::string other = log == z ? "Drill" : "Zone";
            EXPECT_EQ(log->Count("TriggerEnter"), 1) << log->gameObject()->name;
            EXPECT_EQ(log->Count("TriggerExit"), 1) << log->gameObject()->name;
            EXPECT_GT(log->Count("TriggerStay"), 3) << log->gameObject()->name;
            EXPECT_EQ(log->Count("Collision"), 0);
            int enter = Index(log->mine, "TriggerEnter:" + other);
            int exit = Index(log->mine, "TriggerExit:" + other);
            EXPECT_GE(enter, 0);
            EXPECT_GT(exit, enter);
            // Three more frames ran with the drill at rest at x = 3, and nothing may have been
            // recorded after the exit.
            EXPECT_EQ(log->mine.back(), "TriggerExit:" + other);
        }
    }
}

// The zone covers x from -1 to 1 and the wall from 0 to 1, so they overlap from the start. Overlap
// alone must not produce calls: neither has a body and, unlike the drill in the sweep test,
// neither is moved.
TEST_F(Physics2DContacts, CollidersThatNeverMoveAndHaveNoBodyNeverMeet) {
    GameObject* zone = Box("Zone", {0, 0}, {2, 2}, std::nullopt, true);
    GameObject* wall = Box("Wall", {0.5f, 0}, {1, 1});
    ContactLog* z = Record(zone);
    ContactLog* w = Record(wall);
    Seconds(0.5f);
    EXPECT_TRUE(z->mine.empty());
    EXPECT_TRUE(w->mine.empty());
}

TEST_F(Physics2DContacts, CollisionEnterReachesBothSidesWithTheOtherCollider) {
    GameObject* ball = Ball("Ball", {0, 2}, 0.25f);
    GameObject* ground = Box("Ground", {0, -1}, {10, 2});
    ground->tag = "Ground";
    ContactLog* b = Record(ball);
    ContactLog* g = Record(ground);
    g->SetEnabled(false);  // handlers reach disabled components too
    // Has to be an ASSERT, because the code below dereferences the optional that the enter handler
    // fills.
    ASSERT_TRUE(eng().StepUntil([&] { return b->Count("CollisionEnter") > 0; }, 2.0f));
    Frames(1);
    EXPECT_EQ(b->Count("CollisionEnter"), 1);
    EXPECT_EQ(g->Count("CollisionEnter"), 1);
    EXPECT_EQ(b->mine.front(), "CollisionEnter:Ground");
    EXPECT_EQ(g->mine.front(), "CollisionEnter:Ball");

    // Each side sees the pair from its own place: collider, gameObject and rigidbody belong to the
    // other object, while otherCollider is the receiver's own. The ground has no body, hence the
    // null rigidbody here.
    const Collision2D& seenByBall = *b->last;
    EXPECT_EQ(seenByBall.collider, ground->GetComponent<Collider2D>());
    EXPECT_EQ(seenByBall.otherCollider, ball->GetComponent<Collider2D>());
    EXPECT_EQ(seenByBall.gameObject, ground);
    EXPECT_TRUE(seenByBall.gameObject->CompareTag("Ground"));
    EXPECT_EQ(seenByBall.rigidbody, nullptr);
    ASSERT_GE(seenByBall.contactCount(), 1);
    EXPECT_NEAR(seenByBall.GetContact(0).normal.y, 1.0f,
                1e-3f);  // from the ground towards the ball
    EXPECT_NEAR(seenByBall.GetContact(0).point.y, 0.0f, 0.03f);
    EXPECT_GT(seenByBall.relativeVelocity.y, 3.0f);  // the ground rushing up at the falling ball

    // The same contact seen from the ground. The normal and the relative velocity both change
    // sign, from +1 to -1 and from above 3 to below -3.
    const Collision2D& seenByGround = *g->last;
    EXPECT_EQ(seenByGround.gameObject, ball);
    EXPECT_EQ(seenByGround.rigidbody, ball->GetComponent<Rigidbody2D>());
    EXPECT_NEAR(seenByGround.GetContact(0).normal.y, -1.0f, 1e-3f);
    EXPECT_LT(seenByGround.relativeVelocity.y, -3.0f);

    ball->transform()->SetPosition({0, 3, 0});  // lifted off by hand
    Frames(2);
    EXPECT_EQ(b->Count("CollisionExit"), 1);
    EXPECT_EQ(g->Count("CollisionExit"), 1);
}

// Acts on the other object from inside its own enter handler.
class Smasher : public Component {
  public:
    // Must be set before the first contact with "Target", since calling an empty std::function
    // throws. Contacts with other names do not reach it.
    std::function<void(GameObject*)> act;
    void OnCollisionEnter2D(const Collision2D& c) override {
        if (c.gameObject->name == "Target") act(c.gameObject);
    }
    void OnTriggerEnter2D(Collider2D* other) override {
        if (other->gameObject()->name == "Target") act(other->gameObject());
    }
};

TEST_F(Physics2DContacts, HandlerThatDestroysOrDisablesTheOtherIsSafe) {
    struct Case {
        const char* what;
        bool trigger;
        std::function<void(GameObject*)> act;
    };
    for (const Case& c :
         {Case{"Destroy", false, [](GameObject* o) { Destroy(o); }},
          Case{"DestroyImmediate", false, [](GameObject* o) { DestroyImmediate(o); }},
          Case{"SetActive(false)", false, [](GameObject* o) { o->SetActive(false); }},
          Case{"Destroy, trigger", true, [](GameObject* o) { Destroy(o); }},
          Case{"DestroyImmediate, trigger", true, [](GameObject* o) { DestroyImmediate(o); }},
          Case{"collider disabled, trigger", true,
               [](GameObject* o) { o->GetComponent<Collider2D>()->SetEnabled(false); }}}) {
        SCOPED_TRACE(c.what);
        RestartEngine();
        Events().clear();
        // The ball is made first, so it is told first and acts before the target hears anything.
        GameObject* ball = Ball("Ball", {0, 1.5f}, 0.25f);
        GameObject* target = Box("Target", {0, 0}, {2, 1}, std::nullopt, c.trigger);
        GameObject* ground = Box("Ground", {0, -2}, {10, 1});
        ContactLog* b = Record(ball);
        ball->AddComponent<Smasher>()->act = c.act;
        // A Ref can be tested after the component is destroyed, where a raw pointer would dangle.
        // In the SetActive and disabled collider cases the component lives on, and its log must
        // then be empty.
        Ref<ContactLog> t = Record(target);
        Seconds(2.0f);
        std::string kind = c.trigger ? "Trigger" : "Collision";
        EXPECT_EQ(b->Count(kind + "Enter:Target"), 1);
        if (t) {
            // The streamed text is evaluated when the check fails, so front() is not called on an
            // empty log.
            EXPECT_TRUE(t->mine.empty()) << t->mine.front();
        }
        // The log reads the other object's name during the call, so this entry also shows that the
        // collider still led to its named object when the exit arrived, even after
        // DestroyImmediate.
        EXPECT_EQ(b->Count(kind + "Exit:Target"), 1);
        // The shared log outlives a destroyed target, so it covers the cases where the target's
        // own log is gone. Searching at position 0 finds entries received by the target, not the
        // ball's entries that end in its name.
        for (auto& e : Events())
            EXPECT_EQ(e.rfind("Target:", 0), std::string::npos) << e;
        EXPECT_EQ(b->Count("CollisionEnter:Ground"), 1);  // the ball fell on to the ground
        (void)ground;
    }
}

TEST_F(Physics2DContacts, DisablingAColliderEndsItsContactsForTheOtherSideOnly) {
    Box("Ground", {0, -1}, {10, 2});
    GameObject* zone = Box("Zone", {0, 0.5f}, {2, 1}, std::nullopt, true);
    // The ball settles at y = 0.25 on the ground, inside the zone's span of 0 to 1, so the trigger
    // contact lasts until something is switched off.
    GameObject* ball = Ball("Ball", {0, 0.5f}, 0.25f);
    ContactLog* z = Record(zone);
    ContactLog* b = Record(ball);
    Seconds(1.0f);
    ASSERT_EQ(b->Count("TriggerEnter:Zone"), 1);
    ASSERT_EQ(z->Count("TriggerEnter:Ball"), 1);

    auto* zc = zone->GetComponent<Collider2D>();
    zc->SetEnabled(false);
    EXPECT_EQ(b->mine.back(), "TriggerExit:Zone");  // at once, before the next step
    EXPECT_EQ(z->Count("TriggerExit"), 0);
    // Emptied so that the later counts on the zone's side start from here; the ball's log is kept,
    // which is why its next enter is number 2 and the zone's is number 1.
    z->mine.clear();
    Seconds(0.5f);
    EXPECT_EQ(b->Count("TriggerExit:Zone"), 1);
    EXPECT_TRUE(z->mine.empty());

    zc->SetEnabled(true);
    Frames(2);
    EXPECT_EQ(b->Count("TriggerEnter:Zone"), 2);
    EXPECT_EQ(z->Count("TriggerEnter:Ball"), 1);

    ball->SetActive(false);  // a pooled object put away
    EXPECT_EQ(z->mine.back(), "TriggerExit:Ball");
    ball->SetActive(true);
    Frames(2);
    EXPECT_EQ(z->Count("TriggerEnter:Ball"), 2);
}

TEST_F(Physics2DContacts, PooledPenDeactivatesItselfOnTouchAndIsReusedLater) {
    class Pen : public Component {
      public:
        int touches = 0;
        void OnTriggerEnter2D(Collider2D* other) override {
            if (other->CompareTag("Cup") || other->CompareTag("ColCheckTouch")) return;
            ++touches;
            // Deactivates the object from inside its own contact call. The component stays alive,
            // so p can still be read afterwards.
            gameObject()->SetActive(false);
        }
    };
    GameObject* ground = Box("Ground", {0, -1}, {10, 2});
    ContactLog* g = Record(ground);
    GameObject* pen = Box("Pen", {0, 2}, {0.2f, 0.6f}, RigidbodyType2D::Dynamic, true);
    auto* p = pen->AddComponent<Pen>();
    ASSERT_TRUE(eng().StepUntil([&] { return !pen->activeSelf(); }, 3.0f));
    EXPECT_EQ(p->touches, 1);
    Frames(3);
    EXPECT_EQ(g->Count("TriggerEnter:Pen"), 1);  // the ground, made first, heard it first
    EXPECT_EQ(g->Count("TriggerExit:Pen"), 1);   // and heard it end when the pen was put away
    // Moved while inactive, so that it comes back above the ground instead of where it last
    // touched it.
    pen->transform()->SetPosition({1, 2, 0});
    pen->SetActive(true);
    ASSERT_TRUE(eng().StepUntil([&] { return !pen->activeSelf(); }, 3.0f));
    EXPECT_EQ(p->touches, 2);
    EXPECT_EQ(g->Count("TriggerExit:Pen"), 2);
}

TEST_F(Physics2DContacts, SwitchingASolidToATriggerLetsTheBodyThrough) {
    GameObject* floor = Box("Floor", {0, -0.5f}, {4, 1});
    GameObject* ball = Ball("Ball", {0, 1}, 0.25f);
    ContactLog* b = Record(ball);
    Seconds(1.5f);
    ASSERT_EQ(b->Count("CollisionEnter:Floor"), 1);
    // Keeps the result independent of whether the ball fell asleep while resting on the floor.
    ball->GetComponent<Rigidbody2D>()->WakeUp();
    floor->GetComponent<Collider2D>()->SetIsTrigger(true);
    Seconds(1.0f);
    EXPECT_EQ(b->Count("CollisionExit:Floor"), 1);
    EXPECT_EQ(b->Count("TriggerEnter:Floor"), 1);
    EXPECT_EQ(b->Count("TriggerExit:Floor"), 1);
    // The floor's lower side is at -1, so a ball of radius 0.25 is clear of it below -1.25. Being
    // under -1.5 agrees with the trigger exit counted above.
    EXPECT_LT(Pos(ball).y, -1.5f);
}

// The tip has a collider but no body of its own, so it counts as part of the knife's body. Moving
// at 4 units a second from y = -2, the knife passes right through the apple in one second. Both
// knife and tip hear the enter, while the apple is told of the collider that touched it, the tip.
TEST_F(Physics2DContacts, ChildTriggerOfABodyReportsToTheChildAndTheBodysObject) {
    GameObject* knife = Box("Knife", {0, -2}, {0.2f, 0.2f}, RigidbodyType2D::Kinematic);
    GameObject* tip = GameObject::Create("Tip", knife->transform());
    auto* tc = tip->AddComponent<BoxCollider2D>();
    tc->SetSize({0.2f, 0.4f});
    tc->SetIsTrigger(true);
    GameObject* apple = Ball("AppleKnift", {0, 0}, 0.3f, std::nullopt);
    ContactLog* k = Record(knife);
    ContactLog* t = Record(tip);
    ContactLog* a = Record(apple);
    knife->GetComponent<Rigidbody2D>()->SetVelocity({0, 4});
    Seconds(1.0f);
    EXPECT_EQ(t->Count("TriggerEnter:AppleKnift"), 1);
    EXPECT_EQ(k->Count("TriggerEnter:AppleKnift"), 1);
    EXPECT_EQ(a->Count("TriggerEnter:Tip"), 1);
    EXPECT_EQ(a->Count("TriggerEnter:Knife"),
              0);  // the knife's own box is solid: no contact with a static
}

}  // namespace
