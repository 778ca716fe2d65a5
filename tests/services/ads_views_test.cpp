// Banner and MREC requests against the MREC zone, remote switches and remove-ads.
#include "engine/device/screen.h"
#include "engine/sdk/call_log.h"
#include "engine/sdk/mediation.h"
#include "engine/sdk/remote_config.h"
#include "engine/storage/save_store.h"
#include "services/mrec_banner_controller.h"
#include "services_fixture.h"

using engine::sdk::Mediation;
using engine::sdk::MediationScript;
using engine::sdk::RemoteConfigScript;

namespace {
// Checks when banners and MRECs are visible and where they are placed, using the scripted
// mediation SDK's view state and the arguments in its call log. A hand-built MREC zone takes part
// where needed: it keeps the banner away while it is up, and showing an MREC closes it. The show
// and hide events are counted through listeners on the ads manager. The last test holds back
// consent to check that a re-initialisation cannot start the SDK early.
class ServicesAdsViews : public services_test::ServicesTest {
  protected:
    MrecBannerController* AddZone() {
        auto* go = engine::GameObject::Create("MrecZone");
        auto* z = go->AddComponent<MrecBannerController>();
        // The backdrop is a separate child object, so a test can see it switched off while the
        // zone's own object stays in place.
        z->_mrecBannerZone = engine::GameObject::Create("Backdrop", go->transform());
        return z;
    }
};
}  // namespace

TEST_F(ServicesAdsViews, BannerRequestsUnderZoneSwitchAndRemoveAds) {
    struct Case {
        const char* what;
        bool zone = false, remoteOff = false, removed = false;
        bool visible;
    };
    // Each case after the plain one changes a single condition, so a hidden banner points to that
    // condition.
    for (Case c :
         {Case{"plain", false, false, false, true}, Case{"MREC zone up", true, false, false, false},
          Case{"remote switch off", false, true, false, false},
          Case{"ads removed", false, false, true, false}}) {
        SCOPED_TRACE(c.what);
        Relaunch();
        engine::SaveStore::DeleteAll();
        if (c.remoteOff) RemoteConfigScript::SetRemoteValue("banner_ad_on_off", "false");
        StartAds();
        // The flag is set directly: the zone counts as up without going through its own opening
        // steps.
        if (c.zone) AddZone()->_isShow = true;
        if (c.removed) ads()->RemoveAds();
        ads()->ShowBanner();
        EXPECT_EQ(MediationScript::IsAdViewVisible(BannerUnit()), c.visible);
        // Hiding is also run in the cases where no banner came up, and has to leave it hidden
        // there too.
        ads()->HideBanner();
        EXPECT_FALSE(MediationScript::IsAdViewVisible(BannerUnit()));
    }
}

TEST_F(ServicesAdsViews, BannerIsCreatedFullWidthInDensityIndependentUnits) {
    StartAds();
    std::vector<std::string> args;
    for (auto& c : engine::sdk::CallLog::Of("mediation"))
        if (c.name == "SetBannerWidth") args = c.args;
    ASSERT_EQ(args.size(), 2u);
    // The logged width is in density-independent units, so multiplying by the density gives pixels
    // again. For example, 360 units at density 3 are 1080 px. Half a pixel is allowed for
    // rounding.
    EXPECT_NEAR(std::stof(args[1]) * Mediation::GetScreenDensity(), float(engine::Screen::Width()),
                0.5f);
}

TEST_F(ServicesAdsViews, MrecClosesTheZoneAndHidingRaisesTheEvent) {
    StartAds();
    MrecBannerController* zone = AddZone();
    zone->_isShow = true;
    int hidden = 0;
    int token = ads()->_hideMrec.Add([&] { ++hidden; });
    ads()->ShowMRec();
    EXPECT_FALSE(zone->_isShow);
    EXPECT_FALSE(zone->_mrecBannerZone->activeSelf());
    EXPECT_TRUE(engine::Log::Contains("HideBanner MREC"));
    EXPECT_TRUE(ads()->IsMrecShow());
    EXPECT_TRUE(MediationScript::IsAdViewVisible(services_test::kMrecUnit));
    ads()->HideMRec();
    EXPECT_FALSE(ads()->IsMrecShow());
    EXPECT_EQ(hidden, 1);
    // The listener refers to the local counter, so it is taken off before the counter goes out of
    // scope.
    ads()->_hideMrec.Remove(token);
}

TEST_F(ServicesAdsViews, CustomMrecStandsCentredAboveTheBanner) {
    StartAds();
    int shown = 0;
    ads()->_showMrec.Add([&] { ++shown; });
    ads()->ShowMrecCustom();
    EXPECT_TRUE(ads()->IsMrecCustomShow());
    EXPECT_EQ(shown, 1);
    std::vector<std::string> args;
    // Only calls with three arguments carry an x and a y; the last of them gives the final
    // position.
    for (auto& c : engine::sdk::CallLog::Of("mediation"))
        if (c.name == "UpdateMRecPosition" && c.args.size() == 3) args = c.args;
    ASSERT_EQ(args.size(), 3u);
    float d = Mediation::GetScreenDensity();
    engine::Vec2 size = ads()->GetMRecPixelSize();
    EXPECT_NEAR(std::stof(args[1]) * d, (engine::Screen::Width() - size.x) * 0.5f, 0.5f);
    // The view sits at half of the spare width and 0.8 of the spare height. On a screen 2400 px
    // high with a view of 750 px, y is 1650 × 0.8 = 1320 px, sent divided by the density.
    EXPECT_NEAR(std::stof(args[2]) * d, (engine::Screen::Height() - size.y) * 0.8f, 0.5f);

    // A native panel over it hides it and brings it back where it was.
    native()->ShowNativeFull();
    EXPECT_FALSE(MediationScript::IsAdViewVisible(services_test::kMrecUnit));
    native()->ShowNativeFull();  // opened twice: what was up is not forgotten
    native()->HideNativeFull();
    EXPECT_TRUE(MediationScript::IsAdViewVisible(services_test::kMrecUnit));
    // One show event came from ShowMrecCustom and one from the return after the panel closed.
    // Opening the panel a second time adds none.
    EXPECT_EQ(shown, 2);
}

TEST_F(ServicesAdsViews, ReInitWaitsForTheAdsStartUp) {
    Settings({{"consent", {{"scenario", "required"}}}});  // the form is up: no ads yet
    StartServices();
    Frames(2);
    // Asking again while consent is still open must not get round the wait: neither the SDK start
    // nor an interstitial load may appear in the log.
    ads()->TryToReInit();
    Frames(2);
    EXPECT_EQ(engine::sdk::CallLog::Count("mediation", "InitializeSdk"), 0);
    EXPECT_EQ(engine::sdk::CallLog::Count("mediation", "LoadInterstitial"), 0);
}
