// What each drop-to-target game does of its own after the tap, beyond its result and delays.
#include "core/global_config.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/skeleton_animation.h"
#include "engine/tween/game_tween.h"
#include "minigames/tap_timing/crew_match.h"
#include "minigames/tap_timing/cut_meat62.h"
#include "minigames/tap_timing/drop_candy.h"
#include "minigames/tap_timing/hand_catch.h"
#include "minigames/tap_timing/help_the_boy.h"
#include "minigames/tap_timing/kiss_princess.h"
#include "minigames/tap_timing/planting_radishes.h"
#include "minigames/tap_timing/tap_timing_templates.h"
#include "minigames/tap_timing/teddy_bear.h"
#include "minigames/tap_timing/throw_word.h"
#include "sweep_driver.h"

using testing_support::ExpectError;

using namespace engine;

namespace {
// Each test builds one game alone, drives its sweep to a hit or a miss, taps, and then follows the
// game's own objects through the ending. Play puts a template on a fresh ladder, and TapOnTarget
// or TapOffTarget must come after it because both need a running sweep. The checks that follow
// depend on elapsed time: some wait for a visible event, others sample at fixed moments after the
// tap.
class TapTimingMembers : public SweepDriver {
  protected:
    // Tests call this repeatedly to restart with a new instance, so pointers taken from the
    // previous game must be fetched again. A failed assertion here leaves only this helper, not
    // the calling test.
    void Play(PrefabRef t) {
        BuildWith({t});
        PlayLadder(0);
        WaitAppeared();
        ASSERT_NE(game(), nullptr);
    }
    // Stops within half the win radius so the press is well inside it. The result is asserted
    // straight after the press, because isWin is settled there and not at the end of the
    // animation.
    void TapOnTarget() {
        ASSERT_TRUE(DriveUntilWithin(game()->distanceMatch * 0.5f));
        PressPlayArea();
        ASSERT_TRUE(game()->isWin);
    }
    // Three times the win radius puts the press clearly outside: with a radius of 0.3, the check
    // point is at least 0.9 away.
    void TapOffTarget() {
        ASSERT_TRUE(DriveUntilBeyond(game()->distanceMatch * 3));
        PressPlayArea();
        ASSERT_FALSE(game()->isWin);
    }
};

// The same template with its one step starting from another side.
PrefabRef WithSide(PrefabRef base, TypePos side) {
    // The base template is captured by value, so it stays available whenever the new prefab is
    // built. The side is overwritten after the base has built the level, since difficultyLevel[0]
    // exists only from then on.
    return MakePrefab(base->name(), [base, side](GameObject& root) {
        base->Build(root);
        root.GetComponent<LevelController>()->difficultyLevel[0].typePos = side;
    });
}
}  // namespace

TEST_F(TapTimingMembers, TheTargetIsPlacedByTheStartSideAndMiddleLeavesItWhereTheTemplatePutIt) {
    // Games take their side positions from one of two pairs of marks: the sweep's boundaries or
    // the separate PosLvl marks.
    enum class Place { Boundary, PosMarks };
    struct Case {
        const char* what;
        PrefabRef (*make)();
        Place place;
    } cases[] = {
        {"CrewMatch", CrewMatchTemplate, Place::PosMarks},
        {"ThrowWord", ThrowWordTemplate, Place::PosMarks},
        {"KissPrincess", KissPrincessTemplate, Place::PosMarks},
        {"TeddyBear", TeddyBearTemplate, Place::PosMarks},
        {"HandCatch", HandCatchTemplate, Place::Boundary},
        {"DropCandy", DropCandyTemplate, Place::Boundary},
    };
    for (const Case& c : cases) {
        for (TypePos side : {TypePos::Left, TypePos::Right, TypePos::Middle}) {
            SCOPED_TRACE(std::string(c.what) + " side " + std::to_string(int(side)));
            PrefabRef t = WithSide(c.make(), side);
            // The position is read from the template's asset before the game starts, so it is a
            // reference that a run has not touched.
            auto* asset = t->Asset()->GetComponentInChildren<MoveLoop>(true);
            float templateX = asset->targetObje->position().x;
            Play(t);
            MoveLoop* g = game();
            // Middle matches neither branch below and keeps the template's x. HandCatch on the
            // Right expects boundaryRight's x, while CrewMatch on the Left expects PosLvlLeft's.
            float expected = templateX;
            if (side == TypePos::Left)
                expected =
                    (c.place == Place::Boundary ? g->boundaryLeft : g->PosLvlLeft)->position().x;
            if (side == TypePos::Right)
                expected =
                    (c.place == Place::Boundary ? g->boundaryRight : g->PosLvRight)->position().x;
            EXPECT_FLOAT_EQ(g->targetObje->position().x, expected);
            EXPECT_FLOAT_EQ(g->targetObje->position().z, 0);
        }
    }
}

