/*
 * Shows the step panel between two steps: the menu's feature and camera buttons are hidden while
 * it is up and come back when it goes. Next runs callBackNext behind an interstitial and then
 * hides the panel.
 */
#include "core/game_win.h"

#include "app/sound_controller.h"
#include "core/global_config.h"
#include "core/level_manager.h"
#include "core/manager_game.h"
#include "core/menu_game.h"
#include "core/panel_actions.h"

using namespace engine;
using namespace panel_actions;

namespace {
// Null when the level manager is gone, as may happen when the scene closes and OnDisable still
// runs.
MenuGame* CoreMenu() {
    LevelManager* lm = ManagerGame::ExistingLevelManager();
    return lm ? lm->menuGame.get() : nullptr;
}
void SetFeatureButtons(bool on) {
    if (MenuGame* menu = CoreMenu()) {
        if (menu->menuBtnFeature) menu->menuBtnFeature->SetActive(on);
        if (menu->btnTurnOnCamera) menu->btnTurnOnCamera->SetActive(on);
    }
}
}  // namespace

void GameWin::Awake() {
    if (btnNext) btnNext->onClick.AddListener(this, &GameWin::OnClickedBtnNext);
}

void GameWin::OnEnable() {
    isOnClicked = false;
    SetFeatureButtons(false);
    SoundController* s = SoundController::Ins();
    s->PlayHaptic(HapticPreset::MediumImpact);
    s->PlayOneShot(SoundType::SFX_Win, 1.0f);
}

void GameWin::OnDisable() {
    if (camController) camController->gameObject()->SetActive(true);
    SetFeatureButtons(true);
}

void GameWin::OnClickedBtnNext() {
    Ref<GameWin> self(this);
    LeaveBehindInter(isOnClicked, [self] {
        if (!self) return;
        // Copied, since the callback may replace callBackNext or destroy the panel; hence also the
        // second check of `self`.
        auto next = self->callBackNext;
        if (next) next();
        if (self) self->gameObject()->SetActive(false);
    });
}
