// The penalty kick played headless: a kick in the zone scores and the keeper dives away, one
// outside it is saved, the edge of the zone, the aim points, and the time-out.
#include "minigames/own_sweep/catch_ball.h"
#include "engine/tween/game_tween.h"
#include "minigames/own_sweep/own_sweep_templates.h"
#include "minigames/tap_timing/sweep_driver.h"

using namespace engine;
using testing_support::ExpectError;

namespace {
class PenaltyKick : public SweepDriver {
  protected:
    // The template with its aim points cut to `aims` (-1 keeps them) and its start side set.
    void Play(int aims = -1, TypePos side = TypePos::Right) {
        BuildWith({MakePrefab("CatchBall", [aims, side](GameObject& root) {
            CatchBallTemplate()->Build(root);
            root.GetComponent<LevelController>()->difficultyLevel[0].typePos = side;
            if (aims >= 0)
                root.GetComponentInChildren<CatchBall>(true)->posAim.resize(size_t(aims));
        })});
        PlayLadder(0);
        WaitAppeared();
        ASSERT_NE(kick(), nullptr);
    }
    CatchBall* kick() const {
        return level() ? level()->GetComponentInChildren<CatchBall>(true) : nullptr;
    }
    // Stops the pointer `d` from the zone's centre and kicks; seconds until a panel shows.
    float KickAt(float d) {
        CatchBall* k = kick();
        GameTween::KillAll(false);
        Vec3 p = k->barPoint->position();
        k->barPoint->SetPosition({k->areaPoint->position().x + d, p.y, 0});
        PressPlayArea();
        float start = Time::time();
        if (!eng().StepUntil([this] { return ResultShown(); }, 5)) return -1;
        return Time::time() - start;
    }
    SpriteRenderer* Keeper() const { return kick()->goalLiar->GetComponent<SpriteRenderer>(); }
};
}  // namespace

TEST_F(PenaltyKick, InTheZoneScoresAndOutsideItIsSaved) {
    struct Case {
        const char* what;
        float offsetInRadii;
        bool scores;
    };
    for (Case c : {Case{"centre", 0, true}, Case{"edge", 0.9999f, true},
                   Case{"just outside", 1.05f, false}, Case{"far off", -3, false}}) {
        SCOPED_TRACE(c.what);
        Play();
        CatchBall* k = kick();
        const float keeperX = k->goalLiar->position().x;
        float t = KickAt(c.offsetInRadii * k->distanceMatch);
        EXPECT_EQ(k->isWin, c.scores);
        EXPECT_EQ(Shown(complete()), c.scores);
        EXPECT_EQ(Shown(lose()), !c.scores);
        EXPECT_NEAR(t, k->speedShoot + (c.scores ? 1.0f : 1.3f), 0.12f);
        EXPECT_EQ(k->objectDe[0]->activeSelf(), !c.scores);
        Vec3 ballAt = k->ball->position();
        Vec3 keeperAt = k->goalLiar->position();
        if (c.scores) {
            // The keeper dived to the other side of where it stood.
            EXPECT_NE(ballAt.x < keeperX, keeperAt.x < keeperX);
        } else {
            EXPECT_NEAR(Vec3::Distance(ballAt, keeperAt), 0, 1e-3f);
            EXPECT_EQ(Keeper()->color(), k->colorComplete);
        }
    }
}

TEST_F(PenaltyKick, AGoalToTheKeepersRightMirrorsItOntoTheFirstPointOnItsLeft) {
    Play(-1);
    CatchBall* k = kick();
    // Only the aim point on the right is left for the ball.
    k->posAim[0]->SetPosition({1.5f, 1.7f, 0});
    KickAt(0);
    EXPECT_TRUE(Keeper()->flipX());
    // The goal's panel stops every tween in the frame the ball lands, the dive's last bit too.
    EXPECT_NEAR(Vec3::Distance(k->goalLiar->position(), k->posAim[2]->position()), 0, 0.1f);
}

TEST_F(PenaltyKick, TheBallOnlyFliesToThePointsThatAreNotTheKeepers) {
    ExpectError(::testing::HasSubstr("no aim point, ball or keeper"));

    struct Case {
        int aims;
        bool anyOfFirstTwo;
    };
    for (Case c : {Case{4, true}, Case{3, false}, Case{2, false}, Case{1, false}}) {
        SCOPED_TRACE(c.aims);
        Play(c.aims);
        for (int i = 0; i < 20; ++i) {
            int a = kick()->PickAim();
            EXPECT_GE(a, 0);
            EXPECT_LT(a, c.anyOfFirstTwo ? 2 : 1);
        }
        EXPECT_GE(KickAt(0), 0) << "a kick must still end";
        EXPECT_NEAR(Vec3::Distance(kick()->ball->position(),
                                   kick()->posAim[size_t(kick()->PickAim())]->position()),
                    0, c.anyOfFirstTwo ? 10.0f : 1e-3f);
    }
    Play(0);
    EXPECT_GE(KickAt(0), 0) << "no aim point: the result still shows";
    EXPECT_TRUE(Shown(complete()));
}

TEST_F(PenaltyKick, TheZoneAndThePointerStartByTheStepsSide) {
    struct Case {
        TypePos side;
        float zoneX;  // of the template's per-side marks, or where it stood
    };
    for (Case c :
         {Case{TypePos::Left, -1.0f}, Case{TypePos::Right, 0.9f}, Case{TypePos::Middle, 0}}) {
        SCOPED_TRACE(int(c.side));
        Play(-1, c.side);
        EXPECT_NEAR(kick()->areaPoint->position().x, c.zoneX, 1e-4f);
    }
}

TEST_F(PenaltyKick, TheTimeRunningOutLosesAndLaterTapsDoNotKick) {
    Play();
    lm()->SetTimeGame(1);
    ASSERT_TRUE(eng().StepUntil([this] { return level()->isOverTime; }, 3));
    PressPlayArea();
    Frames(2);
    EXPECT_EQ(kick()->distanceChecked, 0);
    ASSERT_TRUE(eng().StepUntil([this] { return Shown(lose()); }, 3));
    EXPECT_FALSE(Shown(complete()));
}
