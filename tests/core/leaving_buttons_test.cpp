// The buttons that leave a screen: the effects stop, the tap sound plays, an interstitial comes
// and the screen is left only when it is over; a second press in between does nothing.
#include "app/sound_controller.h"
#include "engine/sdk/ad_overlay.h"
#include "engine/sdk/call_log.h"
#include "support/game_driver.h"

using namespace engine;

namespace {
// Both helpers play ladder entry 0 and wait for the curtain to go before forcing a result, and
// return once the matching panel is up, so a press can follow directly.
class CoreLeavingButtons : public GameDriver {
  protected:
    void ReachLoss() {
        PlayLadder(0);
        WaitAppeared();
        // The panel is due one second after the result, so the 1.5-second wait leaves half a
        // second to spare.
        game()->GameLose(1.0f);
        ASSERT_TRUE(WaitPanel(ShownPanel::Loss, 1.5f));
    }
    void ReachCompletion() {
        PlayLadder(0);
        WaitAppeared();
        // The level is built with three steps, so a plain win opens the step panel, as the first
        // case below relies on. Moving the step counter to the maximum less one makes this win the
        // final one.
        lm()->typeDifficultyCur = lm()->difficultyCurMax - 1;  // the last step
        game()->GameWin(1.0f);
        ASSERT_TRUE(WaitPanel(ShownPanel::Completion, 1.5f));
    }
};
}  // namespace

TEST_F(CoreLeavingButtons, EffectsStopTheTapSoundsAndTheScreenIsLeftBehindOneInterstitial) {
    // One button: how to get to its screen, how to press it, and what holds once the screen is
    // left. The panels are looked up when a lambda runs, so they belong to the game built for that
    // case.
    struct Case {
        const char* what;
        std::function<void()> reach;
        std::function<void()> press;
        std::function<bool()> left;
    };
    const std::vector<Case> cases = {
        {"step panel Next",
         [this] {
             PlayLadder(0);
             WaitAppeared();
             game()->GameWin(1.0f);
         },
         [this] { step()->OnClickedBtnNext(); }, [this] { return !Shown(step()); }},
        {"loss panel Try again", [this] { ReachLoss(); }, [this] { lose()->OnClickedBtnRetry(); },
         [this] { return !Shown(lose()); }},
        {"loss panel Home", [this] { ReachLoss(); }, [this] { lose()->OnClickedBtnHome(); },
         [this] { return Shown(home()); }},
        {"completion panel Next", [this] { ReachCompletion(); },
         [this] { complete()->OnClickedBtnPlayAgain(); }, [this] { return !Shown(complete()); }},
        {"completion panel Home", [this] { ReachCompletion(); },
         [this] { complete()->OnClickedBtnHome(); }, [this] { return Shown(home()); }},
        {"level menu Home",
         [this] {
             PlayLadder(0);
             WaitAppeared();
         },
         [this] { menu()->OnClickedBtnHome(); }, [this] { return Shown(home()); }},
        {"list menu Back",
         [this] {
             PlayPick(TypeMiniGame::Lv3);
             WaitAppeared();
         },
         [this] { lm()->menuMiniGame->OnClickedBtnBack(); }, [this] { return Shown(home()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BuildGame({{TypeMiniGame::Lv3, 3}});
        StartAds();
        c.reach();
        SoundController* sound = SoundController::Ins();
        // Gives the press an effect to stop. Without the check that it is playing, the later
        // expectation of silence could pass with nothing ever started.
        sound->PlayOneShot(SoundType::SFX_Bomb, 1.0f);
        ASSERT_TRUE(sound->soundSource->isPlaying());
        // Recording starts after the bomb effect, so the tap sound alone is expected in the list.
        RecordSounds();
        // A baseline, because the log may already hold interstitials; the difference counts those
        // caused by the presses.
        const int shows = sdk::CallLog::Count("mediation", "ShowInterstitial");
        // No frame runs between the two presses, so the second arrives before the first has had
        // time to show its ad.
        c.press();
        c.press();
        EXPECT_FALSE(sound->soundSource->isPlaying());
        Frames(2);
        EXPECT_EQ(SoundsHeard(), std::vector<std::string>{"SFX_Tapbutton"});
        EXPECT_EQ(sdk::CallLog::Count("mediation", "ShowInterstitial") - shows, 1);
        ASSERT_TRUE(sdk::AdOverlay::FullscreenShowing());
        // A full second under the ad gives a screen that leaves too early the time to be caught.
        Seconds(1.0f);
        EXPECT_FALSE(c.left());  // not behind the ad
        CloseAds();
        EXPECT_TRUE(eng().StepUntil(c.left, 1.5f));
    }
}
