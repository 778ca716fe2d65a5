#pragma once
// The in-level menu of the list and event modes: back or home, settings, hide-interface, the
// countdown and the camera buttons.
#include "core/camera_controller.h"
#include "core/level_types.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class MenuMiniGame : public engine::Component {
  public:
    engine::Ref<::PanelRealCamera> panelRealCamera;
    engine::Ref<::CameraController> cameraController;
    engine::Ref<engine::ui::Button> btnSetting, btnBack, btnHideUI;
    engine::Ref<engine::ui::Image> iconBtnHideUI;
    engine::Ref<engine::ui::Text> txtTimeGame;
    bool isHideUI = false;
    bool isActiveCam = false;
    engine::SpritePtr spriteOnHideUI, spriteOffHideUI;
    engine::Ref<engine::ui::Image> iconBtnBack;
    engine::SpritePtr home, back;
    engine::Ref<engine::GameObject> topMiddle;
    // A leaving press was taken; cleared when the menu is enabled again.
    bool isOnClicked = false;

    void UpdateTimeGame(float time);
    void SetVisualUICamera(bool isOn);
    void DeActiveUICam();
    void ActiveCam();
    void OffCamera();
    void ShowUIOnChooseOtionPlay();
    void HidelUIOnChooseOtionPlay();
    void DeActiveTxtTime();
    void SetHideUI(bool isHide);

    void OnClickedBtnBack();
    void OnClickedBtnSetting();
    void OnClickedBtnHideUI();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static MenuMiniGame* Build(engine::Transform* parent);
};
