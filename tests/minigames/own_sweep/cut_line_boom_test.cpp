// The bomb played headless: the start side's marks, three cuts in order, a miss or the time-out
// setting it off, and the clock.
#include "minigames/own_sweep/cut_line_boom.h"
#include "engine/tween/game_tween.h"
#include "minigames/own_sweep/own_sweep_templates.h"
#include "minigames/tap_timing/sweep_driver.h"

using namespace engine;

namespace {
// Each helper looks the bomb up again through level(), so a test that calls Play in a loop reads
// the level now running. A cut is made by stopping the bar and pressing, which takes the same
// input path as a player's tap.
class Bomb : public SweepDriver {
  protected:
    // The bomb's template with the step's start side replaced, and its tolerance list emptied.
    static PrefabRef Variant(TypePos side, bool emptyList) {
        // The lambda captures both values by copy, so it does not depend on Variant's arguments
        // still existing when the prefab is built. The edits follow Build because the components
        // they change are created there.
        return MakePrefab("CutLineBoom", [side, emptyList](GameObject& root) {
            CutLineBoomTemplate()->Build(root);
            root.GetComponent<LevelController>()->difficultyLevel[0].typePos = side;
            if (emptyList)
                root.GetComponentInChildren<CutLineBoom>(true)->distanceMatchSort.clear();
        });
    }
    void Play(TypePos side = TypePos::Middle, bool emptyList = false) {
        BuildWith({Variant(side, emptyList)});
        PlayLadder(0);
        WaitAppeared();
        // ASSERT_NE only compiles in a function returning void, so Play hands nothing back and
        // tests fetch the bomb with bomb().
        ASSERT_NE(bomb(), nullptr);
    }
    CutLineBoom* bomb() const {
        return level() ? level()->GetComponentInChildren<CutLineBoom>(true) : nullptr;
    }
    // Index of the wire to cut next: 0 yellow, 1 blue, 2 red. Blue is asked first because the
    // yellow flag stays set: with both true the answer must be 2, not 1.
    int Wire() const {
        CutLineBoom* b = bomb();
        return b->isRunPassBlue ? 2 : b->isRunPassYellow ? 1 : 0;
    }
    // Waits for the current wire's bar, stops it `d` from its safe place and taps.
    void CutAt(float d) {
        CutLineBoom* b = bomb();
        ASSERT_TRUE(eng().StepUntil([b] { return b->barCurr->gameObject()->activeSelf(); }, 1));
        // Without this the sweep would carry the bar away from the spot it is put on below.
        GameTween::Kill(b->barCurr.get());
        Vec3 safe = b->listPosSafeArea[size_t(Wire())]->position();
        b->barCurr->SetPosition({safe.x + d, b->barCurr->position().y, 0});
        PressPlayArea();
    }
    bool Exploded() const { return !bomb()->boom->gameObject()->activeSelf(); }
};
}  // namespace

TEST_F(Bomb, TheStartSideDecidesWhichMarkAndToleranceEachWireGets) {
    struct Case {
        TypePos side;
        // Right's {1, 2, 0} puts mark 1 on yellow, mark 2 on blue and mark 0 on red.
        int markOnWire[3];  // yellow, blue, red
    };
    for (Case c : {Case{TypePos::Left, {0, 1, 2}}, Case{TypePos::Right, {1, 2, 0}},
                   Case{TypePos::Middle, {2, 0, 1}}}) {
        SCOPED_TRACE(int(c.side));
        Play(c.side);
        CutLineBoom* b = bomb();
        for (int wire = 0; wire < 3; ++wire) {
            const int mark = c.markOnWire[wire];
            // The sorted lists are indexed by wire, distanceMatch and areaPoint by mark, hence the
            // two different indices.
            EXPECT_FLOAT_EQ(b->distanceMatchSort[size_t(wire)], b->distanceMatch[size_t(mark)]);
            EXPECT_NEAR(Vec3::Distance(b->areaPoint[size_t(mark)]->position(),
                                       b->listPosSafeArea[size_t(wire)]->position()),
                        0, 1e-4f);
        }
        EXPECT_FLOAT_EQ(b->paramDistanceCurr, b->distanceMatch[size_t(c.markOnWire[0])]);
    }
}

