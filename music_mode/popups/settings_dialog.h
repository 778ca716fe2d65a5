#pragma once
// The music mode's settings dialog: music and sound switches of its own sound manager and a
// vibration switch, stored in the preferences apart from the core game's settings.
#include "engine/ui/toggle.h"
#include "foundation/base_dialog.h"

namespace BasePopUp {

class SettingsDialog : public BaseDialog {
  public:
    static constexpr const char* kResource = "UI/SettingDialog";
    static constexpr const char* SOUND_ON = "soundTurn";
    static constexpr const char* MUSIC_ON = "musicTurn";
    static constexpr const char* VIBRATION_ON = "vibration_on";

    // The one copy; it reads as null once its scene has gone, and Setup makes a new one.
    static inline engine::Ref<engine::GameObject> instance;
    engine::Ref<engine::ui::Toggle> soundToggle, vibrationToggle, musicToggle;
    engine::Ref<engine::GameObject> soundToggleOffGraphic, soundToggleOnGraphic,
        vibrationToggleOffGraphic, vibrationToggleOnGraphic, musicToggleOffGraphic,
        musicToggleOnGraphic;

    // Stored as 1 for on (the default).
    static bool VibrationOn();
    static void SetVibrationOn(bool on);

    // The one copy; null (with an error line) when the template is missing.
    static SettingsDialog* Setup();
    void Show() override;
    void Hide() override { BaseDialog::Hide(); }
    void OnStart() override { BaseDialog::OnStart(); }
    void SetMusicToggle(bool value);
    void SetSoundToggle(bool value);
    void SetVibrationToggle(bool value);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    static void Paint(engine::ui::Toggle* t, engine::GameObject* off, engine::GameObject* on,
                      bool value);
    bool hooked_ = false;
};

}  // namespace BasePopUp

// Builds the dialog's template (a resource under SettingsDialog::kResource).
void BuildSettingsDialog(engine::GameObject& root);
