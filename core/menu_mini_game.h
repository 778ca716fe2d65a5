#pragma once
// The in-level menu of the list and event modes.
#include <string>

#include "core/panels.h"

class MenuMiniGame : public engine::Component {
public:
    engine::Ref<::CameraController> cameraController;
    std::string timeText;
    bool isHideUI = false;
    bool isActiveCam = false;

    void UpdateTimeGame(float time);
    void SetVisualUICamera(bool isOn) {
        if (cameraController) cameraController->SetVisualUICamera(isOn);
    }
};
