// Test ads and toasts drawn over the game: visible to a player and closed by a tap on them.
#include "engine/app/overlay_view.h"

#include "engine/device/toast.h"
#include "engine/render/screenshot.h"
#include "engine/sdk/ad_overlay.h"
#include "engine/sdk/mediation.h"
#include "engine/sdk/settings.h"
#include "engine/ui/text.h"
#include "support/harness.h"

using namespace engine;
using namespace engine::sdk;

namespace {
// Drives full-screen ads and toasts through a stepped engine and judges them by the text on active
// objects and by AdOverlay's state. ShowInterstitial leaves the ad up with its close countdown
// still running, so a test must step past the configured delay before a tap or the back key can
// close it. Shown joins the visible texts, and the tests search it for a substring.
class OverlayViewTest : public testing_support::EngineTest {
  protected:
    // A full-screen test ad, loaded and on screen.
    void ShowInterstitial() {
        Mediation::SetSdkKey(Settings::Ids().mediationSdkKey);
        Mediation::InitializeSdk();
        Seconds(1.0f);
        std::string unit = Settings::Ids().mediationInterstitialUnit;
        Mediation::LoadInterstitial(unit);
        // The ad becomes ready over later frames, so the engine is stepped until it does, for at
        // most 5 seconds.
        ASSERT_TRUE(eng().StepUntil([&] { return Mediation::IsInterstitialReady(unit); }, 5.0f));
        Mediation::ShowInterstitial(unit, "");
        Frames(2);
        ASSERT_TRUE(AdOverlay::FullscreenShowing());
    }
    std::string Shown() {
        std::string all;
        for (auto* t : FindObjectsOfType<ui::Text>())
            if (t->gameObject()->activeInHierarchy()) all += t->text() + "|";
        return all;
    }
};
}  // namespace

TEST_F(OverlayViewTest, NothingIsBuiltWhileNothingShows) {
    Frames(3);
    EXPECT_EQ(GameObject::Find("Overlays"), nullptr);
}

TEST_F(OverlayViewTest, FullscreenAdShowsItsLabelAndClosesFromItsCloseButton) {
    ShowInterstitial();
    EXPECT_NE(Shown().find(AdOverlay::kTestAdLabel), std::string::npos);
    // The extra 0.2 s carries the clock past the delay: with a delay of 5 the wait is 5.2 s.
    Seconds(float(Settings::Number("mediation.close_delay", 5)) + 0.2f);
    auto ads = AdOverlay::Visible();
    ASSERT_FALSE(ads.empty());
    ASSERT_TRUE(ads.back().closeButtonShown);
    Tap(ads.back().closeButton.Center());
    Frames(2);
    EXPECT_FALSE(AdOverlay::FullscreenShowing());
    EXPECT_EQ(Shown().find(AdOverlay::kTestAdLabel), std::string::npos);
}

TEST_F(OverlayViewTest, ToastIsDrawnThenGoes) {
    Toast::Show("Saved!");
    Frames(2);
    EXPECT_NE(Shown().find("Saved!"), std::string::npos);
    Seconds(2.5f);
    EXPECT_EQ(Shown().find("Saved!"), std::string::npos);
}

namespace {
// What the game under the overlay sees of the back key.
struct BackKeyProbe : Component {
    // Counts frames, not key strokes: a frame on which the key is both newly down and held adds
    // one.
    int presses = 0;
    void Update() override {
        if (Input::GetKeyDown(KeyCode::Escape) || Input::GetKey(KeyCode::Escape)) ++presses;
    }
};

// Three steps: key down, key held, key released. A press that reaches the probe therefore counts
// 2.
void PressBack(Engine& eng) {
    InputInjector::KeyDown(KeyCode::Escape);
    eng.Step();
    eng.Step();  // still held: the game must not see it on this frame either
    InputInjector::KeyUp(KeyCode::Escape);
    eng.Step();
}
}  // namespace

TEST_F(OverlayViewTest, BackKeyClosesAFullscreenAdOnlyOnceItsCloseButtonShows) {
    auto* probe = GameObject::Create("Game")->AddComponent<BackKeyProbe>();
    ShowInterstitial();
    PressBack(eng());
    EXPECT_TRUE(AdOverlay::FullscreenShowing()) << "the countdown is still running";
    EXPECT_EQ(probe->presses, 0) << "the press was the ad's";

    Seconds(float(Settings::Number("mediation.close_delay", 5)) + 0.2f);
    ASSERT_TRUE(AdOverlay::Visible().back().closeButtonShown);
    PressBack(eng());
    EXPECT_FALSE(AdOverlay::FullscreenShowing());
    // The press that closes the ad stays hidden from the game on its held frame too, even if the
    // ad is already gone by then.
    EXPECT_EQ(probe->presses, 0);

    PressBack(eng());
    EXPECT_EQ(probe->presses, 2) << "with no ad up the game has the key (down and held)";
}
