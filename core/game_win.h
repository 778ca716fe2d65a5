#pragma once
// The step panel: shown when a step of a multi-step level is won; Next leads to the next step.
#include <functional>

#include "core/camera_controller.h"
#include "engine/ui/button.h"

class GameWin : public engine::Component {
  public:
    engine::Ref<engine::ui::Button> btnNext;
    engine::Ref<::CameraController> camController;
    std::function<void()> callBackNext;
    // Next was pressed; cleared when the panel shows again.
    bool isOnClicked = false;

    void OnClickedBtnNext();
    void SetupActionButtonNext(std::function<void()> call) { callBackNext = std::move(call); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static GameWin* Build(engine::Transform* parent);
};
