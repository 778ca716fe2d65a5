// The nine games on the ladder of the real game scene: Play starts level 1 with the first of them.
#include "core/core_game.h"
#include "engine/core/scene.h"
#include "engine/events/event_system.h"
#include "engine/storage/save_store.h"
#include "engine/ui/rect_transform.h"
#include "minigames/ladder.h"
#include "minigames/tap_timing/crew_match.h"
#include "minigames/tap_timing/hand_catch.h"
#include "scenes/register.h"
#include "support/harness.h"

using namespace engine;

namespace {
class TapTimingLadder : public testing_support::EngineTest {};

Vec2 CentreOf(Component* c) {
    Vec3 k[4];
    UiObject::Rect(c->gameObject())->GetWorldCorners(k);
    return {(k[0].x + k[2].x) / 2, (k[0].y + k[2].y) / 2};
}
}  // namespace

TEST_F(TapTimingLadder, TheNineGamesStandInTheirGroups) {
    LadderTemplates t = GameLadder();
    auto names = [](const std::vector<PrefabRef>& group) {
        std::vector<std::string> out;
        for (auto& p : group)
            out.push_back(p->name());
        return out;
    };
    EXPECT_EQ(names(t.easy), (std::vector<std::string>{"CrewMatch", "HandCatch", "DropCandy",
                                                       "PlantingRadishes"}));
    EXPECT_EQ(names(t.normal),
              (std::vector<std::string>{"ThrowWord", "KissPrincess", "TeddyBear"}));
    EXPECT_EQ(names(t.hard), (std::vector<std::string>{"CutMeat62", "HelpTheBoy"}));
}

TEST_F(TapTimingLadder, PlayInTheGameSceneStartsLevelOneAndATimelyTapWinsIt) {
    RegisterGameContent();
    SceneManager::LoadScene(0);
    ManagerGame* hub = nullptr;
    ASSERT_TRUE(eng().StepUntil(
        [&] {
            hub = ManagerGame::Existing();
            return hub && hub->homePanel && hub->homePanel->gameObject()->activeInHierarchy();
        },
        5));
    Seconds(2.0f);  // the home screen's opening, and the ads' start-up behind it
    Tap(CentreOf(hub->homePanel->btnPlay.get()));
    LevelManager* lm = hub->levelManager.get();
    ASSERT_TRUE(
        eng().StepUntil([&] { return lm->lvlCurrObj && lm->lvlCurrObj->isGameAppeared; }, 5));
    auto* game = lm->lvlCurrObj->GetComponentInChildren<CrewMatch>();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(
        eng().StepUntil([&] { return game->CheckDistance() <= game->distanceMatch * 0.5f; }, 6));
    Vec2 play{540, 700};
    ASSERT_TRUE(EventSystem::current()->RaycastAll(play).empty());
    Tap(play);
    EXPECT_TRUE(game->isWin);
    ASSERT_TRUE(
        eng().StepUntil([&] { return hub->panelWinCamera->gameObject()->activeInHierarchy(); }, 4));
    EXPECT_EQ(SaveStore::Load<int>(LevelManager::kLevelPlayingKey, 0), 1);
    // The next ladder level is the second game.
    lm->InitLvlFollowIndex(true, false);
    Frames(2);
    ASSERT_NE(lm->lvlCurrObj.get(), nullptr);
    EXPECT_NE(lm->lvlCurrObj->GetComponentInChildren<HandCatch>(), nullptr);
}
