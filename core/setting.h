#pragma once
// The core game's settings popup: music, sound and vibration switches of the sound controller.
// While it is open game time stands still, the input gates see `isOpenSetting`, the MREC shows
// and the home-building rooms take no taps.
#include "core/state_animator.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "foundation/ui_canvas.h"

class Setting : public UICanvas {
  public:
    engine::SpritePtr UILockBtn;  // a switch that is off
    engine::SpritePtr UIBtn;      // a switch that is on
    engine::Ref<engine::ui::Button> btnMussic, btnSound, btnHaptic;
    bool isMussic = true, isSound = true, isHaptic = true;
    engine::Ref<engine::ui::Button> btnClosed;
    bool _isShow = false;
    bool _isShowMREC = false;
    engine::Ref<StateAnimator> anim;

    static constexpr const char* kResource = "UI/Setting";
    static constexpr const char* kStateClose = "Outro_setting";
    static constexpr const char* kPauseHolder = "Setting";
    static constexpr float kCloseDelay = 0.7f;

    // The popup's template under "UI/" (registered once per run).
    static void RegisterTemplate();

    void EventBtnMussic();
    void EventBtnSound();
    void EventBtnHaptic();
    void OnClicekedButtonClose();
    void OnShow();
    void OnHide();
    void EvenBtnSetting();
    void OnClickBtnClosed();
    void SetUpMussic(bool on) { isMussic = on; }
    void Show(bool) {}

    void Open() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine CloseAfterOutro();
    engine::RoutineHandle closing_;
    void Picture(engine::ui::Button* b, bool on);
};
