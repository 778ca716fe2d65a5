#pragma once
// The core mode's in-level menu: level number, countdown, skip, home, list, settings,
// hide-interface and camera buttons.
#include <functional>

#include "core/camera_controller.h"
#include "core/level_types.h"
#include "core/state_animator.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class MenuGame : public engine::Component {
  public:
    engine::Ref<::CameraController> cameraController;
    engine::Ref<engine::GameObject> containUI;
    engine::Ref<engine::GameObject> topMiddle;
    engine::Ref<engine::ui::Button> btnHome, btnMiniGame, btnSetting, btnSkip, btnHideUI;
    engine::Ref<engine::ui::Text> txtCountDown;
    engine::Ref<engine::ui::Text> txtLvl;
    engine::Ref<StateAnimator> anim;
    std::function<void()> skipCallBack;
    bool isHideUI = false;
    bool isActiveCam = false;
    engine::Ref<::PanelRealCamera> panelRealCamera;
    engine::Ref<engine::ui::Image> iconBtnHideUI;
    engine::SpritePtr spriteOnHideUI, spriteOffHideUI;
    bool isOnClicked = false;
    engine::Ref<engine::GameObject> menuBtnFeature;
    engine::Ref<engine::GameObject> btnTurnOnCamera;

    static constexpr const char* kStateOpen = "MenuGame";
    static constexpr const char* kStateClose = "Outro_Menu";
    static constexpr const char* kActiveCamInvoke = "ActiveCam";
    static constexpr const char* kBackHomeInvoke = "BackHomeDone";
    static constexpr float kHomeDelay = 0.6f;

    void SetUp(bool isCam);
    void VisualUiGameCompleate(bool isCompleteGame);
    void UpdateTimeGame(float time);
    void UpdateLvlGame(int lvl);
    void DeActiveUICam();
    void ActiveCam();
    void OffCamera();
    void ShowUIOnChooseOtionPlay();
    void HidelUIOnChooseOtionPlay();
    void BackHome(float delayTime);
    void SetCallBackSkip(std::function<void()> call) { skipCallBack = std::move(call); }
    ::CameraController* CameraController() const { return cameraController.get(); }
    // The level manager's reset of the menu: skip button and opening state (core mode), level text.
    void RessetUI();
    // Plays the opening state from its start.
    void PlayOpening();

    void OnClickedBtnHome();
    void OnClickedBtnMiniGame();
    void OnClickedBtnSetting();
    void OnClickedBtnSkip();
    void OnClickedBtnHideUI();

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    static MenuGame* Build(engine::Transform* parent);

  private:
    void ResetInterface();
    void FinishBackHome();
    bool CanSkip() const;
    bool listPending_ = false;  // the list button's interstitial is running
    bool skipPending_ = false;  // the skip button's video is running
};
