/*
 * Fades the connection dialog in and out and keeps one copy alive across scenes. Show switches the
 * dimmer and the card on before fading to 1. Hide drops the dimmer at once but leaves the card on
 * until the fade to 0 ends, so that it can be seen fading.
 */
#include "music_mode/popups/no_internet_dialog.h"

#include "engine/device/launcher.h"
#include "engine/tween/game_tween.h"
#include "engine/tween_ui/game_tween_ui.h"

using namespace engine;

void NoInternetDialog::Awake() {
    BaseDialog::Awake();
    if (btnSetting) btnSetting->onClick.AddListener([this] { OnClickSetting(); });
}

void NoInternetDialog::Start() {
    BaseDialog::Start();
    // A scene carrying its own copy, loaded again, would add one more surviving dialog each time.
    for (NoInternetDialog* other : FindObjectsOfType<NoInternetDialog>(true))
        if (other != this && other->started()) {
            // The newcomer gives way to a dialog that has already started, and returns before it
            // would be marked to survive scene loads.
            Destroy(gameObject());
            return;
        }
    DontDestroyOnLoad(gameObject());
}

void NoInternetDialog::FadeTo(float alpha, bool hidePanelAtEnd) {
    if (!canvasGroup) return;
    // An earlier fade-out left running would switch the card off at its end, even after a new
    // Show().
    GameTween::Kill(canvasGroup.get());
    Ref<NoInternetDialog> self(this);
    TweenFade(canvasGroup.get(), alpha, kFadeTime)
        .SetUpdate(true)
        .OnComplete([self, alpha, hidePanelAtEnd] {
            // The dialog may be destroyed during the fade, so the callback checks its Ref first.
            if (!self) return;
            if (self->canvasGroup) self->canvasGroup->SetAlpha(alpha);
            if (hidePanelAtEnd && self->mainPanel) self->mainPanel->gameObject()->SetActive(false);
        });
}

void NoInternetDialog::Show() {
    BaseDialog::Show();
    if (bg) bg->SetActive(true);
    if (mainPanel) mainPanel->gameObject()->SetActive(true);
    FadeTo(1, false);
}

void NoInternetDialog::Hide() {
    BaseDialog::Hide();
    if (bg) bg->SetActive(false);
    FadeTo(0, true);
}

void NoInternetDialog::OnClickSetting() {
    Launcher::OpenSettings(SettingsScreen::Device);
}
