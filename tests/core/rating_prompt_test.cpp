// The rating prompt: five stars start the store's review once, fewer lead to the feedback step;
// the game is paused while it is up and its waits run on real time.
#include "core/panel_rating.h"
#include "engine/device/app_info.h"
#include "engine/device/launcher.h"
#include "engine/device/store_review.h"
#include "engine/storage/save_store.h"
#include "engine/tween/game_tween.h"
#include "foundation/holds.h"
#include "support/game_driver.h"

using namespace engine;

namespace {
class CoreRatingPrompt : public GameDriver {
  protected:
    void SetUp() override {
        GameDriver::SetUp();
        ratingPrompt = true;
        BuildGame({{TypeMiniGame::Lv3}});
        StoreReview::Reset();
        Launcher::Reset();
    }
    PanelRating* rating() const { return GlobalConfig::Ins()->panelRating.get(); }
    void ShowPrompt() {
        ASSERT_TRUE(rating()->ShowIfSatisfiedCondition(true));
        Frames(1);
        ASSERT_TRUE(Shown(rating()));
    }
    void Star(int n) { TapOn(rating()->_btnArray[n - 1].get()); }
    bool Gold(int n) const {
        return rating()->_btnArray[n - 1]->GetComponent<ui::Image>()->sprite() ==
               rating()->_goldStar;
    }
    static std::string StoreUrl() { return "market://details?id=" + AppInfo::PackageName(); }
};

TEST_F(CoreRatingPrompt, FiveStarsStartTheReviewOnceWhileGameTimeStandsStill) {
    StartAds();
    foundation::GamePause().Hold("Other");  // waits on game time would never end
    ShowPrompt();
    EXPECT_TRUE(GlobalConfig::Ins()->isPauseGame);
    EXPECT_TRUE(PanelRating::_isShow);
    Star(5);
    Seconds(0.25f);
    EXPECT_TRUE(Gold(2));
    EXPECT_FALSE(Gold(5));
    Seconds(0.35f);
    EXPECT_TRUE(Gold(5));
    EXPECT_GT(Shot("rating_five_stars"), 4);
    EXPECT_TRUE(rating()->IsRated());
    EXPECT_TRUE(rating()->_btnRate->interactable());
    TapOn(rating()->_btnRate.get());  // a second rate starts no second review
    Seconds(0.2f);
    EXPECT_EQ(StoreReview::LaunchedCount(), 1);
    Seconds(1.0f);
    EXPECT_FALSE(Shown(rating()));
    EXPECT_FALSE(PanelRating::_isShow);
    EXPECT_FALSE(GlobalConfig::Ins()->isPauseGame);
    EXPECT_TRUE(Launcher::Opened().empty());
    EXPECT_EQ(StoreReview::LaunchedCount(), 1);
    // Once rated it never comes again.
    EXPECT_FALSE(rating()->ShowIfSatisfiedCondition(true));
    foundation::GamePause().Release("Other");
}

TEST_F(CoreRatingPrompt, WhenTheStoreCannotReviewItsPageOpens) {
    StartAds();
    struct Case {
        const char* what;
        bool requestFails;
    };
    for (Case c : {Case{"request", true}, Case{"launch", false}}) {
        SCOPED_TRACE(c.what);
        StoreReview::Reset();
        Launcher::Reset();
        SaveStore::Save<bool>(PanelRating::kIsRatedKey, false);
        if (c.requestFails)
            StoreReview::ScriptRequestError(ReviewError::Unavailable);
        else
            StoreReview::ScriptLaunchError(ReviewError::InvalidInfo);
        ShowPrompt();
        Star(5);
        Seconds(2.0f);
        EXPECT_EQ(Launcher::Opened(), std::vector<std::string>{StoreUrl()});
        EXPECT_EQ(StoreReview::LaunchedCount(), 0);
        EXPECT_FALSE(Shown(rating()));
    }
}

TEST_F(CoreRatingPrompt, OneStarLeadsToTheFeedbackStepWhichCollectsNothingAndMarksNothing) {
    ShowPrompt();
    Star(1);  // the first tap of a showing counts, also on the first star
    Seconds(0.3f);
    EXPECT_TRUE(Gold(1));
    EXPECT_FALSE(Gold(2));
    TapOn(rating()->_btnRate.get());
    Frames(1);
    EXPECT_FALSE(rating()->_step1->activeSelf());
    EXPECT_TRUE(rating()->_step2->activeSelf());
    EXPECT_GT(Shot("rating_feedback"), 4);
    EXPECT_FALSE(rating()->IsRated());
    TapOn(rating()->_btnGiveFeedback.get());
    Frames(1);
    EXPECT_FALSE(Shown(rating()));
    EXPECT_FALSE(rating()->IsRated());  // nothing was collected: it may ask again
    EXPECT_TRUE(StoreReview::Calls().Entries().empty());

    // Shown again: the star step, nothing chosen; "No thanks" declines for good.
    ShowPrompt();
    EXPECT_TRUE(rating()->_step1->activeSelf());
    EXPECT_FALSE(Gold(1));
    EXPECT_FALSE(rating()->_btnRate->interactable());
    Star(3);
    Seconds(0.4f);
    TapOn(rating()->_btnRate.get());
    Frames(1);
    TapOn(rating()->_btnNoThanks.get());
    Frames(1);
    EXPECT_FALSE(Shown(rating()));
    EXPECT_TRUE(rating()->IsRated());
}

TEST_F(CoreRatingPrompt, LaterClosesWithoutRatingAndTweensRunAgain) {
    ShowPrompt();
    int steps = 0;
    float v = 0;
    GameTween::To([&] { return v; },
                  [&](float x) {
                      v = x;
                      ++steps;
                  },
                  1.0f, 1.0f);
    Seconds(0.3f);
    EXPECT_EQ(steps, 0);  // every tween stands still while the prompt is up
    TapOn(rating()->_btnLater.get());
    Frames(1);
    EXPECT_FALSE(Shown(rating()));
    EXPECT_FALSE(rating()->IsRated());
    Seconds(0.3f);
    EXPECT_GT(steps, 0);
    EXPECT_TRUE(rating()->ShowIfSatisfiedCondition(false));
}

}  // namespace