TEST_F(TapTimingMembers, CrewMatchSmilesOnAWinAndStillWinsWithoutTeeth) {
    ExpectError(MoveLoop::kWinLog);
    for (bool teeth : {true, false}) {
        SCOPED_TRACE(teeth);
        Play(CrewMatchTemplate());
        auto* g = GameAs<CrewMatch>();
        // The renderer is remembered before the field may be cleared, so its sprite can still be
        // read in the run without teeth.
        SpriteRenderer* mouth = g->teath.get();
        if (!teeth) g->teath = nullptr;
        TapOnTarget();
        ASSERT_TRUE(eng().StepUntil([this] { return Shown(complete()); }, 3));
        EXPECT_FLOAT_EQ(g->transform()->position().y, g->target->position().y);
        // Comparing with the flag checks both runs: the smile must appear when the field is set,
        // and must not when it is null.
        EXPECT_EQ(mouth->sprite() == g->smileTeath, teeth);
    }
}

TEST_F(TapTimingMembers, KissPrincessTurnsTheFrogIntoThePrinceOnAWin) {
    ExpectError(MoveLoop::kWinLog);
    Play(KissPrincessTemplate());
    auto* g = GameAs<KissPrincess>();
    TapOnTarget();
    // By 0.6 seconds the snap to the target and the exchange of figures must both be over.
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(g->transform()->position().x, g->target->position().x);
    EXPECT_TRUE(g->win->activeSelf());
    EXPECT_FALSE(g->targetObje->gameObject()->activeSelf());
    EXPECT_FALSE(g->transform()->GetChild(0)->gameObject()->activeSelf());
    EXPECT_TRUE(g->fxAppear->isPlaying());
}

TEST_F(TapTimingMembers, HandCatchClosesTheHandWhetherItCaughtOrNot) {
    ExpectError(MoveLoop::kWinLog);
    ExpectError(MoveLoop::kLoseLog);
    for (bool win : {true, false}) {
        SCOPED_TRACE(win);
        Play(HandCatchTemplate());
        auto* g = GameAs<HandCatch>();
        win ? TapOnTarget() : TapOffTarget();
        Seconds(0.3f);
        EXPECT_FALSE(g->hand->activeSelf());
        EXPECT_TRUE(g->handCatch->activeSelf());
        // A catch and a miss end at different heights, so each run is compared with its own mark,
        // while the closed hand is required in both.
        Transform* mark = win ? g->posMoveTarget.get() : g->posMoveTargetFail.get();
        EXPECT_FLOAT_EQ(g->transform()->position().y, mark->position().y);
    }
}

