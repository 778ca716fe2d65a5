/*
 * Handles the camera buttons of a level: one component turns the live picture on, the other stops
 * or switches it from buttons lying over the picture. Both leave the real work to BGController,
 * and the on look follows what its OnCamera returns. A press without the camera permission asks
 * for it and sets a flag, which lets the next resume with the permission granted finish the job.
 */
#include "core/camera_controller.h"

#include "core/bg_controller.h"
#include "core/level_manager.h"
#include "core/manager_game.h"
#include "core/panel_actions.h"
#include "engine/device/launcher.h"
#include "engine/device/permissions.h"

using namespace engine;

void PanelRealCamera::HideUIButton(bool isActive) {
    if (_btnOffCamera) _btnOffCamera->gameObject()->SetActive(isActive);
    if (_btnToggleCamera) _btnToggleCamera->gameObject()->SetActive(isActive);
}

void PanelRealCamera::Start() {
    if (_btnOffCamera)
        _btnOffCamera->onClick.AddListener(this, &PanelRealCamera::OnClickedOffCamera);
    if (_btnToggleCamera)
        _btnToggleCamera->onClick.AddListener(this, &PanelRealCamera::OnClickedToggleCamera);
}

void PanelRealCamera::OnEnable() {
    LockToggle();
}

void PanelRealCamera::OnClickedOffCamera() {
    panel_actions::TapSound();
    // The controller is looked up when the callback runs, not at the press, since it may be gone
    // by then.
    panel_actions::ShowInterThen([] {
        if (BGController* bg = BGController::Existing()) bg->StopCamera();
    });
}

void PanelRealCamera::OnClickedToggleCamera() {
    panel_actions::TapSound();
    // The panel is already showing here, so OnEnable cannot be relied on to lock the switch.
    LockToggle();
    BGController::Ins()->OnCamera();
}

// The switch comes back only while a level is still being played.
void PanelRealCamera::LockToggle() {
    CanvasGroup* group = _btnToggleCamera ? _btnToggleCamera->GetComponent<CanvasGroup>() : nullptr;
    if (!group) return;
    group->SetInteractable(false);
    // The button may be destroyed during the two-second wait, so the callback holds a Ref and
    // tests it.
    Ref<CanvasGroup> ref(group);
    Invoke(kEnableToggleInvoke, kToggleLock, [ref] {
        LevelManager* lm = ManagerGame::ExistingLevelManager();
        LevelController* level = lm ? lm->lvlCurrObj.get() : nullptr;
        if (ref && level && !level->IsGameDone() && !level->IsOverTime())
            ref->SetInteractable(true);
    });
}

void PanelRealCamera::OpenSettingDevice() {
    Launcher::OpenSettings(SettingsScreen::ApplicationDetails);
}

// btnCamera is read once here, so it must be assigned before this runs.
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
    // A button without a group counts as usable.
    return !canvasGroupBtnCamera || canvasGroupBtnCamera->interactable();
}

void CameraController::OnClickedOpenCamera() {
    panel_actions::TapSound();
    if (!Permissions::Has(Permission::Camera)) {
        isCheckPermitCamera = true;
        Permissions::Request(Permission::Camera);
    }
    // Also reached right after a request: while the permission is still missing, OnCamera returns
    // false and the button keeps its off look.
    TurnOn();
}

// The on look shows only while a picture runs: a refused permission or a device without
// camera leaves the button as it was before the press.
void CameraController::TurnOn() {
    if (!BGController::Ins()->OnCamera()) {
        OffCamera();
        return;
    }
    if (offCamera) offCamera->SetActive(false);
    if (onCamera) onCamera->SetActive(true);
}

void CameraController::OnApplicationPause(bool paused) {
    if (paused || !isCheckPermitCamera || !Permissions::Has(Permission::Camera)) return;
    // Cleared before the attempt, so a failed start is not repeated at each later resume.
    isCheckPermitCamera = false;
    TurnOn();
}
