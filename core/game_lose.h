#pragma once
// The loss panel: skip the level (core) or keep going (list, event) for a rewarded video, try
// again or go home behind an interstitial, or open the settings.
#include <functional>

#include "core/state_animator.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

class GameLose : public engine::Component {
  public:
    engine::Ref<engine::ui::Button> btnRetry;
    engine::Ref<engine::ui::Button> btnKeepGoing;
    std::function<void()> callBackSkipLevelSpecial;
    engine::Ref<StateAnimator> anim;
    engine::Ref<engine::ui::Text> txtConfig;
    engine::Ref<engine::ui::Button> btnHome;
    engine::Ref<engine::ui::Button> btnSetting;
    std::function<void()> call;
    // A leaving or paid press was taken; cleared when the panel shows again or a video gives
    // nothing.
    bool isOnClicked = false;

    static constexpr const char* kKeepGoing = "Keep Going";
    static constexpr const char* kSkipLevel = "Skip Level";
    static constexpr const char* kStateClose = "Outro_Lose";
    static constexpr const char* kCloseInvoke = "ClosePanel";
    static constexpr float kCloseTime = 0.7f;

    void OnClickedBtnKeepGoing();
    void OnClickedBtnRetry();
    void OnClickedBtnHome();
    void OnClickedBtnSetting();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static GameLose* Build(engine::Transform* parent);

  private:
    void ClosePanel();
    void KeepGoing();
    void Retry();
};
