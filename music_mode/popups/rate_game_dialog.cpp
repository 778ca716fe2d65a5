/*
 * Decides whether the star dialog may open and where a rating leads. Setup gives the hidden copy,
 * and Show opens it unless the stored preference forbids it. OnStart presets a full row of stars;
 * a star tap repaints the row and updates canRateStore, which OnClickRate reads to choose between
 * the store page and simply closing.
 */
#include "music_mode/popups/rate_game_dialog.h"

#include "app/data_manager.h"
#include "engine/device/app_info.h"
#include "engine/device/launcher.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/image.h"
#include "music_mode/popups/popup_roots.h"
#include "services/sdk_auto_initializer.h"

using namespace engine;

bool RateGameDialog::CanShowRate() {
    return PlayerPrefs::GetInt(CAN_SHOW_RATE, 0) == 0;
}

void RateGameDialog::SetCanShowRate(bool v) {
    PlayerPrefs::SetInt(CAN_SHOW_RATE, v ? 0 : 1);
    PlayerPrefs::Save();
}

RateGameDialog* RateGameDialog::Setup() {
    GameObject* g = popup_roots::OneCopy(instance, kResource, "RateGameDialog");
    if (!g) return nullptr;
    g->SetActive(false);
    return g->GetComponent<RateGameDialog>();
}

void RateGameDialog::Show() {
    DataManager::SetisShowRate(true);
    if (CanShowRate())
        BaseDialog::Show();
    else
        Log::Info(kCannotShow);
}

void RateGameDialog::Start() {
    BaseDialog::Start();
    // A second Start would otherwise add a second listener to each star.
    if (starsHooked_) return;
    starsHooked_ = true;
    for (int i = 0; i < int(starButton.size()); ++i)
        if (starButton[i])
            starButton[i]->onClick.AddListener([this, i] {
                UpdateView(i);
                OnCheckStarNumber(i);
            });
}

void RateGameDialog::UpdateView(int star) {
    for (int i = 0; i < int(starButton.size()); ++i)
        if (starButton[i])
            if (auto* img = starButton[i]->GetComponent<ui::Image>())
                img->SetSprite(i <= star ? yellowStar : grayStar);
}

// Indices count from 0: with five stars the limit is 5 - 2 = 3, so the fourth and fifth stars lead
// to the store and the first three do not.
void RateGameDialog::OnCheckStarNumber(int star) {
    canRateStore = star >= int(starButton.size()) - 2;
}

void RateGameDialog::OnStart() {
    BaseDialog::OnStart();
    UpdateView(int(starButton.size()) - 1);
    canRateStore = true;
}

// A low choice only hides the dialog and leaves the preference alone, so it can show again.
void RateGameDialog::OnClickRate() {
    if (canRateStore) {
        // The start-up loader holds the package name when the run went through it; otherwise the
        // application's own identifier serves.
        std::string package;
        if (auto* loader = FindObjectOfType<SdkAutoInitializer>()) package = loader->packageName;
        if (package.empty()) package = AppInfo::PackageName();
        Launcher::OpenUrl(kStoreUrl + package);
        SetCanShowRate(false);
    }
    Hide();
}

void RateGameDialog::OnClickMaybeLater() {
    SetCanShowRate(false);
    Hide();
}
