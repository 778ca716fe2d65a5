// The music mode's settings dialog: its three switches stored apart from the core settings, the
// mode's music paused or resumed with the switch, one "ClickTurnMusic" per opening and per flip.
#include "music_mode/popups/settings_dialog.h"
#include "app/music_manager.h"
#include "engine/core/scene.h"
#include "engine/storage/player_prefs.h"
#include "foundation/observer.h"
#include "foundation/observer_name.h"
#include "support/game_driver.h"

using namespace engine;
using BasePopUp::SettingsDialog;
using CorvaBase::DesignPattern::CallBackObserver;
using CorvaBase::DesignPattern::Observer;

namespace {

// Global because the observer wraps a plain function, which has no fixture to count in. The value
// outlives a test, so SetUp zeroes it.
int turnMusicHeard = 0;
void OnTurnMusic(const std::any&) {
    ++turnMusicHeard;
}

class ModeSettingsDialog : public GameDriver {
  protected:
    void SetUp() override {
        GameDriver::SetUp();
        // The dialog's builder has to be registered before the first Open, which gets its dialog
        // through Setup.
        Resources::Register(SettingsDialog::kResource, BuildSettingsDialog);
        turnMusicHeard = 0;
        Observer::Instance()->AddObserver(ObserverName::ClickTurnMusic,
                                          CallBackObserver::Of(&OnTurnMusic));
        music = GameObject::Create("MusicManager")->AddComponent<MusicManager>();
        music->PlayMusic(music->homeMusic);
        Seconds(0.6f);
    }
    void TearDown() override {
        // Names the observer by the function it was added with, since no handle is kept from
        // SetUp.
        Observer::Instance()->RemoveObserver(ObserverName::ClickTurnMusic,
                                             CallBackObserver::Of(&OnTurnMusic));
        GameDriver::TearDown();
    }
    // Shows the dialog Setup hands out and lets 0.6 seconds of game time pass, so callers read it
    // after its opening. While a copy is alive, Setup gives that same one back.
    SettingsDialog* Open() {
        SettingsDialog* d = SettingsDialog::Setup();
        d->Show();
        Seconds(0.6f);
        return d;
    }
    bool MusicPlays() const { return music->IsMusicPlaying(); }
    MusicManager* music = nullptr;
};

TEST_F(ModeSettingsDialog, OpeningWithMusicOffPausesTheMusicAndNotifiesOnce) {
    ASSERT_TRUE(MusicPlays());
    PlayerPrefs::SetInt(MusicManager::kMusicTurnKey, 1);  // stored off, music still playing
    PlayerPrefs::SetInt(MusicManager::kSoundTurnKey, 1);
    // Opposite sense to the two keys above: there 1 means off, here 0 does.
    PlayerPrefs::SetInt(SettingsDialog::VIBRATION_ON, 0);
    SettingsDialog* d = Open();
    EXPECT_FALSE(MusicPlays());
    EXPECT_EQ(turnMusicHeard, 1) << "one notice per opening, though the toggle changed";
    EXPECT_FALSE(d->musicToggle->isOn());
    EXPECT_FALSE(d->soundToggle->isOn());
    EXPECT_FALSE(d->vibrationToggle->isOn());
    EXPECT_TRUE(d->musicToggleOffGraphic->activeSelf());
    EXPECT_FALSE(d->musicToggleOnGraphic->activeSelf());

    d->Hide();
    Seconds(0.3f);
    PlayerPrefs::SetInt(MusicManager::kMusicTurnKey, 0);  // switched on elsewhere meanwhile
    // The result is dropped because d is still the dialog on show: hiding keeps the copy, and
    // Setup returns it.
    Open();
    // The counter was not reset, so this is one notice from the first opening plus one from the
    // second.
    EXPECT_EQ(turnMusicHeard, 2);
    EXPECT_TRUE(d->musicToggle->isOn());
    EXPECT_TRUE(MusicPlays());
}

TEST_F(ModeSettingsDialog, EachSwitchStoresItsOwnKeyAndTheMusicFollowsItsSwitch) {
    SettingsDialog* d = Open();
    EXPECT_TRUE(d->vibrationToggle->isOn()) << "vibration is on by default";
    // Open has already sent its own notice; from zero, the counts below are flips alone.
    turnMusicHeard = 0;

    TapOn(d->musicToggle.get());
    EXPECT_EQ(PlayerPrefs::GetInt(MusicManager::kMusicTurnKey), 1);
    EXPECT_FALSE(MusicPlays());
    EXPECT_EQ(turnMusicHeard, 1);
    TapOn(d->musicToggle.get());
    EXPECT_EQ(PlayerPrefs::GetInt(MusicManager::kMusicTurnKey), 0);
    EXPECT_TRUE(MusicPlays());
    EXPECT_EQ(turnMusicHeard, 2);

    TapOn(d->soundToggle.get());
    EXPECT_EQ(PlayerPrefs::GetInt(MusicManager::kSoundTurnKey), 1);
    EXPECT_TRUE(d->soundToggleOffGraphic->activeSelf());
    TapOn(d->vibrationToggle.get());
    EXPECT_EQ(PlayerPrefs::GetInt(SettingsDialog::VIBRATION_ON), 0);
    EXPECT_EQ(turnMusicHeard, 2) << "only the music switch is announced";
    EXPECT_FALSE(PlayerPrefs::HasKey("music")) << "the core game's switches are untouched";
}

TEST_F(ModeSettingsDialog, ACopyGoneWithItsSceneIsMadeAgain) {
    SettingsDialog* a = Open();
    EXPECT_EQ(SettingsDialog::Setup(), a);
    SceneManager::Register("Elsewhere", 43, [](Scene&) {});
    SceneManager::LoadScene("Elsewhere");
    Frames(2);
    // From here on a must not be used, as it went with its scene. Comparing the two pointers would
    // prove nothing, since a new object may get a freed one's address.
    SettingsDialog* b = Open();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->gameObject()->activeInHierarchy());
}

}  // namespace
