// The music mode's rating popup: sliding in, stars, the feedback view, the five-star review with
// its advance request, the backdrop, the level condition and the press scale of its buttons.
#include "engine/device/app_info.h"
#include "engine/device/launcher.h"
#include "engine/device/store_review.h"
#include "engine/sdk/ad_overlay.h"
#include "engine/storage/player_prefs.h"
#include "music_mode/popups/rate_manager.h"
#include "support/game_driver.h"

using namespace engine;
using Yarro::Rate::ButtonScale;
using Yarro::Rate::RateManager;

namespace {

// Fixture that keeps a template of the popup and makes a new copy for each use. The helpers read
// the state from the panel's height, the canvas and the lit stars, since the popup's object stays
// active while it is closed.
class RatePopup : public GameDriver {
  protected:
    void SetUp() override {
        GameDriver::SetUp();
        popupTemplate = MakePrefab("RatePopup", Yarro::Rate::BuildRatePopup);
    }
    // A popup made as the mode makes it, then settled (its advance review request answered).
    RateManager* Make() {
        RateManager* m = Instantiate<RateManager>(popupTemplate);
        Seconds(0.2f);  // the store answers after its latency
        return m;
    }
    // The panel rests at -852 while hidden and at 0 once it has arrived.
    static float PanelY(RateManager* m) { return m->container->anchoredPosition().y; }
    static bool Up(RateManager* m) { return m->canvas->enabled(); }
    // Each lit star's object is active, and the bool adds 0 or 1 to the sum.
    int Stars(RateManager* m) {
        int n = 0;
        for (auto& s : m->starsOn)
            n += s->activeSelf();
        return n;
    }
    // The lit image is a child of the star's button, so the button is found on its parent. The
    // index starts at zero.
    ui::Button* Star(RateManager* m, int i) {
        return m->starsOn[i]->transform()->parent()->GetComponent<ui::Button>();
    }
    PrefabRef popupTemplate;
};

TEST_F(RatePopup, ItSlidesUpFadingInAndTheBackdropClosesItOnlyOnceArrived) {
    RateManager* m = Make();
    // Game time is stopped for the whole slide, so any movement seen below comes from real time.
    Time::SetTimeScale(0);  // its animations count real time
    m->ShowPopup();
    EXPECT_TRUE(Up(m));
    EXPECT_FLOAT_EQ(PanelY(m), -852);
    EXPECT_EQ(PlayerPrefs::GetInt(RateManager::kIsCallShowRateKey), 1);
    Seconds(0.1f);
    EXPECT_GT(PanelY(m), -852);
    EXPECT_LT(m->canvasGroup->alpha(), 1);
    // A tenth of a second in, the panel is still moving, so this tap must have no effect. The same
    // tap after arrival closes the popup.
    TapOn(m->btnBackdrop.get());  // during the opening
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(PanelY(m), 0);
    EXPECT_FLOAT_EQ(m->canvasGroup->alpha(), 1);
    EXPECT_TRUE(Up(m)) << "the backdrop listens only after the panel has arrived";

    TapOn(m->btnBackdrop.get());
    Seconds(0.3f);
    EXPECT_FALSE(Up(m));
    EXPECT_FLOAT_EQ(PanelY(m), -852);
    EXPECT_TRUE(m->gameObject()->activeSelf()) << "closing only disables the canvas";
    EXPECT_FALSE(m->canvasGroup->blocksRaycasts()) << "closed, it lets taps through";
    Time::SetTimeScale(1);
}

TEST_F(RatePopup, FewerThanFiveStarsShowTheFeedbackViewOnceAndNoReview) {
    RateManager* m = Make();
    m->ShowPopup();
    Seconds(0.3f);
    EXPECT_TRUE(m->objSubmitGray->activeSelf());
    // Index 2 is the third star, so three light up, the submit button turns from gray to green and
    // the title makes room for the feedback view.
    TapOn(Star(m, 2));
    EXPECT_EQ(Stars(m), 3);
    EXPECT_TRUE(m->objSubmitGreen->activeSelf());
    EXPECT_FALSE(m->objSubmitGray->activeSelf());
    EXPECT_FALSE(m->titleObject->activeSelf());
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(m->feedbackObj->transform()->localScale().x, 1);
    // The row of stars has moved up to the marked point by now, compared in world positions
    // because the two have their own parents.
    EXPECT_NEAR(m->starRow->transform()->position().y, m->topPoint->position().y, 0.01f);

    TapOn(Star(m, 0));
    EXPECT_EQ(Stars(m), 1);
    EXPECT_TRUE(m->feedbackObj->activeSelf());
    // Checked straight after the tap without waiting: a growth started over would still be below 1
    // here.
    EXPECT_FLOAT_EQ(m->feedbackObj->transform()->localScale().x, 1) << "it does not grow again";
    EXPECT_EQ(StoreReview::LaunchedCount(), 0);
    EXPECT_FALSE(RateManager::IsRated());

    // Called while the popup is still open; the reset belongs to showing, not to closing, so the
    // stars and the feedback view are cleared all the same.
    m->ShowPopup();  // a new opening starts clean
    EXPECT_EQ(Stars(m), 0);
    EXPECT_TRUE(m->titleObject->activeSelf());
    EXPECT_FALSE(m->feedbackObj->activeSelf());
}

TEST_F(RatePopup, FiveStarsLaunchTheReviewHeldInAdvanceAndMarkRated) {
    RateManager* m = Make();
    // The store's answer arrived during the wait in Make, so the review can start later without
    // another request.
    EXPECT_TRUE(m->hasReviewInfo()) << "asked for when the popup starts";
    m->ShowPopup();
    Seconds(0.3f);
    TapOn(Star(m, 3));
    TapOn(Star(m, 4));  // four then five: the feedback view stays, the review still runs
    EXPECT_TRUE(m->feedbackObj->activeSelf());
    // The mark is stored at the tap itself, before the popup has closed and before the review has
    // been launched.
    EXPECT_EQ(PlayerPrefs::GetInt(RateManager::kIsRatedKey), 1);
    Seconds(0.3f);
    EXPECT_FALSE(Up(m));
    EXPECT_EQ(StoreReview::LaunchedCount(), 1);
    // A review that launches takes the place of the store page, so no link may be opened as well.
    EXPECT_TRUE(Launcher::Opened().empty());
}

// Store answers scripted: the advance request, the forced one, the launch.
struct ReviewCase {
    const char* name;
    ReviewError advance, forced, launch;
    int launched;
    bool storePage;
};

TEST_F(RatePopup, AFailedAdvanceRequestIsRepeatedWithForceAndFailuresOpenTheStorePage) {
    const ReviewCase cases[] = {
        {"forced request works", ReviewError::Unavailable, ReviewError::None, ReviewError::None, 1,
         false},
        {"forced request fails", ReviewError::Unavailable, ReviewError::Unavailable,
         ReviewError::None, 0, true},
        {"launch fails", ReviewError::None, ReviewError::None, ReviewError::Unavailable, 0, true},
    };
    for (const ReviewCase& c : cases) {
        SCOPED_TRACE(c.name);
        StoreReview::Reset();
        Launcher::Reset();
        // The order matters: the popup asks for the review as it starts, so this answer has to be
        // set before Make. The answer to the forced request replaces it once the first has been
        // used up.
        StoreReview::ScriptRequestError(c.advance);
        RateManager* m = Make();
        EXPECT_EQ(m->hasReviewInfo(), c.advance == ReviewError::None);
        StoreReview::ScriptRequestError(c.forced);
        StoreReview::ScriptLaunchError(c.launch);
        m->ShowPopup();
        Seconds(0.3f);
        // Calls the fifth star's handler directly, index 4, which is the rating that leads to the
        // review.
        m->OnStarClick(4);
        // Long enough for the popup to close, the forced request to be answered and the launch to
        // finish one after another.
        Seconds(0.5f);
        EXPECT_EQ(StoreReview::LaunchedCount(), c.launched);
        ASSERT_EQ(Launcher::Opened().size(), c.storePage ? 1u : 0u) << "the store page opens once";
        if (c.storePage) {
            EXPECT_EQ(Launcher::Opened()[0],
                      "https://play.google.com/store/apps/details?id=" + AppInfo::PackageName());
        }
        // Counts attempts, not successes. When the launch fails this is 1 while the launched count
        // is 0; when both requests fail there is nothing to launch with and it is 0.
        EXPECT_EQ(StoreReview::Calls().Count("LaunchReviewFlow"),
                  c.advance == ReviewError::None || c.forced == ReviewError::None ? 1 : 0)
            << "no launch without review information";
        Destroy(m->gameObject());
        Frames(1);
    }
}

TEST_F(RatePopup, TheLevelConditionShowsFromTheRemoteLevelAtEachInterval) {
    RateManager* m = Make();
    const int first = 5;  // the default level_show_rate
    // The popup is due when the distance from the first level is a multiple of the interval: level
    // 9 is 4 past level 5 and shows with interval 2, level 6 is 1 past and does not. Level 3 is
    // also an even distance away but lies before the start. Interval 0 cannot divide, so it leaves
    // level 5 alone.
    struct {
        int level, interval;
        bool shows;
    } cases[] = {
        {first, 2, true},      {first + 1, 2, false}, {first + 4, 2, true},
        {first - 2, 2, false},  // before the first level: never, even on the interval
        {first, 0, true},      {first + 1, 0, false},  // no interval: the first level only
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " interval " << c.interval);
        // Closed before every case, so an open canvas can only come from this call.
        m->canvas->SetEnabled(false);
        EXPECT_EQ(m->ShowPopupWithLevelCondition(c.level, c.interval), c.shows);
        EXPECT_EQ(Up(m), c.shows);
    }
    // Level 5 was due above, so a refusal now comes from the rating alone.
    RateManager::SetIsRated(true);
    m->canvas->SetEnabled(false);
    EXPECT_FALSE(m->ShowPopupWithLevelCondition(first, 2));
}

