#pragma once
// The camera buttons of an in-level menu and the buttons shown over the live picture. Only their
// looks and switches are here; turning the device-camera background on comes with the
// background itself.
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"

class PanelRealCamera : public engine::Component {
  public:
    engine::Ref<engine::ui::Button> _btnOffCamera;
    engine::Ref<engine::ui::Button> _btnToggleCamera;
    // The off and switch buttons are shown exactly when isActive.
    void HideUIButton(bool isActive);
};

class CameraController : public engine::Component {
  public:
    engine::Ref<::PanelRealCamera> panelRealCamera;
    engine::Ref<engine::ui::Button> btnCamera;
    engine::Ref<engine::GameObject> onCamera, offCamera;
    engine::Ref<engine::CanvasGroup> canvasGroupBtnCamera, canvasGroupBtnToggleCamera;
    bool isCheckPermitCamera = false;

    void OffCamera();
    // The on look is shown.
    bool CheckCameraOpenClick() const;
    void SetVisualUICamera(bool isOn);
    // Whether the camera button can be used now.
    bool Interactable() const;
    void OnClickedOpenCamera();

    void Awake() override;
};

// Turns the device-camera background off wherever it runs (the home screen asks for it).
void StopCameraBackground();
