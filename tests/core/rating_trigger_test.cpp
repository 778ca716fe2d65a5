// The rating prompt's cadence over level starts.
#include "engine/storage/save_store.h"
#include "services/ads_manager.h"
#include "services/panel_rating.h"
#include "support/game_driver.h"

using namespace engine;

namespace {
class CoreRatingTrigger : public GameDriver {
  protected:
    // Runs ten level starts and returns, per start, whether the prompt came up.
    std::string TenStarts(int64_t showRate, bool rated) {
        // Saved before the first start, so that all ten run under this rate.
        SaveStore::Save<int64_t>("RemoteVariable_level_show_rate", showRate);
        auto* rating = GameObject::Create("PanelRating")->AddComponent<PanelRating>();
        rating->gameObject()->SetActive(false);
        rating->SetIsRated(rated);
        GlobalConfig::Ins()->panelRating = rating;
        std::string shown;
        for (int i = 0; i < 10; ++i) {
            // Comparing the count around each call gives one character per start: "P.P" means the
            // prompt came on the first and third starts but not on the second.
            int before = rating->shownCount;
            GlobalConfig::Ins()->CheckShowRate();
            shown += rating->shownCount > before ? 'P' : '.';
        }
        return shown;
    }
};
}  // namespace

TEST_F(CoreRatingTrigger, CadenceByRemoteRateAndRatedFlag) {
    struct Case {
        int64_t rate;
        bool rated;
        const char* shown;
    };
    // Rates 0 and 1 both prompt on starts 1, 3, 5, 7 and 9; rate 5 waits for the fifth start and
    // then prompts on every second one, 7 and 9. A rated player gets none at any start.
    for (Case c : {Case{0, false, "P.P.P.P.P."}, Case{1, false, "P.P.P.P.P."},
                   Case{5, false, "....P.P.P."}, Case{5, true, ".........."}}) {
        SCOPED_TRACE(c.rate);
        // Without this, a flag such as ShowRatingFirst, saved in the rate 0 case, would carry over
        // into the next.
        SaveStore::DeleteAll();
        EXPECT_EQ(TenStarts(c.rate, c.rated), c.shown);
        // Only the rate 0 case checks the flag; for higher rates the left side is already true.
        EXPECT_TRUE(c.rate > 0 || SaveStore::Load<bool>("ShowRatingFirst", false));
    }
}

TEST_F(CoreRatingTrigger, ThePromptSwitchesInterstitialsOnButNotForAPlayerWhoRated) {
    StartAds();
    for (bool rated : {false, true}) {
        SCOPED_TRACE(rated);
        SaveStore::DeleteAll();
        // Off beforehand, so that finding it on afterwards must come from the ten starts.
        ads()->SetIsShowInter(false);
        EXPECT_EQ(TenStarts(1, rated).find('P') != std::string::npos, !rated);
        EXPECT_EQ(ads()->IsShowInter(), !rated);
    }
}

TEST_F(CoreRatingTrigger, TheFirstPromptSwitchesInterstitialsOnWithOrWithoutTheAdsObject) {
    ASSERT_EQ(AdsManager::Instance(), nullptr);
    SaveStore::Save<bool>("isShowInter", false);  // the first launch switched them off
    // Only the first start matters here, and the switch is read from the save because there is no
    // ads object to ask.
    EXPECT_EQ(TenStarts(1, false).substr(0, 1), "P");
    EXPECT_TRUE(SaveStore::Load<bool>("isShowInter", false));
}