TEST_F(RatePopup, TheCallerMakesAFreshPopupUnderItsCanvasAndShowsIt) {
    auto* caller = GameObject::Create("Caller")->AddComponent<YarroRate>();
    // Announced before the call, so the logged error counts as expected.
    testing_support::ExpectError("YarroRate: no popup template");
    caller->CallRatePopup();
    EXPECT_TRUE(FindObjectsOfType<RateManager>(true).empty()) << "no template: nothing made";

    caller->popupTemplate = popupTemplate;
    caller->canvasTrans = GameObject::Create("Canvas")->transform();
    caller->CallRatePopup();
    auto made = FindObjectsOfType<RateManager>(true);
    ASSERT_EQ(made.size(), 1u);
    // The popup must hang under the given canvas and not at the root of the scene.
    EXPECT_EQ(made[0]->transform()->parent(), caller->canvasTrans.get());
    EXPECT_TRUE(Up(made[0]));
}

TEST_F(RatePopup, ItsSubmitButtonSitsAboveTheBottomBanner) {
    StartAds();
    ads()->ShowBanner();
    Seconds(1);
    // Stays at -1 when no banner is found, and the assertion below then stops the test instead of
    // comparing with nothing.
    float bannerTop = -1;
    for (const auto& ad : sdk::AdOverlay::Visible())
        if (ad.kind == sdk::OverlayKind::Banner) bannerTop = ad.rect.y + ad.rect.height;
    ASSERT_GT(bannerTop, 0) << "the banner shows";
    RateManager* m = Make();
    m->ShowPopup();
    Seconds(0.3f);
    ASSERT_FLOAT_EQ(PanelY(m), 0) << "arrived at the bottom edge";
    // The submit button is the shared parent of its gray and green looks, so the gray one leads to
    // it.
    auto* submit = UiObject::Rect(m->objSubmitGray->transform()->parent()->gameObject());
    // The button's centre minus half its height is its lower edge: a centre at 200 with a height
    // of 100 would put it at 150. This can be set against the banner because the panel has arrived
    // at 0.
    EXPECT_GE(submit->anchoredPosition().y - submit->sizeDelta().y / 2, bannerTop);
}

TEST_F(RatePopup, ButtonsGrowWhilePressedOnRealTime) {
    RateManager* m = Make();
    m->ShowPopup();
    Seconds(0.3f);
    ui::Button* star = Star(m, 1);
    Transform* t = star->transform();
    Time::SetTimeScale(0);
    // Pressed and held by hand, since a full tap would release the button before it had grown.
    InputInjector::PointerDown(ScreenCentre(star));
    Seconds(0.2f);
    // Growing by 0.1 at 1 per second takes a tenth of a second, so after 0.2 it has stopped at
    // 1.1. Letting go brings it back in the same time, even with game time stopped.
    EXPECT_NEAR(t->localScale().x, 1.1f, 1e-4f) << "0.1 at 1 unit per second";
    EXPECT_TRUE(star->GetComponent<ButtonScale>()->_isDown);
    InputInjector::PointerUp(ScreenCentre(star));
    Seconds(0.2f);
    EXPECT_NEAR(t->localScale().x, 1.0f, 1e-4f);
    Time::SetTimeScale(1);
}

}  // namespace
