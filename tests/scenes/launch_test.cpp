// The launch as a player sees it: the consent form, the loading bar, the app-open ad, the terms
// page and the home screen, on a first and a later launch, and when things go wrong.
#include <fstream>
#include <set>

#include "app/data_manager.h"
#include "core/home_panel.h"
#include "engine/device/screen.h"
#include "engine/sdk/ad_overlay.h"
#include "engine/sdk/consent.h"
#include "engine/sdk/settings.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/save_store.h"
#include "launch_fixture.h"
#include "services/admob_aoa_manager.h"
#include "services/ads_manager.h"
#include "services/firebase_manager.h"
#include "services/google_mobile_ads_controller.h"
#include "services/sdk_auto_initializer.h"

using namespace engine;
using testing_support::AllowErrors;

TEST_F(LaunchTest, FirstLaunchAsksConsentThenShowsTheTermsPageThenTheHomeScreen) {
    Launch();
    Run(1.0f);
    // The services object came before the first scene and stays across the scene changes.
    ASSERT_NE(AdsManager::Instance(), nullptr);
    EXPECT_EQ(AdsManager::Instance()->gameObject()->scene()->name(), "DontDestroyOnLoad");
    EXPECT_TRUE(ConsentFormShown());
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(Calls("mediation", "InitializeSdk"), 0);
    EXPECT_EQ(Calls("ad_network", "Initialize"), 0);
    EXPECT_EQ(Calls("ad_network", "AppOpenAd.Load"), 0);  // no ad is asked for before consent
    // The loading text animates and the bar climbs while game time is held.
    std::set<std::string> texts;
    for (int i = 0; i < 10; ++i) {
        Run(0.1f);
        texts.insert(Panel()->_txtLoading->text());
    }
    EXPECT_EQ(texts, (std::set<std::string>{"Loading.", "Loading..", "Loading..."}));
    float fill = Panel()->_imgFillLoading->fillAmount();
    EXPECT_GT(fill, 0.05f);

    ASSERT_TRUE(AnswerConsentForm());
    Run(0.5f);
    EXPECT_FALSE(ConsentFormShown());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // Both ad services and attribution start once consent is settled, in that order.
    ASSERT_TRUE(RunUntil([] { return Calls("attribution", "StartSdk") > 0; }, 3));
    EXPECT_GT(FirstCall("mediation", "InitializeSdk"), FirstCall("consent", "Update"));
    EXPECT_GT(FirstCall("ad_network", "Initialize"), FirstCall("consent", "Update"));
    EXPECT_GT(FirstCall("attribution", "InitSdk"), FirstCall("mediation", "InitializeSdk"));
    EXPECT_FALSE(AdsManager::Instance()->IsShowInter());  // off on the very first launch

    // Near the end of the bar: the app-open ad, a visible test ad.
    ASSERT_TRUE(RunUntil([] { return sdk::AdOverlay::FullscreenShowing(); }, 10));
    EXPECT_TRUE(Log::Contains("Showing app open ad."));
    EXPECT_TRUE(PanelShown());
    sdk::AdOverlay::CloseFullscreen();
    ASSERT_TRUE(RunUntil([] { return TermsShown(); }, 3));
    EXPECT_FALSE(Panel()->contentObj->activeSelf());
    Run(5.0f);
    EXPECT_FALSE(HomeShown());  // the page stays until accepted
    AcceptTerms();
    EXPECT_FALSE(Panel()->btnContiue->interactable());  // a second press is impossible
    ASSERT_TRUE(RunUntil([] { return HomeShown(); }, 1));
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(AdsManager::Instance()->IsLoading);
    EXPECT_TRUE(SaveStore::Load<bool>(PanelLoading::kConfirmLoading, false));
    EXPECT_TRUE(SaveStore::Load<bool>(PanelLoading::kFirstOpenGamess, false));
    EXPECT_EQ(DataManager::OpenAppCount(), 1);
}

