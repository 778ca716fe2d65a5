// The gingerbread man put together headless: every part stopped on its mark, a miss on the first
// and on a later part, the radius's edge, the upright tracks, taps on the interface and while a
// part moves to its place, the time-out, and a template that shows no part.
#include "minigames/own_sweep/cookie_man.h"
#include "engine/render/sprite_renderer.h"
#include "engine/sdk/mediation.h"
#include "engine/tween/game_tween.h"
#include "minigames/own_sweep/own_sweep_templates.h"
#include "minigames/tap_timing/sweep_driver.h"

using namespace engine;
using testing_support::AllowErrors;
using testing_support::ExpectError;

namespace {
class CookieManTest : public SweepDriver {
  protected:
    CookieMan* Play(PrefabRef tpl = CookieManTemplate()) {
        BuildWith({tpl});
        PlayLadder(0);
        WaitAppeared();
        return GameAs<CookieMan>();
    }
    CookieMan* man() const { return GameAs<CookieMan>(); }
    ObjectCheckMatch* part(size_t i) const { return man()->listObj[i].get(); }
    // Stops part i `d` from its mark along its track and taps.
    void StopAt(size_t i, float d) {
        ObjectCheckMatch* p = part(i);
        GameTween::Kill(p->transform());
        Vec3 mark = p->posTargetCheck->position();
        Vec3 at = p->transform()->position();
        if (p->moveDir == MoveDir::Vertical)
            at.y = mark.y + d;
        else
            at.x = mark.x + d;
        p->transform()->SetPosition(at);
        PressPlayArea();
    }
    // Waits until part i has been placed and the next one has come (or the level ended).
    bool Placed(size_t i) {
        return eng().StepUntil(
            [this, i] {
                return i + 1 >= man()->listObj.size() ? level()->isGameDone
                                                      : part(i + 1)->gameObject()->activeSelf();
            },
            2);
    }
};
}  // namespace

