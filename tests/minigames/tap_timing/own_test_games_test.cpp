// The tap-timing games with their own test, played headless: the win, the miss and the time-out
// of each, then each game's own rule (the partial pour, the scale's count, the rising fire, the
// drill that touches nothing).
#include "engine/physics2d/colliders2d.h"
#include "engine/tween/game_tween.h"
#include "minigames/tap_timing/cut_hair.h"
#include "minigames/tap_timing/cut_meat.h"
#include "minigames/tap_timing/drill_controller.h"
#include "minigames/tap_timing/extinguishthefire.h"
#include "minigames/tap_timing/piercing_needles.h"
#include "minigames/tap_timing/pour_human.h"
#include "minigames/tap_timing/tap_timing_templates.h"
#include "sweep_driver.h"

using namespace engine;
using testing_support::AllowErrors;
using testing_support::ExpectError;

namespace {
// One row of the win/lose test's table. The delays are game time from the tap to the panel; a
// negative value in either field makes the test check only an upper bound.
struct OwnTestCase {
    std::string name;
    PrefabRef (*make)();
    float winAfter;   // seconds from the tap to the completion panel; < 0: not fixed
    float loseAfter;  // seconds from the tap to the loss panel
};

// GoogleTest finds this overload by argument-dependent lookup and uses it in failure messages,
// where the struct would otherwise print as raw bytes.
void PrintTo(const OwnTestCase& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<OwnTestCase>& OwnTestGames() {
    // Built on the first call and shared afterwards. Sums keep the parts of a delay apart: a
    // missed needle shows its panel after 1 + 1.3 = 2.3 s.
    static const std::vector<OwnTestCase> games = {
        {"PiercingNeedles", PiercingNeedlesTemplate, 1 + 1, 1 + 1.3f},
        {"PourHuman", PourHumanTemplate, 1 + 1, 1 + 1.3f},
        {"CutHair", CutHairTemplate, 2 + 1, 1.3f},
        {"CutMeat", CutMeatTemplate, 2 + 1, 1},
        {"Extinguishthefire", ExtinguishthefireTemplate, 0.2f + 1, 1.3f},
        // The drill's approach lasts until it touches the screw or the board.
        {"DrillController", DrillControllerTemplate, -1, -1},
    };
    return games;
}

// Runs each TEST_P below once per row of OwnTestGames(). SetUp only builds the game; a test calls
// Start for a level, and may call it again for another one.
class OwnTestGame : public SweepDriver, public ::testing::WithParamInterface<OwnTestCase> {
  protected:
    void SetUp() override {
        SweepDriver::SetUp();
        BuildWith({GetParam().make()});
    }
    // Stays void because ASSERT_NE leaves the function with a plain return.
    void Start() {
        PlayLadder(0);
        WaitAppeared();
        ASSERT_NE(game(), nullptr);
    }
    // Taps with the check point `d` from the target; seconds until a panel shows.
    float TapAt(float d) {
        // Placing comes first: PlaceAt stops the sweep, so the object cannot drift from the chosen
        // distance before the tap lands.
        PlaceAt(d);
        PressPlayArea();
        float start = Time::time();
        // -1 marks a time-out, which a real delay can never equal; the caller asserts that the
        // result is not negative.
        if (!eng().StepUntil([this] { return ResultShown(); }, 8)) return -1;
        return Time::time() - start;
    }
};
}  // namespace

TEST_P(OwnTestGame, ATapOnTheMarkWinsAndOneOffItLoses) {
    AllowErrors winLine(MoveLoop::kWinLog);
    AllowErrors loseLine(MoveLoop::kLoseLog);  // the games on the tap-timing base tell their result

    const OwnTestCase& c = GetParam();
    struct Case {
        const char* what;
        float offsetInRadii;
        bool wins;
    };
    // Offsets are in units of each game's own distanceMatch, so the same cases fit them all: with
    // a radius of 0.5, 0.6 lands 0.3 from the target and 3 lands 1.5 away.
    for (Case k : {Case{"on the mark", 0, true}, Case{"within the radius", 0.6f, true},
                   Case{"three radii off", 3, false}}) {
        SCOPED_TRACE(k.what);
        Start();
        float t = TapAt(k.offsetInRadii * game()->distanceMatch);
        ASSERT_GE(t, 0) << "no panel";
        EXPECT_EQ(Shown(complete()), k.wins);
        EXPECT_EQ(Shown(lose()), !k.wins);
        EXPECT_EQ(game()->isWin, k.wins);
        float expected = k.wins ? c.winAfter : c.loseAfter;
        if (expected >= 0) {
            // The tolerance absorbs frame steps: CutMeat's win, due at 2 + 1 = 3 s, passes from
            // 2.88 to 3.12 s.
            EXPECT_NEAR(t, expected, 0.12f);
        } else {
            // Reached by the drill, whose delays are both -1. TapAt waits up to 8 s, so this
            // tighter limit still catches an ending that drags on.
            EXPECT_LT(t, 4.5f);
        }
    }
}

TEST_P(OwnTestGame, TheTimeRunningOutLosesAndTapsAfterItDoNothing) {
    Start();
    lm()->SetTimeGame(1);
    ASSERT_TRUE(eng().StepUntil([this] { return level()->isOverTime; }, 3));
    // Put exactly on the mark, where a tap would win if it still counted; a tap off the mark would
    // lose anyway and prove nothing.
    PlaceAt(0);
    PressPlayArea();
    ASSERT_TRUE(eng().StepUntil([this] { return Shown(lose()); }, 4));
    // Leaves time for a late completion panel to show up before its absence is checked.
    Seconds(0.5f);
    EXPECT_FALSE(game()->isWin);
    EXPECT_FALSE(Shown(complete()));
}

TEST_P(OwnTestGame, ATapOverTheInterfaceIsNotATap) {
    Start();
    TapInterface();
    Frames(2);
    EXPECT_FALSE(level()->isGameDone);
}

// The game's name becomes part of the test's name, so names in the table must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Games, OwnTestGame, ::testing::ValuesIn(OwnTestGames()),
                         [](const auto& p) { return p.param.name; });

