// The nine games on the ladder of the real game scene: Play starts level 1 with the first of them.
#include "minigames/ladder.h"
#include "minigames/tap_timing/crew_match.h"
#include "minigames/tap_timing/hand_catch.h"
#include "support/game_driver.h"

using testing_support::ExpectError;

using namespace engine;

namespace {
// The tests check first the lists that GameLadder returns, then the same order in the running
// game. One compares the template names group by group; the other loads the game scene, presses
// Play, wins the opening game with a single tap and steps on to its successor.
class TapTimingLadder : public GameDriver {};
}  // namespace

TEST_F(TapTimingLadder, TheGamesStandInTheirGroups) {
    LadderTemplates t = GameLadder();
    // Whole lists are compared, so a template that is moved, added or dropped fails just as a
    // renamed one does.
    auto names = [](const std::vector<PrefabRef>& group) {
        std::vector<std::string> out;
        for (auto& p : group)
            out.push_back(p->name());
        return out;
    };
    EXPECT_EQ(names(t.easy),
              (std::vector<std::string>{"CrewMatch", "HandCatch", "DropCandy", "PlantingRadishes",
                                        "PourHuman", "CatchBall", "MatchWings"}));
    EXPECT_EQ(names(t.normal), (std::vector<std::string>{
                                   "ThrowWord", "KissPrincess", "TeddyBear", "GiveCoinOnHole",
                                   "PiercingNeedles", "CutHair", "DrillController", "HalfChallenge",
                                   "CutBread", "PerfectBurger", "CookieGame", "BuildBright"}));
    EXPECT_EQ(names(t.hard),
              (std::vector<std::string>{"CutMeat62", "HelpTheBoy", "CutMeat", "Extinguishthefire",
                                        "CutLineBoom", "ShapeRotate", "CookieMan"}));
}

TEST_F(TapTimingLadder, PlayInTheGameSceneStartsLevelOneAndATimelyTapWinsIt) {
    ExpectError(MoveLoop::kWinLog);
    LoadGameScene();
    Seconds(2.0f);  // the home screen's opening, and the ads' start-up behind it
    TapOn(home()->btnPlay.get());
    WaitAppeared();
    auto* crew = GameAs<CrewMatch>();
    ASSERT_NE(crew, nullptr);
    // Waiting for half the win radius, not its edge, leaves the sweep room to travel a little
    // further before the tap lands.
    ASSERT_TRUE(
        eng().StepUntil([&] { return crew->CheckDistance() <= crew->distanceMatch * 0.5f; }, 6));
    TapPlayArea();
    EXPECT_TRUE(crew->isWin);
    ASSERT_TRUE(WaitPanel(ShownPanel::Completion, 4));
    EXPECT_EQ(LevelPlaying(), 1);
    // The next ladder level is the second game.
    lm()->InitLvlFollowIndex(true, false);
    Frames(2);
    // The pointer is null unless the game now on stage is a HandCatch, so this checks which game
    // follows.
    EXPECT_NE(GameAs<HandCatch>(), nullptr);
}
