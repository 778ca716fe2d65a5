// The trigger that reports the first contact after the tap.
#include "minigames/tap_timing/get_interative.h"
#include "bare_loop.h"
#include "engine/physics2d/physics2d.h"
#include "sweep_driver.h"

using testing_support::ExpectError;

using namespace engine;

namespace {
// A trigger zone wired to a recording loop, with bodies carried into it by hand. Whether a contact
// counts depends on the tap, the body's tag and whether an earlier contact was already evaluated.
class TapTimingGetInterative : public SweepDriver {
  protected:
    // The level must be on screen before the probe is made: the probe needs the live loop, and
    // TapWith needs a level that already reads taps.
    void SetUp() override {
        SweepDriver::SetUp();
        BuildWith({Bare({})});
        PlayLadder(0);
        WaitAppeared();
        auto* zone = GameObject::Create("Zone");
        zone->transform()->SetPosition({0, -3, 0});
        auto* box = zone->AddComponent<BoxCollider2D>();
        box->SetIsTrigger(true);
        box->SetSize({1, 1});
        probe = zone->AddComponent<GetInterative>();
        probe->moveLoop = GameAs<RecordingLoop>();
        probe->callAction = [this] { ++actions; };
        probe->callIsCol = [this] { ++collisions; };
    }
    // A body parked away from the zone, to be moved into it.
    Transform* Body(const std::string& tag, float parkX) {
        auto* g = GameObject::Create("Body" + tag);
        g->tag = tag;
        g->transform()->SetPosition({parkX, 0, 0});
        auto* rb = g->AddComponent<Rigidbody2D>();
        // Without gravity the body stays parked at y 0. The zone spans -3.5 to -2.5, so a circle
        // of radius 0.2 is well clear of it until Enter moves it.
        rb->SetGravityScale(0);
        g->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
        return g->transform();
    }
    // The move is a jump, so a few frames are run for the physics to notice the overlap and call
    // the trigger.
    void Enter(Transform* body) {
        body->SetPosition({0, -3, 0});
        Frames(3);
    }
    void Leave(Transform* body) {
        body->SetPosition({body->position().x, 2, 0});
        Frames(3);
    }
    // The radius forces the outcome wherever the sweep happens to be: 100 covers the whole sweep,
    // 0 leaves no margin. The assert catches a tap that was not read or went the other way.
    void TapWith(bool win) {
        GameAs<RecordingLoop>()->distanceMatch = win ? 100.0f : 0.0f;
        TapPlayArea();
        ASSERT_EQ(game()->isWin, win);
    }
    Ref<GetInterative> probe;
    int actions = 0, collisions = 0;
};
}  // namespace

// The early body carries the matching tag on purpose: even a contact that would count must leave
// isChecked false, so the one after the tap is still evaluated.
TEST_F(TapTimingGetInterative, ContactsBeforeTheTapNeitherCountNorUseUpTheOneEvaluation) {
    ExpectError(MoveLoop::kWinLog);
    Transform* early = Body("Match", 2);
    Enter(early);
    Leave(early);
    EXPECT_FALSE(probe->isChecked);
    EXPECT_FALSE(probe->isMarch);
    EXPECT_EQ(collisions, 0);
    TapWith(true);
    Enter(Body("Match", -2));
    EXPECT_TRUE(probe->isMarch);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(collisions, 1);
    EXPECT_TRUE(Log::Contains(GetInterative::kMatchLog));
}

TEST_F(TapTimingGetInterative, OnlyTheFirstContactAfterTheTapIsEvaluatedWhateverItsTag) {
    ExpectError(MoveLoop::kWinLog);
    TapWith(true);
    // This contact matches nothing but uses up the single evaluation, which is why the matching
    // body after it changes nothing.
    Enter(Body("Untagged", 2));
    EXPECT_TRUE(probe->isChecked);
    Enter(Body("Match", -2));
    EXPECT_FALSE(probe->isMarch);
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(collisions, 0);
}

// The match itself and callIsCol do not depend on the result of the tap; only callAction needs the
// tap to have won.
TEST_F(TapTimingGetInterative, AMatchCallsTheWinActionOnlyAfterAWonTap) {
    ExpectError(MoveLoop::kLoseLog);
    TapWith(false);
    Enter(Body("Match", 2));
    EXPECT_TRUE(probe->isMarch);
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(collisions, 1);
}

// This tag sits between the two others: it reports the collision through callIsCol, yet it is no
// match, so callAction stays silent even after a won tap. Both log lines are written for the one
// contact.
TEST_F(TapTimingGetInterative, AFirstCheckContactReportsTheCollisionOnly) {
    ExpectError(MoveLoop::kWinLog);
    TapWith(true);
    Enter(Body("CheckColFirst", 2));
    EXPECT_FALSE(probe->isMarch);
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(collisions, 1);
    EXPECT_TRUE(Log::Contains(GetInterative::kConfirmLog));
    EXPECT_TRUE(Log::Contains(GetInterative::kNotMatchLog));
}