namespace {
using OwnTestRules = SweepDriver;
}  // namespace

TEST_F(OwnTestRules, AMissedPourPoursLessTheFurtherOffItStopped) {
    struct Case {
        float offsetInRadii;
        float share;
    };
    // Beyond the radius the share poured is one over the offset in radii: 2 radii give 1/2, 4
    // radii give 1/4. On the mark it is the whole pour.
    for (Case c : {Case{0, 1}, Case{2, 0.5f}, Case{4, 0.25f}}) {
        SCOPED_TRACE(c.offsetInRadii);
        auto* pour = PlayAlone<PourHuman>(PourHumanTemplate);
        PlaceAt(c.offsetInRadii * pour->distanceMatch);
        PressPlayArea();
        // Just past the 1 s that the table gives the pour, and before either panel is due (2 s for
        // a win, 2.3 s for a loss).
        Seconds(1.1f);
        // The target turn is negative and the angle reads back from 0 to 360, hence the 360: a
        // turn of -90 at half share would read 360 - 45 = 315.
        EXPECT_NEAR(pour->humanPour->eulerAngles().z, 360 + pour->targetRotate.z * c.share, 0.5f);
        EXPECT_EQ(pour->objectDe[0]->activeSelf(), c.share < 1);
    }
}

TEST_F(OwnTestRules, AMissedNeedleIsPushedOnlyToTheFailMark) {
    auto* needles = PlayAlone<PiercingNeedles>(PiercingNeedlesTemplate);
    // The template's step starts on the right: its layer is the one marked.
    EXPECT_TRUE(needles->needles[1]->gameObject()->activeSelf());
    EXPECT_FALSE(needles->needles[0]->gameObject()->activeSelf());
    EXPECT_NEAR(needles->posTargetCheck->position().y, needles->needles[1]->position().y, 1e-4f);
    // Kept from before the tap, to show that a miss swaps the needle's target for this very mark.
    Ref<Transform> fail = needles->targetFail;
    PlaceAt(3 * needles->distanceMatch);
    PressPlayArea();
    // The push lasts 1 s, so the needle has arrived, while the loss panel is still more than a
    // second away.
    Seconds(1.05f);
    EXPECT_FALSE(needles->isWin);
    EXPECT_EQ(needles->target.get(), fail.get());
    EXPECT_NEAR(needles->needle->position().x, fail->position().x, 1e-3f);
}

