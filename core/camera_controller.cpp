#include "core/camera_controller.h"

#include "core/global_config.h"
#include "core/level_manager.h"
#include "core/manager_game.h"
#include "core/menu_game.h"
#include "core/menu_mini_game.h"
#include "core/panel_actions.h"

using namespace engine;

void PanelRealCamera::HideUIButton(bool isActive) {
    if (_btnOffCamera) _btnOffCamera->gameObject()->SetActive(isActive);
    if (_btnToggleCamera) _btnToggleCamera->gameObject()->SetActive(isActive);
}

void CameraController::Awake() {
    if (btnCamera) btnCamera->onClick.AddListener(this, &CameraController::OnClickedOpenCamera);
}

void CameraController::OffCamera() {
    if (offCamera) offCamera->SetActive(true);
    if (onCamera) onCamera->SetActive(false);
}

bool CameraController::CheckCameraOpenClick() const {
    return onCamera && onCamera->activeSelf();
}

void CameraController::SetVisualUICamera(bool isOn) {
    if (canvasGroupBtnToggleCamera) canvasGroupBtnToggleCamera->SetInteractable(isOn);
    if (canvasGroupBtnCamera) canvasGroupBtnCamera->SetInteractable(isOn);
}

bool CameraController::Interactable() const {
    return !canvasGroupBtnCamera || canvasGroupBtnCamera->interactable();
}

void CameraController::OnClickedOpenCamera() {
    panel_actions::TapSound();
    Log::Info("CameraController: the device-camera background is not in the game yet");
}

void StopCameraBackground() {
    GlobalConfig* gc = GlobalConfig::Existing();
    if (!gc || !gc->IsCameraOn) return;
    gc->IsCameraOn = false;
    ManagerGame* hub = ManagerGame::Existing();
    LevelManager* lm = hub ? hub->levelManager.get() : nullptr;
    if (lm && lm->menuMiniGame) lm->menuMiniGame->OffCamera();
    if (lm && lm->menuGame) lm->menuGame->OffCamera();
    if (hub && hub->OnCamAction) hub->OnCamAction(false);
}
