// The ad-break overlay: a countdown on real time that calls back at zero, restarted by a second
// request, and no break (an immediate call back) while a popup is up.
#include "services/loading_ads_canvas.h"

#include "engine/ui/rect_transform.h"
#include "support/harness.h"

using namespace engine;
using Karvex::LoadingAdsCanvas;

namespace {
// Builds the overlay by hand on one root object, with the text and the ads object as its children.
// The ads object and the only registered popup both start inactive, so a test begins with no break
// running and nothing in its way.
class ServicesAdBreak : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* root = UiObject::Create("LoadingAdsCanvas");
        canvas = root->AddComponent<LoadingAdsCanvas>();
        canvas->canvasGroup = root->AddComponent<CanvasGroup>();
        canvas->countTxt = UiObject::Create("Count", root->transform())->AddComponent<ui::Text>();
        canvas->adsObj = UiObject::Create("Ads", root->transform());
        canvas->adsObj->SetActive(false);
        canvas->adBreakTimeCount = 3;
        popup = GameObject::Create("SomePopup");
        popup->SetActive(false);
        GameObject::Create("PopupAll")->AddComponent<PopupAll>()->Popups = {popup};
    }
    std::string Shown() const { return canvas->countTxt->text(); }
    Ref<LoadingAdsCanvas> canvas;
    Ref<GameObject> popup;
};
}  // namespace

TEST_F(ServicesAdBreak, CountsDownOnRealTimeAndCallsBackAtZero) {
    // At time scale 0 a count driven by game time would stay at "3", so the readings below prove
    // it runs on real time.
    Time::SetTimeScale(0);
    int called = 0;
    canvas->ShowLoading([&] { ++called; });
    std::vector<std::string> seen = {Shown()};
    for (int s = 0; s < 3; ++s) {
        Seconds(1.0f);
        seen.push_back(Shown());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"3", "2", "1", "0"}));
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(canvas->adsObj->activeSelf());
    EXPECT_EQ(canvas->canvasGroup->alpha(), 0.0f);
    // Another full count's length passes, which would expose a callback that repeats.
    Seconds(3.0f);
    EXPECT_EQ(called, 1);
}

TEST_F(ServicesAdBreak, ASecondRequestRestartsTheCount) {
    int first = 0, second = 0;
    canvas->ShowLoading([&] { ++first; });
    // The first count has 0.8 s left here. The 2.0 s after the restart reach 4.2 s, past the first
    // count's end, so zero calls shows it was dropped; 1.1 s more completes the second.
    Seconds(2.2f);
    canvas->ShowLoading([&] { ++second; });
    EXPECT_EQ(Shown(), "3");
    Seconds(2.0f);
    EXPECT_EQ(first + second, 0);
    Seconds(1.1f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(ServicesAdBreak, UnderAPopupThereIsNoBreakButTheCallerStillGoesOn) {
    popup->SetActive(true);
    int called = 0;
    canvas->ShowLoading([&] { ++called; });
    // No time has been stepped, so the callback ran inside ShowLoading itself.
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(canvas->adsObj->activeSelf());
    EXPECT_FALSE(canvas->IsCounting());
}