TEST_F(OwnTestRules, TheCutPieceFallsOnTheScaleWhichCountsOnceUpToTheStepsWeight) {
    auto* meat = PlayAlone<CutMeat>(CutMeatTemplate);
    EXPECT_EQ(meat->txtScaleMeatRequire->text(), "1.5Kg");
    auto* scale = level()->GetComponentInChildren<ScaleAnim>(true);
    PlaceAt(0);
    PressPlayArea();
    // The landing is what starts the count, so the reading is looked at only after isRuned is set.
    ASSERT_TRUE(eng().StepUntil([scale] { return scale->isRuned; }, 3)) << "the piece never landed";
    EXPECT_TRUE(meat->isDroped);
    ASSERT_TRUE(eng().StepUntil([scale] { return scale->txtScale->text() == "1.5"; }, 1));
    // Goes on well past the moment the weight is reached; a count that ran over 1.5 or started
    // again would show here.
    Seconds(1.2f);
    EXPECT_EQ(scale->txtScale->text(), "1.5");
    // A second landing does not count again.
    scale->txtScale->SetText("x");
    // A hand-made collision with the same piece stands for a second landing. The "x" written above
    // would be replaced if the scale counted again.
    Collision2D again;
    again.gameObject = meat->rigidMeatDrop->gameObject();
    scale->OnCollisionEnter2D(again);
    Frames(3);
    EXPECT_EQ(scale->txtScale->text(), "x");
}

TEST_F(OwnTestRules, AStepWithoutItsWeightUsesTheLastOne) {
    ExpectError(::testing::HasSubstr("no weight for step 2"));
    ExpectError(::testing::HasSubstr("no step 2 in the level's step list"));

    BuildWith({MakePrefab("CutMeat", [](GameObject& root) {
        CutMeatTemplate()->Build(root);
        // A single weight leaves step 2 beyond the end of the list, so the lookup has to fall back
        // to the last entry, 2.5.
        root.GetComponentInChildren<CutMeat>(true)->valueScale = {2.5f};
    })});
    lm()->typeDifficultyCur = 2;
    PlayLadder(0);
    WaitAppeared();
    // Set again right before the explicit Init, so that Init works with step 2 whatever value
    // starting the level left behind.
    lm()->typeDifficultyCur = 2;
    auto* meat = GameAs<CutMeat>();
    meat->Init();
    EXPECT_EQ(meat->txtScaleMeatRequire->text(), "2.5Kg");
    EXPECT_TRUE(Log::Contains("no weight for step 2"));
}

