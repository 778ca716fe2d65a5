// The music mode's rating and no-internet dialogs: one copy made from its resource (again after
// its scene has gone), the star rule of the store link, the stored "CAN_SHOW_RATE", the fade and
// the single surviving no-internet dialog.
#include "app/data_manager.h"
#include "engine/core/scene.h"
#include "engine/device/app_info.h"
#include "engine/device/launcher.h"
#include "engine/storage/player_prefs.h"
#include "music_mode/popups/no_internet_dialog.h"
#include "music_mode/popups/rate_game_dialog.h"
#include "services/sdk_auto_initializer.h"
#include "support/game_driver.h"

using namespace engine;
using testing_support::ExpectError;

namespace {

// Fixture that registers the rating dialog's builder under its resource name, so Setup can make a
// copy, and two empty scenes to load. The helpers work the dialog by taps and read the result from
// the launcher and the stored preference.
class ModeDialogs : public GameDriver {
  protected:
    void SetUp() override {
        GameDriver::SetUp();
        Resources::Register(RateGameDialog::kResource, BuildRateGameDialog);
        SceneManager::Register("Start", 4, [](Scene&) {});
        SceneManager::Register("Other", 41, [](Scene&) {});
    }
    // Waits for the scaling to end, so that later taps meet buttons at their full size and place.
    RateGameDialog* ShowRate() {
        RateGameDialog* d = RateGameDialog::Setup();
        d->Show();
        Seconds(0.6f);  // scaled in
        return d;
    }
    static bool Up(Component* c) { return c->gameObject()->activeSelf(); }
    // The button is looked up by its name under the main panel, so renaming it in the builder
    // breaks this helper.
    ui::Button* RateBtn(RateGameDialog* d) {
        return d->mainPanel->transform()->Find("BtnRate")->gameObject()->GetComponent<ui::Button>();
    }
    // Stars are counted from zero, so 2 is the third star. An empty list taps only the rate button
    // and keeps the choice the dialog opened with.
    void Rate(RateGameDialog* d, std::vector<int> stars) {
        for (int s : stars)
            TapOn(d->starButton[s].get());
        TapOn(RateBtn(d));
        Seconds(0.3f);
    }
    static std::string Store() { return "market://details?id=" + AppInfo::PackageName(); }
    // An absent key reads as 0, the same as a dialog that may still come back.
    static int Stored() { return PlayerPrefs::GetInt(RateGameDialog::CAN_SHOW_RATE, 0); }
};

TEST_F(ModeDialogs, SetupKeepsOneHiddenCopyAndMakesANewOneAfterItsSceneHasGone) {
    RateGameDialog* a = RateGameDialog::Setup();
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(Up(a));
    a->Show();
    // Asking again does not make a second dialog, but it does hide the one that is open, so Show
    // has to follow every Setup.
    EXPECT_EQ(RateGameDialog::Setup(), a) << "the same copy, hidden again";
    EXPECT_FALSE(Up(a));

    SceneManager::LoadScene("Other");
    Frames(2);
    // The first pointer is dead after the load, so the new copy is checked by itself and not
    // compared with the old address, which memory may have reused.
    RateGameDialog* b = RateGameDialog::Setup();
    ASSERT_NE(b, nullptr) << "a copy dead with its scene is made again";
    b->Show();
    EXPECT_TRUE(Up(b));
}

TEST_F(ModeDialogs, OnlyTheTopTwoStarsLeadToTheStoreAndTheLastTapDecides) {
    // The index of the last tap decides: 3 or 4 goes to the store. Fourth star then second ends on
    // index 1, so no link opens and the stored value stays 0.
    struct {
        const char* name;
        std::vector<int> stars;
        bool store;
    } cases[] = {
        {"star 3 of 5", {2}, false},
        {"star 4 then star 2", {3, 1}, false},
        {"star 4", {3}, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one run, so links and the stored mark from the previous one are cleared
        // first.
        Launcher::Reset();
        PlayerPrefs::DeleteKey(RateGameDialog::CAN_SHOW_RATE);
        RateGameDialog* d = ShowRate();
        Rate(d, c.stars);
        EXPECT_FALSE(Up(d));
        EXPECT_EQ(Launcher::Opened().size(), c.store ? 1u : 0u);
        EXPECT_EQ(Stored(), c.store ? 1 : 0);
    }
}

TEST_F(ModeDialogs, ShownAgainAllStarsAreYellowAndRateGoesToTheStore) {
    RateGameDialog* d = ShowRate();
    // The lowest star closes the dialog without the mark, which lets it open a second time below.
    Rate(d, {0});
    EXPECT_EQ(Stored(), 0) << "a low star leaves the dialog to come back";
    d = ShowRate();
    for (auto& b : d->starButton)
        EXPECT_EQ(b->GetComponent<ui::Image>()->sprite(), d->yellowStar);
    // No star is tapped here: a freshly opened dialog already counts as a full rating, matching
    // its yellow stars.
    Rate(d, {});
    ASSERT_EQ(Launcher::Opened().size(), 1u);
    EXPECT_EQ(Launcher::Opened()[0], Store()) << "no start-up loader: the app's own identifier";
    EXPECT_EQ(Stored(), 1);
}

TEST_F(ModeDialogs, AfterMaybeLaterShowOnlyLogsButStillMarksTheShowing) {
    RateGameDialog* d = ShowRate();
    EXPECT_TRUE(DataManager::isShowRate());
    // Set to false by hand so that the last check can tell that Show turned it back on, even
    // though the dialog itself stays closed.
    DataManager::SetisShowRate(false);
    TapOn(d->mainPanel->transform()->Find("BtnLater")->gameObject()->GetComponent<ui::Button>());
    Seconds(0.3f);
    // Putting it off stores the same mark as going to the store, and that mark keeps the next Show
    // from opening.
    EXPECT_EQ(Stored(), 1);
    d->Show();
    EXPECT_FALSE(Up(d));
    EXPECT_TRUE(DataManager::isShowRate());
}

TEST_F(ModeDialogs, TheStoreLinkTakesTheStartUpLoadersPackageName) {
    SceneManager::Register(SceneNameText(SceneName::Splash), 1, [](Scene&) {});
    auto* loader = GameObject::Create("Loader");
    // Kept inactive until the package name is set, so the loader does not start without it.
    loader->SetActive(false);
    loader->AddComponent<SdkAutoInitializer>()->packageName = "com.loader.name";
    loader->SetActive(true);
    RateGameDialog* d = ShowRate();
    Rate(d, {4});
    ASSERT_EQ(Launcher::Opened().size(), 1u);
    EXPECT_EQ(Launcher::Opened()[0], "market://details?id=com.loader.name");
}

TEST_F(ModeDialogs, NoInternetFadesOnRealTimeOpensSettingsAndSurvivesLoadsAlone) {
    const PrefabRef tpl = MakePrefab("NoInternetDialog", BuildNoInternetDialog);
    auto* d = InstantiateInactive(tpl)->GetComponent<NoInternetDialog>();
    // With game time stopped, a fade that counted scaled time would stay at its start. Here it is
    // past 0.2 after a quarter of a second and complete after 0.55.
    Time::SetTimeScale(0);
    d->Show();
    Seconds(0.25f);
    EXPECT_GT(d->canvasGroup->alpha(), 0.2f);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(d->canvasGroup->alpha(), 1);
    TapOn(d->btnSetting.get());
    ASSERT_EQ(Launcher::Opened().size(), 1u);
    EXPECT_EQ(Launcher::Opened()[0], "android.settings.SETTINGS");
    Time::SetTimeScale(1);

    // A scene with its own copy, loaded twice: one dialog survives.
    SceneManager::Register("WithDialog", 40, [tpl](Scene&) { Instantiate(tpl); });
    SceneManager::LoadScene("WithDialog");
    Frames(3);
    SceneManager::LoadScene("WithDialog");
    Frames(3);
    // Hidden dialogs are counted too, so a second copy that was merely switched off would still
    // fail this.
    EXPECT_EQ(FindObjectsOfType<NoInternetDialog>(true).size(), 1u);
    // The raw pointer is wrapped in a Ref to ask whether its object is still alive before it is
    // used again.
    ASSERT_TRUE(Ref<NoInternetDialog>(d)) << "the first copy is the one kept";

    d->Hide();
    // Hiding fades out first and then switches the object off, so both are checked after the wait.
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(d->canvasGroup->alpha(), 0);
    EXPECT_FALSE(Up(d));
}

}  // namespace