TEST_F(Bomb, ThreeCutsInTheMarksDefuseItAndACutJustOutsideSetsItOff) {
    struct Case {
        const char* what;
        float offsetInTolerances[3];
        bool wins;
        int wiresCut;
    };
    // Offsets are multiples of the current wire's tolerance. 0.9999 stays a hair inside the edge
    // so that float rounding cannot turn it into a miss.
    const Case cases[] = {{"all at the mark", {0, 0, 0}, true, 3},
                          {"each on its mark's edge", {0.9999f, -0.9999f, 0.9999f}, true, 3},
                          {"the blue one just outside", {0, 1.05f, 0}, false, 1},
                          {"the first far off", {3, 0, 0}, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Play();
        CutLineBoom* b = bomb();
        float tapAt = 0;
        // A miss ends the level and the loop, so the offsets after it go unused: the third case
        // cuts yellow, misses blue and leaves wiresCut at 1.
        for (int wire = 0; wire < 3 && !level()->isGameDone; ++wire) {
            // The tolerance is read anew for each wire, since it changes with the bar.
            CutAt(c.offsetInTolerances[wire] * b->paramDistanceCurr);
            tapAt = Time::time();
            Frames(3);
        }
        EXPECT_EQ(b->isRunPassYellow + b->isRunPassBlue + b->isRunPassRed, c.wiresCut);
        ASSERT_TRUE(eng().StepUntil([this] { return ResultShown(); }, 5));
        EXPECT_EQ(Shown(complete()), c.wins);
        EXPECT_EQ(Shown(lose()), !c.wins);
        EXPECT_EQ(b->isWin, c.wins);
        EXPECT_EQ(Exploded(), !c.wins);
        // A win shows 1.3 s after the last cut; a miss blows up 0.2 s later, then the blast, then
        // the panel's 2.3 s.
        EXPECT_NEAR(Time::time() - tapAt, c.wins ? 1.3f : 0.2f + 0.5f + 2.3f, 0.12f);
    }
}

TEST_F(Bomb, TheClockShowsTheCountdownAndStopsWhenTheBombIsDone) {
    Play();
    CutLineBoom* b = bomb();
    EXPECT_EQ(b->txtCountDown->text(), "00:30");
    Seconds(1.05f);
    EXPECT_EQ(b->txtCountDown->text(), "00:29");
    EXPECT_FLOAT_EQ(b->floatTimeCurr, 29);
    // This is a plain distance, not a number of tolerances. By the end 2.05 s have passed, so a
    // clock still running would have reached 28.
    CutAt(5);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(b->floatTimeCurr, 29);
}

TEST_F(Bomb, TheTimeRunningOutSetsItOffOnce) {
    Play();
    lm()->SetTimeGame(1);
    ASSERT_TRUE(eng().StepUntil([this] { return Exploded(); }, 3));
    // Taken as the bomb goes off; a blast started over from a smaller size would fail the last
    // check.
    Vec3 blast = bomb()->boomBumzz->transform()->localScale();
    ASSERT_TRUE(eng().StepUntil([this] { return Shown(lose()); }, 4));
    EXPECT_FALSE(Shown(complete()));
    EXPECT_TRUE(bomb()->isCallOverTime);
    EXPECT_GE(bomb()->boomBumzz->transform()->localScale().x, blast.x);
}

TEST_F(Bomb, ATemplateWithAnEmptyToleranceListStillPlays) {
    Play(TypePos::Middle, true);
    // The game has to fill the emptied list itself, one tolerance per wire, before the first cut
    // can be judged.
    ASSERT_EQ(bomb()->distanceMatchSort.size(), 3u);
    CutAt(0);
    EXPECT_TRUE(bomb()->isRunPassYellow);
}
