// The challenge, daily-reward and settings popups: level buttons and popups leading back to the
// challenge scene (the skip only after a rewarded ad), the challenge level kept across the fade,
// the board's pop, six inert day buttons and the settings popup opening the rating popup.
#include "core/core_game.h"
#include "engine/core/scene.h"
#include "engine/sdk/ad_overlay.h"
#include "engine/sdk/mediation.h"
#include "engine/sdk/settings.h"
#include "engine/storage/player_prefs.h"
#include "music_mode/game_data_manager.h"
#include "music_mode/popups/mode_popup_templates.h"
#include "music_mode/popups/rate_manager.h"
#include "support/game_driver.h"

using namespace engine;
using testing::HasSubstr;
using testing_support::ExpectError;

namespace {

class ModePopups : public GameDriver {
  protected:
    void SetUp() override {
        GameDriver::SetUp();
        Prepare();
    }
    // Kept apart from SetUp because a test that restarts the engine has to register the scene and
    // build the canvas again.
    void Prepare() {
        SceneManager::Register("ChallengeMode", 6, [this](Scene&) { ++challengeLoads; });
        canvas = BuildGameCanvas()->transform();
    }
    GameDataManager* gdm() { return GameDataManager::Instance(); }
    // Until the fade has covered the screen and the scene has been loaded under it.
    void Fade() { Seconds(2.5f); }
    int challengeLoads = 0;
    Transform* canvas = nullptr;
};

TEST_F(ModePopups, ALevelButtonOpensItsLevelAndTheLevelOutlivesTheFade) {
    LevelBtn* b = BuildLevelBtn(canvas, 7, {0, -400});
    EXPECT_EQ(b->levelTxt->text(), "Level 7");
    Frames(1);
    // The level is stored at the tap, before the fade begins, and has to be unchanged once the
    // scene has loaded, since that is where it is needed.
    TapOn(b->GetBtn());
    EXPECT_EQ(gdm()->curLevelChallenge, 7);
    Fade();
    EXPECT_EQ(challengeLoads, 1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "ChallengeMode");
    EXPECT_EQ(gdm()->curLevelChallenge, 7);
}

TEST_F(ModePopups, TryAgainAndNextReloadTheLevelAndTheBoardPops) {
    FaildChallengePopup* fail = BuildFaildChallengePopup(canvas);
    gdm()->curLevelChallenge = 3;
    fail->Show();
    // The board starts at nothing, overshoots to about 1.2 after half a second and settles at 1
    // after a full second. Tapping waits for the end of this pop.
    EXPECT_FLOAT_EQ(fail->board->localScale().x, 0);
    Seconds(0.5f);
    EXPECT_NEAR(fail->board->localScale().x, 1.2f, 0.01f);
    Seconds(0.5f);
    EXPECT_NEAR(fail->board->localScale().x, 1.0f, 0.01f);
    TapOn(fail->tryAgainBtn.get());
    Fade();
    EXPECT_EQ(challengeLoads, 1);
    EXPECT_EQ(gdm()->curLevelChallenge, 3);

    // The scene load took the first canvas with it, so the second popup needs a new one.
    WinChallengePopup* win = BuildWinChallengePopup(BuildGameCanvas()->transform());
    win->Show();
    Seconds(1);
    TapOn(win->nextLvBtn.get());
    Fade();
    EXPECT_EQ(challengeLoads, 2);
}

TEST_F(ModePopups, SkippingNeedsTheRewardAndThenAdvancesTheLevel) {
    // None means no ad can be filled, Closed means one is shown but ends without its reward, and
    // Watched means the reward is given.
    enum class Video { None, Closed, Watched };
    const struct {
        const char* name;
        Video video;
        int level, loads;
    } cases[] = {
        {"no video ready", Video::None, 4, 0},
        {"closed before the reward", Video::Closed, 4, 0},
        {"watched", Video::Watched, 5, 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new engine, so an ad, a level or a scene load from the previous one
        // cannot leak in. The load counter belongs to the test and is reset by hand.
        RestartEngine();
        challengeLoads = 0;
        Prepare();
        const std::string unit = sdk::Settings::Ids().mediationRewardedUnit;
        // Fill and reward are scripted before the ads start, so the first ad requested already
        // follows the case.
        sdk::MediationScript::SetFill(unit, c.video != Video::None);
        sdk::MediationScript::SetReward(unit, c.video == Video::Watched);
        StartAds();
        FaildChallengePopup* fail = BuildFaildChallengePopup(canvas);
        gdm()->curLevelChallenge = 4;
        fail->Show();
        Seconds(1);
        TapOn(fail->skipLvBtn.get());
        Frames(2);
        // An ad covers the screen for Closed and Watched alike; what separates them is the reward,
        // seen after it closes.
        EXPECT_EQ(sdk::AdOverlay::FullscreenShowing(), c.video != Video::None);
        CloseAds();
        Fade();
        // From level 4, a watched ad leads to level 5 and one load. Without the reward the level
        // stays 4 and no scene is loaded.
        EXPECT_EQ(gdm()->curLevelChallenge, c.level);
        EXPECT_EQ(challengeLoads, c.loads);
    }
}

TEST_F(ModePopups, TheDailyPopupLaysOutSixInertDaysFromTheDataAsset) {
    DailyRewardPopup* daily = BuildDailyRewardPopup(canvas);
    daily->Show();
    Frames(1);
    ASSERT_EQ(daily->dailyBtnList.size(), 6u);
    const auto& lists = gdm()->Data().dailyRewardDatas;
    for (int i = 0; i < 6; ++i) {
        DailyRewardBtn* b = daily->dailyBtnList[i].get();
        // Days are numbered from one while the lists are indexed from zero: button 0 is day 1 and
        // takes list 0. A day past the last list has no rewards.
        EXPECT_EQ(b->id, i + 1);
        EXPECT_EQ(b->dayTxt->text(), "Day " + std::to_string(i + 1));
        EXPECT_EQ(b->rewardDatas.size(), i < int(lists.size()) ? lists[i].size() : 0u);
    }
    // The whole stored profile is compared before and after the taps, so any reward or record
    // given by a day button would show up.
    const std::string before = PlayerPrefs::GetString(GameDataManager::kPlayerDataKey);
    for (auto& b : daily->dailyBtnList)
        TapOn(b->GetComponent<ui::Button>());
    EXPECT_EQ(PlayerPrefs::GetString(GameDataManager::kPlayerDataKey), before) << "no reward";
    EXPECT_TRUE(daily->IsShowing());
    TapOn(daily->closeBtn.get());
    EXPECT_FALSE(daily->IsShowing());
}

TEST_F(ModePopups, ADataAssetWithFewerDailyListsLeavesTheLaterDaysEmpty) {
    // A copy is shortened, because the default data is shared by everything else that reads it.
    GameDataScripable short_ = GameDataScripable::Default();
    short_.dailyRewardDatas.resize(2);
    gdm()->gameData = &short_;
    DailyRewardPopup* daily = BuildDailyRewardPopup(canvas);
    daily->Show();
    ASSERT_EQ(daily->dailyBtnList.size(), 6u);
    // With two lists left, index 1 is the last day with rewards; index 2 and later are empty, yet
    // all six buttons are still laid out and numbered.
    EXPECT_EQ(daily->dailyBtnList[1]->rewardDatas.size(), short_.dailyRewardDatas[1].size());
    EXPECT_TRUE(daily->dailyBtnList[2]->rewardDatas.empty());
    EXPECT_EQ(daily->dailyBtnList[5]->id, 6);
    // The manager holds a pointer to a local object, so it is cleared before that object goes out
    // of scope.
    gdm()->gameData = nullptr;
}

TEST_F(ModePopups, TheSettingsPopupOpensTheRatingPopupWhileItsSceneLives) {
    Yarro::Rate::RateManager* rate =
        Instantiate<Yarro::Rate::RateManager>(MakePrefab("Rate", Yarro::Rate::BuildRatePopup));
    gdm()->ratingPanel = rate->AsRatingPanel();
    SettingPopup* settings = BuildSettingPopup(canvas);
    settings->Show();
    Frames(1);
    TapOn(settings->rateBtn.get());
    Seconds(0.3f);
    // The rating popup shows itself by enabling its canvas, so that is what is read rather than
    // the active state of its object.
    EXPECT_TRUE(rate->canvas->enabled());

    // The settings popup outlives the rating popup here, while the manager's panel still refers to
    // it. The tap must find it gone, and closing must still work.
    Destroy(rate->gameObject());
    Frames(1);
    TapOn(settings->rateBtn.get());  // its scene has gone: nothing to open, no crash
    TapOn(settings->closeBtn.get());
    EXPECT_FALSE(settings->IsShowing());
}

}  // namespace