TEST_F(CookieManTest, EachPartMustStopWithinReachOfItsMark) {
    AllowErrors logs(::testing::AnyOf(ObjectCheckMatch::kWinLog, ObjectCheckMatch::kLoseLog));
    struct Case {
        const char* what;
        float offsets[4];  // in radii of each part's mark
        int missAt;        // -1: every part placed
    };
    const Case cases[] = {{"all on their marks", {0, 0, 0, 0}, -1},
                          {"on the radius's edge", {0.999f, -0.999f, 0.999f, -0.999f}, -1},
                          {"the first just beyond", {1.05f, 0, 0, 0}, 0},
                          {"the left arm far off", {0, 0.5f, -3, 0}, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Play();
        RecordSounds();
        float lastTap = 0;
        for (size_t i = 0; i < 4; ++i) {
            ObjectCheckMatch* p = part(i);
            ASSERT_TRUE(p->gameObject()->activeSelf());
            StopAt(i, c.offsets[i] * p->distanceMatch);
            lastTap = Time::time();
            if (int(i) == c.missAt) break;
            EXPECT_TRUE(p->isMatched);
            // Snapped onto the mark across the track, then moved to its place in the figure.
            ASSERT_TRUE(Placed(i));
            Vec3 at = p->transform()->position(), place = p->posMoveTarget->position();
            EXPECT_NEAR(p->moveDirTarget == MoveDir::Vertical ? at.y : at.x,
                        p->moveDirTarget == MoveDir::Vertical ? place.y : place.x, 1e-4f);
            EXPECT_NEAR(p->distanceChecked, 0, 1e-4f);  // measured again after the snap
        }
        const bool wins = c.missAt < 0;
        ASSERT_TRUE(eng().StepUntil([this] { return ResultShown(); }, 4));
        EXPECT_EQ(Shown(complete()), wins);
        EXPECT_EQ(Shown(lose()), !wins);
        if (wins) {
            // Four put-downs, the last one's move, then the panel 1.3 s later.
            EXPECT_EQ(std::count(SoundsHeard().begin(), SoundsHeard().end(), "SFX_PutDown"), 4);
            EXPECT_NEAR(Time::time() - lastTap, part(3)->speedDrop + 1.3f, 0.12f);
        } else {
            EXPECT_NEAR(Time::time() - lastTap, 1.3f, 0.12f);
            EXPECT_FALSE(part(size_t(c.missAt))->isMatched);
            // The parts after the miss never came.
            for (size_t i = size_t(c.missAt) + 1; i < 4; ++i)
                EXPECT_FALSE(part(i)->gameObject()->activeSelf());
        }
    }
}

TEST_F(CookieManTest, AnUprightTrackKeepsItsPartsXAndAFlatOneItsY) {
    AllowErrors logs(ObjectCheckMatch::kWinLog);
    Play();
    StopAt(0, 0);
    ASSERT_TRUE(Placed(0));
    StopAt(1, 0);
    ASSERT_TRUE(Placed(1));
    ObjectCheckMatch* arm = part(2);
    ASSERT_EQ(arm->moveDir, MoveDir::Vertical);
    const float x = arm->transform()->position().x;
    float low = 1e9f, high = -1e9f;
    for (int f = 0; f < 90; ++f) {
        Frames(1);
        Vec3 p = arm->transform()->position();
        EXPECT_FLOAT_EQ(p.x, x);
        low = std::min(low, p.y);
        high = std::max(high, p.y);
    }
    // It reached both ends of its post within a leg and a half.
    EXPECT_NEAR(low, arm->boundaryLeft->position().y, 0.05f);
    EXPECT_NEAR(high, arm->boundaryRight->position().y, 0.05f);
}

TEST_F(CookieManTest, TapsOnTheInterfaceOrWhileAPartMovesToItsPlaceChangeNothing) {
    AllowErrors logs(ObjectCheckMatch::kWinLog);
    Play();
    ObjectCheckMatch* body = part(0);
    Vec3 before = body->transform()->position();
    Press(InterfacePoint());
    Frames(3);
    EXPECT_FALSE(body->isMatched);
    EXPECT_NE(body->transform()->position().x, before.x);  // still sliding
    EXPECT_TRUE(body->hintObj->activeSelf());

    StopAt(0, 0);
    EXPECT_FALSE(body->hintObj->activeSelf());
    Frames(2);
    PressPlayArea();  // the body is on its way down; the head has not come yet
    Frames(1);
    EXPECT_FALSE(level()->isGameDone);
    EXPECT_FALSE(part(1)->gameObject()->activeSelf());
    ASSERT_TRUE(Placed(0));
    EXPECT_TRUE(part(1)->hintObj->activeSelf());
    EXPECT_FALSE(level()->isGameDone);
}

TEST_F(CookieManTest, TheTimeRunningOutLosesOnceAndTintsTheParts) {
    Play();
    RecordSounds();
    lm()->SetTimeGame(1);
    ASSERT_TRUE(eng().StepUntil([this] { return level()->isOverTime; }, 3));
    ASSERT_TRUE(WaitPanel(ShownPanel::Loss, 3));
    Seconds(1);
    EXPECT_TRUE(man()->isCallOverTime);
    EXPECT_EQ(std::count(SoundsHeard().begin(), SoundsHeard().end(), "SFX_Wrong"), 1);
    EXPECT_EQ(part(0)->icon->color(), man()->colorComplete);
    // The part stopped where the time ran out.
    Vec3 at = part(0)->transform()->position();
    Seconds(0.3f);
    EXPECT_EQ(part(0)->transform()->position(), at);
    EXPECT_FALSE(part(0)->isMatched);
}

TEST_F(CookieManTest, ATemplateThatShowsNoPartBringsInTheFirstOne) {
    Play(MakePrefab("CookieMan", [](GameObject& root) {
        CookieManTemplate()->Build(root);
        root.GetComponentInChildren<CookieMan>(true)->listObj[0]->gameObject()->SetActive(false);
    }));
    EXPECT_TRUE(part(0)->gameObject()->activeSelf());
    EXPECT_EQ(man()->stepCur.get(), part(0)->gameObject());
    ExpectError(ObjectCheckMatch::kWinLog);
    StopAt(0, 0);
    EXPECT_TRUE(part(0)->isMatched);
}

TEST_F(CookieManTest, TheRollingPinRollsAboveTheBottomBanner) {
    Play();
    Transform* pin = level()->transform()->Find("RollingPin");
    ASSERT_NE(pin, nullptr);
    auto* sprite = pin->GetComponentInChildren<SpriteRenderer>();
    // The banner is 50 dp high at the bottom of the screen.
    const float bannerTop = 50 * sdk::Mediation::GetScreenDensity();
    for (int i = 0; i < 12; ++i) {
        Seconds(0.25f);
        EXPECT_GT(ScreenOf(sprite->bounds().min()).y, bannerTop) << "at " << i * 0.25f << " s";
    }
}
