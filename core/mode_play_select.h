#pragma once
// The play-mode choice for entries that can be played by voice: touch, or voice once the
// microphone permission is there.
#include <functional>

#include "core/state_animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "foundation/ui_canvas.h"

class ManagerGame;

class ModePlaySelect : public UICanvas {
  public:
    engine::Ref<engine::ui::Button> btnBack, btnVoice, btnTapAndHold;
    engine::Ref<engine::ui::Image> iconLevel;
    std::function<void()> CallBack;
    std::function<void()> callBackPermitMicro;
    engine::Ref<engine::GameObject> toastRequirePermit;
    float timeShowToastNotAcess = 1.5f;
    bool isAccess = false;
    engine::Ref<StateAnimator> anim;

    static constexpr const char* AnimOutPanel = "Out_ModePlaySelect";
    static constexpr const char* kHideToast = "HideToast";

    void OnClickedTapAndHold();
    void OnClickedVoice();
    void OnClickedBack();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

    // The scene's choice screen, through the screen manager.
    static ModePlaySelect* OpenChoice(ManagerGame* hub);
    static ModePlaySelect* Build(engine::Transform* parent);

  private:
    void VoiceStart();
    void ShowToast();
    engine::Routine ShowMrecWhenHomeHidden();
};
