// Native ads in the game scene: the full-screen panel after an interstitial (its real-time
// countdown, its close, its switches), the cards of the lists, a garbled ad, and the card chosen
// by free space.
#include "core/game_lose.h"
#include "core/home_panel.h"
#include "core/immersive_ads.h"
#include "core/native_ad_views.h"
#include "core/panel_no_internet.h"
#include "core/ui_kit.h"
#include "engine/device/network.h"
#include "engine/render/screenshot.h"
#include "engine/sdk/ad_network.h"
#include "engine/sdk/ad_overlay.h"
#include "engine/sdk/remote_config.h"
#include "foundation/holds.h"
#include "services/check_show_native_ui.h"
#include "services/native_ads_ui.h"
#include "services/native_full_controller.h"
#include "services/remote_config_control.h"
#include "support/game_driver.h"
#include "support/instant_services.h"

using namespace engine;

namespace {

class CoreNativeAds : public GameDriver {
  protected:
    void SetUp() override {
        GameDriver::SetUp();
        BuildGame({{TypeMiniGame::Lv3}, {TypeMiniGame::Lv5}});
        SetNormalList({TypeMiniGame::Lv3, TypeMiniGame::Lv5, TypeMiniGame::Lv7, TypeMiniGame::Lv9,
                       TypeMiniGame::Lv11});
    }
    NativeFullController* native() const { return NativeFullController::I(); }
    // An interstitial shown and closed; `done` counts the caller's callback.
    void InterstitialThenClose(int& done) {
        ASSERT_TRUE(eng().StepUntil(
            [this] { return sdk::Mediation::IsInterstitialReady(ads()->InterstitialUnit()); },
            10.0f));
        ads()->ShowInterstitial([&done] { ++done; }, "", true, true);
        Frames(2);
        ASSERT_TRUE(sdk::AdOverlay::FullscreenShowing());
        sdk::AdOverlay::CloseFullscreen();
        Frames(3);
    }
    void Back() {
        InputInjector::KeyDown(KeyCode::Escape);
        Frames(1);
        InputInjector::KeyUp(KeyCode::Escape);
        Frames(1);
    }
    // The home row's native cells, after the home screen is opened again.
    std::vector<NativeAdsUI*> HomeCards() {
        std::vector<NativeAdsUI*> out;
        for (auto& cell : home()->listNativeAds)
            if (cell) out.push_back(cell->GetComponentInChildren<NativeAdsUI>(true));
        return out;
    }
    void ReopenHome() {
        hub()->ActivePanel(TYPEPANEL::HomePanel, false, 0);
        Frames(1);
        hub()->ActivePanel(TYPEPANEL::HomePanel, true, 0);
        Frames(1);
    }
};

TEST_F(CoreNativeAds, ThePanelFollowsAnInterstitialAndClosesOnlyAfterThreeRealSeconds) {
    StartAds();
    int done = 0;
    InterstitialThenClose(done);
    ASSERT_TRUE(native()->IsShowNative);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(done, 0);  // the caller waits for the panel
    NativeAdsBannerView* view = native()->_view.get();
    EXPECT_EQ(view->infoText->text(), "3");
    Seconds(1.05f);
    EXPECT_EQ(view->infoText->text(), "2");
    // Neither the key nor the wait of game time closes it early.
    Back();
    EXPECT_TRUE(native()->IsShowNative);
    EXPECT_FALSE(view->CanClose());
    Seconds(2.0f);
    ASSERT_TRUE(view->CanClose());
    EXPECT_FALSE(view->_textTime->activeSelf());
    // The ad arrived meanwhile and is drawn in the view.
    EXPECT_TRUE(view->_content->activeSelf());
    EXPECT_FALSE(view->BG->activeSelf());
    EXPECT_EQ(view->_adHeadline->text(), "Test native ad");
    EXPECT_TRUE(view->_iconFull->texture() != nullptr);
    TapOn(view->_btnClose.get());
    Frames(2);
    EXPECT_FALSE(native()->IsShowNative);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(done, 1);
    // Opened again, its countdown starts over.
    native()->ShowNativeFull();
    Frames(1);
    EXPECT_FALSE(view->CanClose());
    EXPECT_EQ(view->infoText->text(), "3");
    Seconds(3.1f);
    Back();
    EXPECT_FALSE(native()->IsShowNative);
}

TEST_F(CoreNativeAds, ClosingThePanelGivesBackOnlyItsOwnPause) {
    StartAds();
    foundation::GamePause().Hold("Other");
    ASSERT_TRUE(native()->ShowNativeFull());
    Seconds(3.1f);
    native()->HideNativeFull();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    foundation::GamePause().Release("Other");
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(CoreNativeAds, AnAdThatNeverLoadsLeavesTheBackgroundAndTheCloseButtonStillComes) {
    StartAds();
    sdk::AdNetworkScript::SetFill(
        RemoteConfigControl::ValueOrDefault(EnumRemoteVarible::NATIVE_FULL_AD_UNIT_ID).AsString(),
        false);
    ASSERT_TRUE(native()->ShowNativeFull());
    Seconds(3.1f);
    NativeAdsBannerView* view = native()->_view.get();
    EXPECT_TRUE(view->BG->activeSelf());
    EXPECT_FALSE(view->_content->activeSelf());
    ASSERT_TRUE(view->CanClose());
    TapOn(view->_btnClose.get());
    Frames(1);
    EXPECT_FALSE(native()->IsShowNative);
}

TEST_F(CoreNativeAds, SwitchedOffTheInterstitialIsFollowedByNoPanelAndTheCallerGoesOn) {
    sdk::RemoteConfigScript::SetRemoteValue("native_ad_on_off", "false");
    StartAds();
    int done = 0;
    InterstitialThenClose(done);
    EXPECT_FALSE(native()->IsShowNative);
    EXPECT_FALSE(native()->_nativeFull->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(CoreNativeAds, WithAdsRemovedOrItsPanelGoneThePanelStaysShut) {
    StartAds();
    ads()->RemoveAds();
    EXPECT_FALSE(native()->ShowNativeFull());
    EXPECT_FALSE(native()->_nativeFull->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    ads()->ResetRemoveAds();
    // The scene that drew it has gone: nothing would close it, so it does not open.
    Destroy(native()->_nativeFull.get());
    Frames(1);
    EXPECT_FALSE(native()->ShowNativeFull());
    EXPECT_FALSE(native()->IsShowNative);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(CoreNativeAds, HomeCellsShowTheAdOrHideWhenNativeAdsAreOff) {
    StartAds();
    ReopenHome();
    std::vector<NativeAdsUI*> cards = HomeCards();
    ASSERT_EQ(cards.size(), 1u);  // after the third tile of five
    NativeAdsUI* card = cards[0];
    EXPECT_TRUE(card->_loading->activeSelf());
    Seconds(1.0f);
    EXPECT_TRUE(card->_content->activeSelf());
    EXPECT_FALSE(card->_loading->activeSelf());
    EXPECT_EQ(card->_adHeadline->text(), "Test native ad");
    EXPECT_EQ(card->_adCallToAction->text(), "Install");
    EXPECT_EQ(card->_adAdvertiser->text(), "Test advertiser");
    EXPECT_TRUE(card->_icon->gameObject()->activeSelf());

    // Ads removed: the cards go.
    ads()->RemoveAds();
    Frames(2);
    EXPECT_FALSE(card->gameObject()->activeSelf());
}

TEST_F(CoreNativeAds, WithAdsRemovedAtStartTheSwitchHidesEveryCardAndSaysWhy) {
    SaveStore::Save<bool>(AdsManager::kIsRemoveAds, true);
    BuildGame({{TypeMiniGame::Lv3}});
    SetNormalList({TypeMiniGame::Lv3, TypeMiniGame::Lv5, TypeMiniGame::Lv7, TypeMiniGame::Lv9});
    ReopenHome();
    Frames(2);
    EXPECT_TRUE(Log::Contains("Remove adsTrue&&Native On OFF True"));
    std::vector<NativeAdsUI*> cards = HomeCards();
    ASSERT_FALSE(cards.empty());
    for (NativeAdsUI* card : cards) {
        EXPECT_FALSE(card->gameObject()->activeSelf());
        EXPECT_EQ(card->nativeAd, nullptr);  // nothing was asked for
    }
}

TEST_F(CoreNativeAds, AGarbledAdDrawsACardWithoutItsMissingParts) {
    nlohmann::json settings = testing_support::InstantSdkSettings();
    settings["ad_network"]["native"] = {{"headline", ""}, {"icon", false}, {"image", false}};
    StartAds();
    testing_support::UseSdkSettings(dir_->path(), settings);
    ReopenHome();
    Seconds(1.0f);
    NativeAdsUI* card = HomeCards().at(0);
    EXPECT_TRUE(card->_content->activeSelf());
    EXPECT_FALSE(card->_adHeadline->gameObject()->activeSelf());
    EXPECT_FALSE(card->_icon->gameObject()->activeSelf());
    EXPECT_TRUE(card->_adCallToAction->gameObject()->activeSelf());
    ASSERT_TRUE(native()->ShowNativeFull());
    Seconds(1.0f);
    NativeAdsBannerView* view = native()->_view.get();
    EXPECT_TRUE(view->_content->activeSelf());
    EXPECT_FALSE(view->_iconFull->gameObject()->activeSelf());
    EXPECT_FALSE(view->_adHeadline->gameObject()->activeSelf());
    Shot("native-garbled");
}

TEST_F(CoreNativeAds, TheSlotPicksTheCardByFreeSpace) {
    struct Case {
        float bottom;  // where the free space ends, above the panel's bottom
        const char* shown;
    };
    // The slot hangs 200 units below the top of a 1920-unit panel.
    for (Case c : {Case{100, "NativeBig"}, Case{1300, "NativeNormal"}, Case{1500, "NativeSmall"}}) {
        SCOPED_TRACE(c.shown);
        GameObject* panel = ui_kit::Stretch("Panel", GameObject::Find("Canvas")->transform());
        CheckShowNativeUI* slot = BuildNativeSlot(panel->transform(), 200, c.bottom);
        Frames(1);
        for (const char* name : {"NativeBig", "NativeNormal", "NativeSmall"})
            EXPECT_EQ(slot->transform()->Find(name)->gameObject()->activeSelf(),
                      std::string(name) == c.shown)
                << name;
        Destroy(panel);
        Frames(1);
    }
}

}  // namespace

namespace {

// Pictures at the full 1080 x 1920: each part drawn where its view stands.
class CoreNativePictures : public CoreNativeAds {
  protected:
    static bool Near(ImagePixel p, Color c, int tol = 40) {
        auto ch = [](float v) { return int(v * 255 + 0.5f); };
        return std::abs(p.r - ch(c.r)) <= tol && std::abs(p.g - ch(c.g)) <= tol &&
               std::abs(p.b - ch(c.b)) <= tol;
    }
    // The pixel a bit inside the left edge of an element, clear of a centred label.
    static Vec2 InsideLeft(Component* c, float in = 0.08f) {
        Vec3 k[4];
        UiObject::Rect(c)->GetWorldCorners(k);
        return {k[0].x + (k[2].x - k[0].x) * in, (k[0].y + k[2].y) / 2};
    }
    static ImagePixel At(const Image& img, Vec2 p) { return PixelAt(img, int(p.x), int(p.y)); }
    // True when some pixel of the element's box is close to `c` (text strokes, say).
    static bool AnyIn(const Image& img, Component* comp, Color c) {
        Vec3 k[4];
        UiObject::Rect(comp)->GetWorldCorners(k);
        for (int y = int(k[0].y); y < int(k[2].y); y += 2)
            for (int x = int(k[0].x); x < int(k[2].x); x += 2)
                if (Near(PixelAt(img, x, y), c, 30)) return true;
        return false;
    }
};

TEST_F(CoreNativePictures, TheHomeCardDrawsEachPartInItsPlace) {
    StartAds();
    ReopenHome();
    Seconds(1.0f);
    NativeAdsUI* card = HomeCards().at(0);
    ASSERT_TRUE(card->_content->activeSelf());
    Image img = Screenshot::Capture();
    ASSERT_EQ(img.width, 1080);
    // The call to action is the blue pill, its text white on it.
    EXPECT_TRUE(Near(At(img, InsideLeft(card->_adCallToAction->transform()
                                            ->parent()
                                            ->gameObject()
                                            ->GetComponent<RectTransform>())),
                     ui_kit::palette::kBlue));
    EXPECT_TRUE(AnyIn(img, card->_adCallToAction.get(), Color::White()));
    // The headline in ink, the advertiser in grey, each inside its own line.
    EXPECT_TRUE(AnyIn(img, card->_adHeadline.get(), ui_kit::palette::kInk));
    EXPECT_TRUE(AnyIn(img, card->_adAdvertiser.get(), ui_kit::palette::kGrey));
    // The icon shows the ad's own picture: its centre pixel is the texture's.
    const auto& icon = *card->nativeAd->GetIconTexture();
    uint32_t want = icon.PixelAt(icon.width / 2, icon.height / 2);
    Color wantC = Color(float(want >> 24) / 255, float((want >> 16) & 255) / 255,
                        float((want >> 8) & 255) / 255);
    EXPECT_TRUE(Near(At(img, ScreenCentre(card->_icon.get())), wantC));
    Shot("native-card");
}

TEST_F(CoreNativePictures, ThePanelAndTheOfflineOverlayDrawTheirPartsInPlace) {
    StartAds();
    ASSERT_TRUE(native()->ShowNativeFull());
    Seconds(3.2f);
    NativeAdsBannerView* view = native()->_view.get();
    ASSERT_TRUE(view->_content->activeSelf());
    Image img = Screenshot::Capture();
    EXPECT_TRUE(
        Near(At(img, InsideLeft(view->_adCallToActionClickObject->GetComponent<RectTransform>())),
             ui_kit::palette::kBlue));
    EXPECT_TRUE(AnyIn(img, view->_adHeadline.get(), ui_kit::palette::kInk));
    // The close button in the top-right corner of the view, above the picture.
    Vec2 close = ScreenCentre(view->_btnClose.get());
    Vec2 picture = ScreenCentre(view->_iconFull.get());
    EXPECT_GT(close.x, 800);
    EXPECT_GT(close.y, picture.y);
    EXPECT_TRUE(Near(At(img, close + Vec2{0, 45}), ui_kit::palette::kInk));
    // Outside the view the game is dimmed nearly black.
    EXPECT_TRUE(Near(At(img, {10, 1900}), Color::Black(), 50));
    Shot("native-panel");
    native()->HideNativeFull();

    auto* offline = FindObjectOfType<PanelNoInternet>();
    Network::SetReachability(NetworkReachability::NotReachable);
    Seconds(0.5f);
    img = Screenshot::Capture();
    EXPECT_TRUE(Near(At(img, InsideLeft(offline->_btnOk.get())), ui_kit::palette::kBlue));
    GameObject* sign = offline->_content1->transform()->Find("Sign")->gameObject();
    EXPECT_TRUE(
        Near(At(img, ScreenCentre(sign->transform()->GetComponent<RectTransform>()) + Vec2{-70, 0}),
             ui_kit::palette::kPink));
    // The button stands under the sign, both on the card.
    EXPECT_LT(ScreenCentre(offline->_btnOk.get()).y,
              ScreenCentre(sign->GetComponent<RectTransform>()).y);
    Shot("no-internet");
}

}  // namespace

namespace {

TEST_F(CoreNativeAds, TheLossPanelFetchesTheOutsideCardBetweenTheMrecAndTheBanner) {
    StartAds();
    PlayLadder(0);
    WaitAppeared();
    game()->GameLose(0.1f);
    ASSERT_TRUE(WaitPanel(ShownPanel::Loss, 3));
    Seconds(1.0f);
    auto* holder = lose()->GetComponent<ImmersiveAds>();
    ASSERT_NE(holder, nullptr);
    ASSERT_TRUE(holder->nativeAdHolder->Drawn());
    Rect card, mrec, banner;
    for (const sdk::VisibleAd& ad : sdk::AdOverlay::Visible()) {
        if (ad.kind == sdk::OverlayKind::NativeCard) card = ad.rect;
        if (ad.kind == sdk::OverlayKind::Mrec) mrec = ad.rect;
        if (ad.kind == sdk::OverlayKind::Banner) banner = ad.rect;
    }
    ASSERT_GT(card.height, 0);
    EXPECT_GE(card.y, banner.y + banner.height);
    EXPECT_LE(card.y + card.height, mrec.y);
    Shot("loss-native");
    // Gone with the panel; fetched afresh the next time it shows.
    TapOn(lose()->btnRetry.get());
    Seconds(0.5f);
    CloseAds();
    Seconds(1.0f);
    ASSERT_FALSE(Shown(lose()));
    EXPECT_FALSE(holder->nativeAdHolder->Drawn());
}

}  // namespace