TEST_F(OwnTestRules, TheFireReachingTheTopFirstLosesAndATapStopsItWhereItIs) {
    ExpectError(MoveLoop::kLoseLog);

    auto* fire = PlayAlone<Extinguishthefire>(ExtinguishthefireTemplate);
    const float top = fire->posEndFire->position().y;
    ASSERT_TRUE(eng().StepUntil([&] { return fire->fire->position().y >= top - 1e-4f; }, 8));
    // One more frame lets the game react to the fire's arrival before the result is read.
    Frames(1);
    EXPECT_TRUE(level()->isGameDone);
    float start = Time::time();
    ASSERT_TRUE(eng().StepUntil([this] { return Shown(lose()); }, 3));
    EXPECT_NEAR(Time::time() - start, 1.3f, 0.1f);

    fire = PlayAlone<Extinguishthefire>(ExtinguishthefireTemplate);
    Seconds(1);
    // Aimed under the fire: the jet misses, and the fire stays where the tap found it.
    Vec3 p = fire->transform()->position();
    // The sweep has to stop first, or its next frame would move the object off the position set
    // below.
    GameTween::KillAll(false);
    fire->transform()->SetPosition({p.x, fire->fire->position().y - 1, 0});
    // Read before the tap and compared exactly afterwards: after half a second even a small
    // further rise would fail.
    float y = fire->fire->position().y;
    PressPlayArea();
    Seconds(0.5f);
    EXPECT_FALSE(fire->isWin);
    EXPECT_TRUE(fire->water->activeSelf());
    EXPECT_FLOAT_EQ(fire->fire->position().y, y);
}

TEST_F(OwnTestRules, ClippingTheStrandShavesIt) {
    auto* hair = PlayAlone<CutHair>(CutHairTemplate);
    PlaceAt(0);
    PressPlayArea();
    // The mask going inactive is the sign that the strand is cut; the hint must be gone by then.
    ASSERT_TRUE(eng().StepUntil([hair] { return !hair->maskObj->activeSelf(); }, 2));
    EXPECT_FALSE(hair->hintObjHigh->activeSelf());
}

TEST_F(OwnTestRules, ADrillThatMissesStillDrillsToTheFailMarkAndOneTouchingNothingStillEnds) {
    ExpectError(MoveLoop::kLoseLog);
    ExpectError(MoveLoop::kWinLog);

    auto* drill = PlayAlone<DrillController>(DrillControllerTemplate);
    PlaceAt(3 * drill->distanceMatch);
    PressPlayArea();
    // A miss in aim still makes contact: isChecked has to be set before the loss panel is waited
    // for.
    ASSERT_TRUE(eng().StepUntil([drill] { return drill->getInterative->isChecked; }, 2));
    ASSERT_TRUE(eng().StepUntil([this] { return Shown(lose()); }, 4));
    EXPECT_NEAR(drill->transform()->position().y, drill->targetFail->position().y, 1e-3f);

    // Without the board's and the screw's colliders nothing is touched: the drill ends anyway.
    BuildWith({MakePrefab("DrillController", [](GameObject& root) {
        DrillControllerTemplate()->Build(root);
        // Only solid boxes are switched off; the triggers stay as the template built them.
        for (auto* c : root.GetComponentsInChildren<BoxCollider2D>(true))
            if (!c->isTrigger()) c->SetEnabled(false);
    })});
    PlayLadder(0);
    WaitAppeared();
    drill = GameAs<DrillController>();
    PlaceAt(0);
    PressPlayArea();
    ASSERT_TRUE(eng().StepUntil([this] { return Shown(complete()); }, 5));
    EXPECT_NEAR(drill->transform()->position().y, drill->target->position().y, 1e-3f);
}

TEST_F(OwnTestRules, AWinningDrillTakesTheScrewDownWithIt) {
    ExpectError(MoveLoop::kWinLog);

    auto* drill = PlayAlone<DrillController>(DrillControllerTemplate);
    // The template's step starts on the right: the screw stands at the right mark.
    EXPECT_NEAR(drill->targetObje->position().x, drill->PosLvRight->position().x, 1e-4f);
    // A copy taken before the tap, as the baseline for how far the screw sinks.
    Vec3 screw = drill->targetObje->position();
    PlaceAt(0);
    PressPlayArea();
    ASSERT_TRUE(eng().StepUntil([this] { return Shown(complete()); }, 5));
    // The screw moves down because it has become a child of the drill; it must end at least 0.1
    // below where it stood.
    EXPECT_EQ(drill->targetObje->parent(), drill->transform());
    EXPECT_LT(drill->targetObje->position().y, screw.y - 0.1f);
}