TEST_F(LaunchTest, LaterLaunchSkipsTheFormAndTheTermsPage) {
    Launch();
    ASSERT_TRUE(RunUntil([] { return ConsentFormShown(); }, 2));
    AnswerConsentForm();
    ASSERT_TRUE(RunUntil([] { return TermsShown(); }, 15));
    sdk::AdOverlay::CloseFullscreen();
    AcceptTerms();
    ASSERT_TRUE(RunUntil([] { return HomeShown(); }, 1));
    AdsManager::Instance()->SetIsShowInter(true);  // as the first rating prompt does

    Relaunch();
    Launch();
    ASSERT_TRUE(RunUntil([] { return Panel() != nullptr; }, 1));
    bool formSeen = false, termsSeen = false;
    double start = Time::unscaledTimeAsDouble();
    ASSERT_TRUE(RunUntil(
        [&] {
            formSeen = formSeen || ConsentFormShown();
            termsSeen = termsSeen || TermsShown();
            if (sdk::AdOverlay::FullscreenShowing()) sdk::AdOverlay::CloseFullscreen();
            return HomeShown();
        },
        15));
    EXPECT_FALSE(formSeen);
    EXPECT_FALSE(termsSeen);
    // The scripted 10.5 s, then 0.1 s after the game scene had started.
    EXPECT_NEAR(Time::unscaledTimeAsDouble() - start, 10.6, 3 * kDt);
    EXPECT_TRUE(AdsManager::Instance()->IsShowInter());  // only the first launch turns it off
    EXPECT_EQ(DataManager::OpenAppCount(), 2);
    EXPECT_EQ(Calls("consent", "LoadAndShowConsentFormIfRequired"), 0);
}

TEST_F(LaunchTest, AFormLeftOpenHoldsGameTimeForThirtySecondsOfRealTime) {
    // The app-open ad is asked for while the consent hold keeps the ad services from starting.
    AllowErrors notReady(AdmobAOAManager::kNotReadyLog);
    double start = Time::unscaledTimeAsDouble();
    Launch();
    ASSERT_TRUE(RunUntil([] { return ConsentFormShown(); }, 2));
    ASSERT_TRUE(RunUntil([] { return Time::timeScale() != 0; }, 40));
    EXPECT_NEAR(Time::unscaledTimeAsDouble() - start, 30, 0.2);
    EXPECT_TRUE(ConsentFormShown());
    // The dependency check stood still while game time was held: one check so far.
    EXPECT_EQ(Calls("analytics", "CheckAndFixDependencies"), 1);
    Run(10.0f);
    EXPECT_EQ(Calls("mediation", "InitializeSdk"), 0);  // ads wait for the answer
    EXPECT_EQ(Time::timeScale(), 1.0f);
    AnswerConsentForm();
    ASSERT_TRUE(RunUntil([] { return Calls("mediation", "InitializeSdk") == 1; }, 2));
    EXPECT_EQ(Calls("ad_network", "Initialize"), 1);
}

TEST_F(LaunchTest, DependencyCheckFailingThreeTimesStartsAnalyticsOnceOnTheFourth) {
    Settings({{"consent", {{"scenario", "already_known"}}},
              // Slow answers: checks still in flight when one succeeds answer too.
              {"analytics", {{"unavailable_checks", 3}, {"check_latency", 2.5}}}});
    int done = 0;
    int token = FirebaseManager::OnInitDone().Add([&] { ++done; });
    Launch();
    ASSERT_TRUE(RunUntil([&] { return done > 0; }, 10));
    Run(5.0f);
    FirebaseManager::OnInitDone().Remove(token);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Calls("analytics", "CheckAndFixDependencies"), 6);
    EXPECT_EQ(Log::Count("Could not resolve all Firebase dependencies: "), 3);
    EXPECT_EQ(Log::Count("Firebase is ready!"), 1);
}

