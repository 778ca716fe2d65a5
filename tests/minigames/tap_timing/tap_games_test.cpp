// The nine drop-to-target games played headless: tap at the target, off it, on its exact edge,
// over the interface, before the curtain, and let the time run out.
#include "tap_games.h"
#include "core/global_config.h"
#include "engine/storage/save_store.h"
#include "engine/tween/game_tween.h"
#include "sweep_driver.h"

using testing_support::ExpectError;

using namespace engine;

namespace {
// Frames of latency where one motion hands over to the next.
constexpr float kSlack = 0.12f;

// Runs each TEST_P below once per row of TapGames(). SetUp already starts a level, so a test can
// tap at once; tests that play several rounds call Start again for each.
class TapTimingGame : public SweepDriver, public ::testing::WithParamInterface<TapGameCase> {
  protected:
    void SetUp() override {
        SweepDriver::SetUp();
        BuildWith({GetParam().make()});
        Start();
    }
    void Start() {
        PlayLadder(0);
        WaitAppeared();
        ASSERT_NE(game(), nullptr);
    }
    // Taps in the play area; seconds of game time from the tap until `shown` holds.
    float TapAndTime(const std::function<bool()>& shown, float maxSeconds = 8) {
        PressPlayArea();
        // The clock starts once the press has returned; -1 stands for a time-out.
        float start = Time::time();
        if (!eng().StepUntil(shown, maxSeconds)) return -1;
        return Time::time() - start;
    }
    // True only if at least one active renderer exists and each active one has the completion
    // colour. Null and inactive entries are skipped, so an empty list gives false.
    bool Tinted() const {
        bool any = false;
        for (auto& r : game()->objChangeColor) {
            if (!r || !r->gameObject()->activeSelf()) continue;
            any = true;
            if (!(r->color() == game()->colorComplete)) return false;
        }
        return any;
    }
};
}  // namespace

TEST_P(TapTimingGame, TapAtTheTargetWinsAndShowsTheCompletionPanelAfterItsEnding) {
    ExpectError(MoveLoop::kWinLog);
    const TapGameCase& c = GetParam();
    // Half the radius leaves a margin for the sweep to move on during the frame of the tap and
    // still be a hit.
    ASSERT_TRUE(DriveUntilWithin(game()->distanceMatch * 0.5f));
    float t = TapAndTime([this] { return ResultShown(); });
    EXPECT_TRUE(game()->isWin);
    EXPECT_TRUE(Shown(complete()));
    EXPECT_FALSE(Shown(lose()));
    EXPECT_NEAR(t, c.winPanelAfter, kSlack);
    // The win moves the ladder on from level 0 to level 1; the loss test below expects it to stay
    // at 0.
    EXPECT_EQ(LevelPlaying(), 1);
}

TEST_P(TapTimingGame, TapOffTheTargetLosesAndShowsTheLossPanelAfterItsEnding) {
    ExpectError(MoveLoop::kLoseLog);
    const TapGameCase& c = GetParam();
    ASSERT_TRUE(DriveUntilBeyond(game()->distanceMatch * 3));
    // Cleared before the tap, so a true value at the end can only come from this round's loss.
    GlobalConfig::Ins()->isResetSound = false;
    PressPlayArea();
    float start = Time::time();
    Vec3 atTap = game()->transform()->position();
    // Long enough for a drop to show as movement, yet well before the shortest loss delay in the
    // table, 1.3 s.
    Seconds(0.3f);
    EXPECT_FALSE(game()->isWin);
    // Compares two truths: the object moved more than 0.01 exactly when the table says that a miss
    // moves it.
    EXPECT_EQ(Vec3::Distance(atTap, game()->transform()->position()) > 0.01f, c.missMoves);
    ASSERT_TRUE(eng().StepUntil([this] { return ResultShown(); }, 8));
    // Counted from the tap, so the 0.3 s already waited is part of the measured delay.
    EXPECT_NEAR(Time::time() - start, c.losePanelAfter, kSlack);
    EXPECT_TRUE(Shown(lose()));
    EXPECT_FALSE(Shown(complete()));
    EXPECT_EQ(GlobalConfig::Ins()->isResetSound, c.loseResetsSound);
    EXPECT_TRUE(Tinted());
    EXPECT_EQ(LevelPlaying(), 0);
}

