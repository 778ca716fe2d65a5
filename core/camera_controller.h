#pragma once
// The camera buttons of an in-level menu and the buttons shown over the live picture.
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"

class PanelRealCamera : public engine::Component {
  public:
    engine::Ref<engine::ui::Button> _btnOffCamera;
    engine::Ref<engine::ui::Button> _btnToggleCamera;

    static constexpr float kToggleLock = 2;  // seconds the switch button rests after a use
    static constexpr const char* kEnableToggleInvoke = "EnableToggle";

    // The off and switch buttons are shown exactly when isActive.
    void HideUIButton(bool isActive);
    // The application's page of the system settings.
    void OpenSettingDevice();
    void OnClickedOffCamera();
    void OnClickedToggleCamera();

    void Start() override;
    void OnEnable() override;

  private:
    void LockToggle();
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
    void OnApplicationPause(bool paused) override;

  private:
    void TurnOn();
};