TEST_F(TapTimingMembers, DropCandyLetsGoAndFizzesOnAWin) {
    ExpectError(MoveLoop::kWinLog);
    Play(DropCandyTemplate());
    auto* g = GameAs<DropCandy>();
    TapOnTarget();
    // The hand becomes a sibling of the candy, so it no longer follows the candy's fall.
    EXPECT_EQ(g->handOut->parent(), g->transform()->parent());
    EXPECT_EQ(g->handOut->GetComponent<SpriteRenderer>()->sprite(), g->handDropSprite);
    // The hand's disappearance serves as the signal that the drop has finished; the candy's height
    // and the bubbles are checked only after it.
    ASSERT_TRUE(eng().StepUntil([g] { return !g->handOut->gameObject()->activeSelf(); }, 3));
    EXPECT_FLOAT_EQ(g->transform()->position().y, g->target->position().y);
    AirBubbleAnim* fizz = g->animAction.get();
    EXPECT_FLOAT_EQ(fizz->airBubble->localScale().y, 1.1f);
    EXPECT_FLOAT_EQ(fizz->airBubble1->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(fizz->airBubble1->GetComponent<SpriteRenderer>()->color().a, 1.0f);
}

TEST_F(TapTimingMembers, DropCandyMissFallsOntoTheBottleAndLosesAfterRealTimeEvenWhenTimeIsSlowed) {
    ExpectError(MoveLoop::kLoseLog);
    Play(DropCandyTemplate());
    auto* g = GameAs<DropCandy>();
    // The flag is cleared first so that its turning true marks the end of the wait after the miss.
    GlobalConfig::Ins()->isResetSound = false;
    TapOffTarget();
    Time::SetTimeScale(0.5f);
    EXPECT_EQ(g->GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_TRUE(g->targetObje->GetComponent<Collider2D>()->enabled());
    float start = Time::realtimeSinceStartup();
    float y0 = g->transform()->position().y;
    ASSERT_TRUE(eng().StepUntil([] { return GlobalConfig::Ins()->isResetSound; }, 3));
    // A wait in game time would take 2.4 real seconds at half speed, far outside this tolerance,
    // so 1.2 proves that it runs on real time.
    EXPECT_NEAR(Time::realtimeSinceStartup() - start, 1.2f, 0.05f);
    EXPECT_LT(g->transform()->position().y, y0 - 0.5f);
    EXPECT_FALSE(Shown(lose()));
    // The panel's own delay counts game time: 1.3 s at half speed.
    ASSERT_TRUE(eng().StepUntil([this] { return Shown(lose()); }, 4));
    EXPECT_NEAR(Time::realtimeSinceStartup() - start, 1.2f + 2.6f, 0.1f);
    // The time scale is shared by everything that runs, so it is set back to normal before the
    // test ends.
    Time::SetTimeScale(1);
}

TEST_F(TapTimingMembers, PlantingRadishesDropsTheSeedAndGrowsTheRadish) {
    ExpectError(MoveLoop::kWinLog);
    Play(PlantingRadishesTemplate());
    auto* g = GameAs<PlantingRadishes>();
    TapOnTarget();
    // Height at the moment of the tap, the base for measuring the fall below.
    float y0 = g->transform()->position().y;
    Seconds(0.05f);
    EXPECT_EQ(g->handOut->transform()->parent(), g->transform()->parent());
    EXPECT_EQ(g->handOut->sprite(), g->handDrop);
    Seconds(0.6f);
    EXPECT_LT(g->transform()->position().y, y0 - 1.5f);  // it fell into the hole
    // Full size marks the end of the growth; by then the bean, the hole and the hand must have
    // faded out completely.
    ASSERT_TRUE(eng().StepUntil([g] { return g->treeGrow->localScale().x >= 1.0f; }, 3));
    EXPECT_FLOAT_EQ(g->bean->color().a, 0);
    EXPECT_FLOAT_EQ(g->holeTree->color().a, 0);
    EXPECT_FLOAT_EQ(g->handOut->color().a, 0);
}

TEST_F(TapTimingMembers, HelpTheBoysAxeAlwaysHitsTheSameMarkAndOnlyTheRunTellsTheResult) {
    ExpectError(MoveLoop::kWinLog);
    ExpectError(MoveLoop::kLoseLog);
    for (bool win : {true, false}) {
        SCOPED_TRACE(win);
        Play(HelpTheBoyTemplate());
        auto* g = GameAs<HelpTheBoy>();
        win ? TapOnTarget() : TapOffTarget();
        // The axe's height when tapped is where the rope must part, so both masks are compared
        // with it later.
        float cutY = g->transform()->position().y;
        EXPECT_TRUE(g->axeAnim->enabled());
        // The spin stops when the axe arrives; the drop starts in that frame.
        ASSERT_TRUE(eng().StepUntil([g] { return !g->axeAnim->enabled(); }, 1));
        // The same x is demanded after a hit and after a miss: the axe's flight gives nothing
        // away.
        EXPECT_NEAR(g->transform()->position().x, g->posMoveTarget->position().x, 1e-4f);
        EXPECT_NEAR(g->maskStand->position().y, cutY, 1e-4f);
        EXPECT_NEAR(g->maskDrop->position().y, cutY, 1e-4f);
        EXPECT_EQ(g->maskDrop->parent()->GetComponent<Rigidbody2D>()->bodyType(),
                  RigidbodyType2D::Dynamic);
        ASSERT_TRUE(eng().StepUntil([this] { return ResultShown(); }, 6));
        // Only the boy's stopping place differs: the toilet after a win, the short mark after a
        // miss.
        Transform* stop = win ? g->posToilet.get() : g->posFailPassSoid.get();
        EXPECT_NEAR(g->theBoy->position().x, stop->position().x, 1e-4f);
        // On a win the sitting figure replaces the running one; on a miss the running figure stays
        // visible.
        EXPECT_EQ(g->theBoySit->activeSelf(), win);
        EXPECT_EQ(g->theBoy->gameObject()->activeSelf(), !win);
        // The boy who stopped short is still there to see, standing still.
        auto* skel = g->theBoy->GetComponent<SkeletonAnimation>();
        EXPECT_TRUE(skel->enabled());
        EXPECT_FLOAT_EQ(skel->timeScale(), 0);
    }
}

TEST_F(TapTimingMembers, CutMeat62DoesNotSnapAndDropsThePiecesAfterTheWinHasKilledEveryTween) {
    ExpectError(MoveLoop::kWinLog);
    Play(CutMeat62Template());
    auto* g = GameAs<CutMeat62>();
    // The two waits together stop the sweep off centre but inside the radius. With a radius of 1,
    // a frame landing at 0.85 already satisfies both, while one landing at 0.4 drives on until the
    // distance passes 0.5.
    ASSERT_TRUE(DriveUntilWithin(g->distanceMatch * 0.9f));
    ASSERT_TRUE(DriveUntilBeyond(g->distanceMatch * 0.5f));  // on the radius's edge, off the line
    ASSERT_LE(g->CheckDistance(), g->distanceMatch);
    float x = g->transform()->position().x;
    PressPlayArea();
    ASSERT_TRUE(g->isWin);
    EXPECT_FLOAT_EQ(g->transform()->position().x, x);
    EXPECT_TRUE(g->animator->activeSelf());
    // The pieces must still hang at 0.3 seconds and be released by 0.45, so these two samples
    // bracket the moment of the drop.
    Seconds(0.3f);
    EXPECT_TRUE(g->objHide->activeSelf());
    for (auto& piece : g->meatDrop)
        EXPECT_EQ(piece->bodyType(), RigidbodyType2D::Kinematic);
    Seconds(0.15f);
    EXPECT_FALSE(g->objHide->activeSelf());
    EXPECT_FALSE(g->objHideSpriteR->enabled());
    float y = g->meatDrop[0]->transform()->position().y;
    for (auto& piece : g->meatDrop)
        EXPECT_EQ(piece->bodyType(), RigidbodyType2D::Dynamic);
    Seconds(0.3f);
    EXPECT_LT(g->meatDrop[0]->transform()->position().y, y - 0.2f);
}

TEST_F(TapTimingMembers, TeddyBearsClawSwingsOnItsHingeThenStraightensGrabsAndLifts) {
    ExpectError(MoveLoop::kWinLog);
    Play(TeddyBearTemplate());
    auto* g = GameAs<TeddyBear>();
    Rigidbody2D* claw = g->hookRid.get();
    EXPECT_EQ(claw->bodyType(), RigidbodyType2D::Dynamic);
    float swing = 0;
    // The largest offset over 60 frames is kept, because a single sample could catch the claw as
    // it passes through the middle.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        swing = std::max(swing, std::abs(claw->transform()->localPosition().x));
    }
    EXPECT_GT(swing, 0.02f);  // the pushes set it swinging
    TapOnTarget();
    // A static body no longer answers to pushes or the hinge, so the claw stays straight while it
    // descends.
    EXPECT_EQ(claw->bodyType(), RigidbodyType2D::Static);
    EXPECT_FLOAT_EQ(claw->transform()->localPosition().x, 0);
    EXPECT_TRUE(Quat::Angle(claw->transform()->localRotation(), Quat::Identity()) < 0.01f);
    // The toy becoming a child of the claw is the grab itself, and it makes the toy rise with the
    // claw.
    ASSERT_TRUE(
        eng().StepUntil([g] { return g->targetObje->parent() == g->hookRid->transform(); }, 3));
    // Euler angles are reported from 0 to 360, so a turn of -20 degrees reads as 340; the two
    // hooks close by equal and opposite angles.
    EXPECT_NEAR(g->hook1->localEulerAngles().z, 360 - g->rotateHook, 0.01f);
    EXPECT_NEAR(g->hook2->localEulerAngles().z, g->rotateHook, 0.01f);
    ASSERT_TRUE(eng().StepUntil([this] { return Shown(complete()); }, 4));
    EXPECT_FLOAT_EQ(g->objLineHook->position().y, g->boundaryLeft->position().y);
}