TEST_F(LaunchTest, BadInputStillReachesTheHomeScreenWithTimeRunning) {
    // What each broken service says; every case also checks its own line below.
    AllowErrors consent(::testing::HasSubstr("Failed to gather consent with error: "));
    AllowErrors notReady(AdmobAOAManager::kNotReadyLog);
    AllowErrors noFill(::testing::HasSubstr("App open ad failed to load an ad with error : "));
    AllowErrors noShow(
        ::testing::HasSubstr("App open ad failed to open full screen content with error : "));
    struct Case {
        const char* name;
        nlohmann::json settings;
        const char* line;  // the clear log line the case leaves
        bool adsStart;     // whether the ad services start in this run
    };
    const Case cases[] = {
        {"consent update fails",
         {{"consent", {{"scenario", "error"}}}},
         "Failed to gather consent with error: ",
         false},
        {"consent never answers",
         {{"consent", {{"scenario", "no_answer"}}}},
         "Consent was not settled within 30 s",
         false},
        {"dependency check fails every time",
         {{"consent", {{"scenario", "already_known"}}},
          {"analytics", {{"unavailable_checks", 99}}}},
         "Could not resolve all Firebase dependencies: ",
         true},
        {"app-open ad never fills",
         {{"consent", {{"scenario", "already_known"}}},
          {"ad_network", {{"app_open", {{"fill", false}}}}}},
         "App open ad failed to load an ad with error : ",
         true},
        {"app-open ad fails to show",
         {{"consent", {{"scenario", "already_known"}}},
          {"ad_network", {{"app_open", {{"display_fails", true}}}}}},
         "App open ad failed to open full screen content with error : ",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Relaunch();
        SaveStore::DeleteAll();
        settings_ = nlohmann::json::object();
        Settings(c.settings);
        Log::ClearCaptured();
        Launch();
        ASSERT_TRUE(RunUntil([] { return TermsShown(); }, 15));
        sdk::AdOverlay::CloseFullscreen();  // the app-open ad, where one came
        AcceptTerms();
        ASSERT_TRUE(RunUntil([] { return HomeShown(); }, 35));
        ASSERT_TRUE(RunUntil([] { return Time::timeScale() == 1.0f; }, 35));
        EXPECT_TRUE(Log::Contains(c.line));
        EXPECT_EQ(Calls("mediation", "InitializeSdk") > 0, c.adsStart);
        EXPECT_TRUE(SaveStore::Load<bool>(PanelLoading::kConfirmLoading, false));
    }
}

TEST_F(LaunchTest, GarbledSettingsFilesFallBackAndTheLaunchCompletes) {
    for (const char* file : {"sdk.json", "remote_config.json"}) {
        SCOPED_TRACE(file);
        Relaunch();
        SaveStore::DeleteAll();
        std::ofstream(dir_->path() / file, std::ios::trunc) << "{ \"consent\": [ broken";
        sdk::Settings::Reload();
        Log::ClearCaptured();
        Launch();
        ASSERT_TRUE(RunUntil([] { return ConsentFormShown() || TermsShown(); }, 15));
        AnswerConsentForm();
        ASSERT_TRUE(RunUntil(
            [] {
                if (sdk::AdOverlay::FullscreenShowing()) sdk::AdOverlay::CloseFullscreen();
                return TermsShown();
            },
            15));
        AcceptTerms();
        ASSERT_TRUE(RunUntil([] { return HomeShown(); }, 2));
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_TRUE(Log::Contains(file));  // the fallback is said once, naming the file
        std::filesystem::remove(dir_->path() / file);
    }
}

TEST_F(LaunchTest, TheStartUpLoaderLivesOnceForTheWholeRun) {
    Settings({{"consent", {{"scenario", "already_known"}}}});
    SaveStore::Save<bool>(PanelLoading::kConfirmLoading, true);
    Launch();
    ASSERT_TRUE(RunUntil(
        [] {
            if (sdk::AdOverlay::FullscreenShowing()) sdk::AdOverlay::CloseFullscreen();
            return HomeShown();
        },
        15));
    // Opening the first scene again brings a second loader, which removes itself.
    SceneManager::LoadScene(0, LoadSceneMode::Additive);
    Run(0.5f);
    EXPECT_EQ(FindObjectsOfType<SdkAutoInitializer>().size(), 1u);
    EXPECT_EQ(DataManager::OpenAppCount(), 1);
    EXPECT_EQ(Screen::SleepTimeout(), Screen::kNeverSleep);
    EXPECT_EQ(Screen::TargetFrameRate(), 60);
}
