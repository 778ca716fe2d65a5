/*
 * Runs the in-level menu for play outside the core ladder, with a countdown, a camera button and
 * one button that leads back. GlobalConfig's TypeStart drives that button twice: OnEnable picks
 * its icon from it and OnClickedBtnBack picks the destination. Enabling resets the interface and
 * the leaving guard, and disabling shuts the camera down, so closing the menu by any route leaves
 * no camera running from it.
 */
#include "core/menu_mini_game.h"

#include "core/global_config.h"
#include "core/home_panel.h"
#include "core/level_manager.h"
#include "core/manager_game.h"
#include "core/panel_actions.h"
#include "engine/tween/game_tween.h"

using namespace engine;
using namespace panel_actions;

void MenuMiniGame::Awake() {
    if (btnBack) btnBack->onClick.AddListener(this, &MenuMiniGame::OnClickedBtnBack);
    if (btnSetting) btnSetting->onClick.AddListener(this, &MenuMiniGame::OnClickedBtnSetting);
    if (btnHideUI) btnHideUI->onClick.AddListener(this, &MenuMiniGame::OnClickedBtnHideUI);
}

void MenuMiniGame::OnEnable() {
    if (topMiddle) topMiddle->SetActive(true);
    if (txtTimeGame) txtTimeGame->gameObject()->SetActive(true);
    if (iconBtnBack) {
        bool fromList = GlobalConfig::Ins()->TypeStart == TypeStart::PANELMINIFGAME;
        // Without a sprite for the chosen case the old icon stays, at its old size.
        if (SpritePtr s = fromList ? back : home) {
            iconBtnBack->SetSprite(s);
            // Refits the image, as the home and back pictures need not share a size.
            iconBtnBack->SetNativeSize();
        }
    }
    if (isActiveCam)
        ActiveCam();
    else
        DeActiveUICam();
    isHideUI = false;
    // True means shown here, so this restores the buttons a previous session may have hidden.
    SetHideUI(true);
    if (iconBtnHideUI && spriteOnHideUI) iconBtnHideUI->SetSprite(spriteOnHideUI);
    isOnClicked = false;
}

void MenuMiniGame::OnDisable() {
    if (cameraController) {
        cameraController->OffCamera();
        cameraController->gameObject()->SetActive(false);
    }
}

void MenuMiniGame::UpdateTimeGame(float time) {
    if (txtTimeGame) txtTimeGame->SetText(LevelManager::FormatTime(time));
}

// ManagerGame::ActivePanel passes false when a list-mode game is won.
void MenuMiniGame::SetVisualUICamera(bool isOn) {
    if (cameraController) cameraController->SetVisualUICamera(isOn);
}

void MenuMiniGame::DeActiveUICam() {
    if (cameraController) cameraController->gameObject()->SetActive(false);
}

void MenuMiniGame::ActiveCam() {
    if (!cameraController) return;
    cameraController->OffCamera();
    cameraController->gameObject()->SetActive(true);
}

void MenuMiniGame::OffCamera() {
    if (cameraController) cameraController->OffCamera();
}

void MenuMiniGame::ShowUIOnChooseOtionPlay() {
    if (topMiddle) topMiddle->SetActive(true);
}

void MenuMiniGame::HidelUIOnChooseOtionPlay() {
    if (topMiddle) topMiddle->SetActive(false);
}

// Hides the countdown until the menu is enabled again, since OnEnable switches it back on.
void MenuMiniGame::DeActiveTxtTime() {
    if (txtTimeGame) txtTimeGame->gameObject()->SetActive(false);
}

// The argument is true for visible buttons, the opposite of the isHideUI field. The hide button
// itself is not touched, so the player can always undo the hiding.
void MenuMiniGame::SetHideUI(bool isHide) {
    if (btnSetting) btnSetting->gameObject()->SetActive(isHide);
    if (btnBack) btnBack->gameObject()->SetActive(isHide);
    if (panelRealCamera) panelRealCamera->HideUIButton(isHide);
}

void MenuMiniGame::OnClickedBtnBack() {
    if (isOnClicked) return;
    // Pending invokes and tweens are stopped before the ad helper runs, so that no delayed result
    // panel opens over the exit.
    CancelInvoke();
    GameTween::KillAll(false);
    ManagerGame* hub = ManagerGame::Ins();
    hub->CancelInvoke();
    Ref<MenuMiniGame> self(this);
    LeaveBehindInter(isOnClicked, [self] {
        if (!self) return;
        GlobalConfig* gc = GlobalConfig::Ins();
        ManagerGame* game = ManagerGame::Ins();
        LevelManager* lm = game->levelManager.get();
        // A game started from the list returns there and is reset; any other start goes to the
        // home panel and stops the mini-game. Both ways end by disabling this menu, which also
        // runs OnDisable.
        if (gc->TypeStart == TypeStart::PANELMINIFGAME) {
            OpenListScreen();
            // The list is opened first, then the level behind it is reset.
            if (lm) lm->ResetGame();
        } else {
            gc->isOutingGame = true;
            if (HomePanel* panel = game->HomePanel()) panel->gameObject()->SetActive(true);
            if (lm) lm->StopExitMiniGame();
            self->CancelInvoke();
            // Cancelled a second time because new invokes may have been scheduled between the
            // press and this callback.
            game->CancelInvoke();
            self->DeActiveUICam();
        }
        self->gameObject()->SetActive(false);
    });
}

void MenuMiniGame::OnClickedBtnSetting() {
    TapSound();
    OpenSetting("MenuMiniGame");
}

void MenuMiniGame::OnClickedBtnHideUI() {
    TapSound();
    isHideUI = !isHideUI;
    // Example: the first press sets isHideUI to true and passes false, hiding settings, back and
    // the camera panel's buttons; the second press passes true and shows them.
    SetHideUI(!isHideUI);
    if (iconBtnHideUI) {
        SpritePtr s = isHideUI ? spriteOffHideUI : spriteOnHideUI;
        if (s) iconBtnHideUI->SetSprite(s);
    }
}
