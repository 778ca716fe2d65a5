#pragma once
// The stage HUD: the bar fill, reset, home, the character shop and a fading group of buttons.
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "foundation/singleton.h"

namespace BobzyMode {

class UIManager : public SingletonMonoBehavier<UIManager> {
  public:
    static constexpr const char* kLevelStart = "level_start";
    static constexpr const char* kLevelComplete = "level_complete";
    static constexpr const char* kPlacementReset = "Btn_ResetSound";
    static constexpr const char* kPlacementBackHome = "Back_home";
    static constexpr float kButtonFade = 0.25f;

    // The designer tween restarted when the buttons show.
    std::function<void()> buttonsAnim;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::ui::Image> fillUI;
    engine::Tween tweenFade;

    static UIManager* Existing() { return instance ? instance.get() : nullptr; }

    void ResetSoundNoCheck();
    void ResetSound();
    void BackToHome();
    void OnBtnCharacterClick();
    void ShowButton();
    void HideButton();
    void ListenOne();
    void MuteOne();
    void RemoveSound();
    void UpdateFillUI(float fraction);

    void Awake() override;
    void Start() override;

  private:
    void FadeButtons(float to, bool restartAnim);
    void HidePanel();
};

}  // namespace BobzyMode
