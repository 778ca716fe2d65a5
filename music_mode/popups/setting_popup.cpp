#include "music_mode/popups/setting_popup.h"

#include "music_mode/game_data_manager.h"

using namespace engine;

void SettingPopup::OnAwake() {
    if (closeBtn) closeBtn->onClick.AddListener([this] { Hide(); });
    if (rateBtn) rateBtn->onClick.AddListener([this] { OnRate(); });
}

void SettingPopup::OnRate() {
    RatingPanel& panel = GameDataManager::Instance()->ratingPanel;
    // The popup belongs to a scene; once that scene has gone there is nothing to open.
    if (!panel.object || !panel.ShowPopup) return;
    panel.object->SetActive(true);
    panel.ShowPopup();
}
