/*
 * Applies and stores the music, sound and vibration switches. A switch's change, or Show with the
 * stored values, goes through the same three setters; each stores the value, then calls Paint with
 * what it reads back, so toggle and graphics follow the store. The music setter also resumes or
 * pauses the music and notifies observers. While the dialog is enabled, the MRec ad stands in for
 * the banner.
 */
#include "music_mode/popups/settings_dialog.h"

#include "app/music_manager.h"
#include "engine/storage/player_prefs.h"
#include "foundation/observer.h"
#include "foundation/observer_name.h"
#include "music_mode/popups/popup_roots.h"
#include "services/ads_manager.h"

using namespace engine;

namespace BasePopUp {

bool SettingsDialog::VibrationOn() {
    return PlayerPrefs::GetInt(VIBRATION_ON, 1) == 1;
}

void SettingsDialog::SetVibrationOn(bool on) {
    PlayerPrefs::SetInt(VIBRATION_ON, on ? 1 : 0);
    PlayerPrefs::Save();
}

SettingsDialog* SettingsDialog::Setup() {
    // Unlike RateGameDialog::Setup, this does not switch off a copy that is already open.
    GameObject* g = popup_roots::OneCopy(instance, kResource, "SettingsDialog");
    return g ? g->GetComponent<SettingsDialog>() : nullptr;
}

void SettingsDialog::Show() {
    BaseDialog::Show();
    // The setters also write the values back and notify the music observers, so opening the dialog
    // has the same effects as switching to the current values.
    SetMusicToggle(MusicManager::musicTurn());
    SetSoundToggle(MusicManager::soundTurn());
    SetVibrationToggle(VibrationOn());
}

void SettingsDialog::Start() {
    BaseDialog::Start();
    if (hooked_) return;
    hooked_ = true;
    if (soundToggle) soundToggle->onValueChanged.AddListener([this](bool v) { SetSoundToggle(v); });
    if (musicToggle) musicToggle->onValueChanged.AddListener([this](bool v) { SetMusicToggle(v); });
    if (vibrationToggle)
        vibrationToggle->onValueChanged.AddListener([this](bool v) { SetVibrationToggle(v); });
}

void SettingsDialog::OnEnable() {
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->ShowMRec();
        ads->HideBanner();
    }
    BaseDialog::OnEnable();
}

void SettingsDialog::OnDisable() {
    BaseDialog::OnDisable();
    // Undoes OnEnable; with no ads manager, both leave the ads alone.
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->HideMRec();
        ads->ShowBanner();
    }
}

void SettingsDialog::Paint(ui::Toggle* t, GameObject* off, GameObject* on, bool value) {
    if (on) on->SetActive(value);
    if (off) off->SetActive(!value);
    // Quietly: the toggle's own change already brought us here, or the dialog is opening.
    if (t) t->SetIsOnWithoutNotify(value);
}

void SettingsDialog::SetMusicToggle(bool value) {
    MusicManager::SetmusicTurn(value);
    if (MusicManager* mm = MusicManager::Instance()) {
        if (value)
            mm->ResumeBGMusic();
        else
            mm->PauseBGMusic();
    }
    // Must come after the value is stored: CharacterHome's handler ignores the message's data and
    // reads MusicManager::musicTurn() itself.
    CorvaBase::DesignPattern::Observer::Instance()->Notify(ObserverName::ClickTurnMusic);
    Paint(musicToggle.get(), musicToggleOffGraphic.get(), musicToggleOnGraphic.get(),
          MusicManager::musicTurn());
}

void SettingsDialog::SetSoundToggle(bool value) {
    MusicManager::SetsoundTurn(value);
    Paint(soundToggle.get(), soundToggleOffGraphic.get(), soundToggleOnGraphic.get(),
          MusicManager::soundTurn());
}

void SettingsDialog::SetVibrationToggle(bool value) {
    SetVibrationOn(value);
    Paint(vibrationToggle.get(), vibrationToggleOffGraphic.get(), vibrationToggleOnGraphic.get(),
          VibrationOn());
}

}  // namespace BasePopUp