TEST_P(TapTimingGame, ATapExactlyTheRadiusAwayWinsAndJustBeyondLoses) {
    ExpectError(MoveLoop::kWinLog);
    ExpectError(MoveLoop::kLoseLog);
    struct Case {
        const char* what;
        float offsetInRadii;
        bool exactRadius;  // the radius is set to the distance measured
        bool win;
    } cases[] = {
        {"on the target", 0, false, true},
        {"the radius away on one side", 1, true, true},
        {"the radius away on the other side", -1, true, true},
        {"just beyond the radius", 1.05f, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Start();
        float radius = game()->distanceMatch;
        float d = PlaceAt(radius * k.offsetInRadii);
        // Placing involves float rounding, so the measured distance may differ slightly from the
        // radius. Taking the measurement as the radius makes the two equal and tests that the edge
        // itself counts as a hit.
        if (k.exactRadius) game()->distanceMatch = d;
        TapPlayArea();
        EXPECT_TRUE(level()->isGameDone);
        EXPECT_EQ(game()->isWin, k.win) << "distance " << d << " radius " << game()->distanceMatch;
    }
}

TEST_P(TapTimingGame, TapsOverTheInterfaceOrBeforeTheCurtainAreIgnored) {
    // Over the in-level menu: the sweep goes on and nothing ends.
    Vec3 before = game()->transform()->position();
    TapInterface();
    Seconds(0.2f);
    EXPECT_FALSE(level()->isGameDone);
    EXPECT_GT(Vec3::Distance(before, game()->transform()->position()), 0.01f);
    // A fresh level, tapped while its curtain is still up.
    PlayLadder(0);
    // Few enough frames that the curtain is still up, which the next assertion confirms.
    Frames(2);
    ASSERT_FALSE(level()->isGameAppeared);
    TapPlayArea();
    EXPECT_FALSE(level()->isGameDone);
    WaitAppeared();
    // The sweep must be running after the early tap; the 2 s that follow would reveal a tap that
    // was remembered and acted on late.
    EXPECT_TRUE(GameTween::IsTweening(game()->transform()));
    Seconds(2.0f);
    EXPECT_FALSE(ResultShown());
}

TEST_P(TapTimingGame, ASecondTapChangesNothing) {
    ExpectError(MoveLoop::kWinLog);
    ASSERT_TRUE(DriveUntilWithin(game()->distanceMatch * 0.5f));
    TapPlayArea();
    ASSERT_TRUE(game()->isWin);
    Frames(5);
    TapPlayArea();
    EXPECT_TRUE(game()->isWin);
    ASSERT_TRUE(eng().StepUntil([this] { return ResultShown(); }, 8));
    EXPECT_TRUE(Shown(complete()));
    // Exactly 1: a second tap that counted as another win could push the ladder further.
    EXPECT_EQ(LevelPlaying(), 1);
}

TEST_P(TapTimingGame, TimeOutLosesAndTintsOnce) {
    lm()->SetTimeGame(1);
    ASSERT_TRUE(eng().StepUntil([this] { return level()->isOverTime; }, 3));
    // Gives the tint time to be applied before it is checked.
    Seconds(0.3f);
    EXPECT_TRUE(Tinted());
    // Put the colours back: the tint must not come again, however many frames follow.
    for (auto& r : game()->objChangeColor)
        if (r) r->SetColor(Color::White());
    // Serves two checks: a tint applied on later frames would replace the white, and the loss
    // panel must be up about 1.8 s after the time ran out.
    Seconds(1.5f);
    for (auto& r : game()->objChangeColor)
        if (r) {
            EXPECT_EQ(r->color(), Color::White()) << r->gameObject()->name;
        }
    EXPECT_TRUE(Shown(lose()));
    EXPECT_FALSE(game()->isWin);
}

// GoogleTest applies this to the whole suite, so the TEST_P defined below it runs for each game
// too.
INSTANTIATE_TEST_SUITE_P(TapTimingGames, TapTimingGame, ::testing::ValuesIn(TapGames()),
                         [](const auto& p) { return p.param.name; });

TEST_P(TapTimingGame, EachEndingSoundsAsItsGameAndItsPanel) {
    const TapGameCase& c = GetParam();
    ExpectError(MoveLoop::kWinLog);
    ExpectError(MoveLoop::kLoseLog);
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "win" : "loss");
        Start();
        // Recording begins after Start, so sounds from opening the level stay out of the
        // comparison.
        RecordSounds();
        ASSERT_TRUE(win ? DriveUntilWithin(game()->distanceMatch * 0.5f)
                        : DriveUntilBeyond(game()->distanceMatch * 3));
        PressPlayArea();
        ASSERT_TRUE(WaitPanel(win ? ShownPanel::Completion : ShownPanel::Loss, 8));
        // One more frame, so that the panel's own sound is in the list as well.
        Frames(1);
        EXPECT_EQ(SoundsHeard(), win ? c.winSounds : c.loseSounds);
        // Both panels are closed, so the completion panel of the win round is not left open during
        // the loss round.
        hub()->PanelCloseDirectly(TYPEPANEL::WIN);
        hub()->PanelCloseDirectly(TYPEPANEL::LOSE);
    }
}
