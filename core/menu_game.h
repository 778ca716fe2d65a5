#pragma once
// The core mode's in-level menu: level number, countdown, skip, home, list and camera buttons.
#include <string>

#include "core/panels.h"

class MenuGame : public engine::Component {
public:
    engine::Ref<::CameraController> cameraController;
    engine::Ref<engine::GameObject> containUI;
    engine::Ref<engine::GameObject> btnSkip;
    std::string countDownText;  // what the countdown shows
    std::string levelText;      // what the level number shows
    bool isHideUI = false;
    bool isActiveCam = false;
    bool isOnClicked = false;

    void SetUp(bool isCam);
    void VisualUiGameCompleate(bool isCompleteGame);
    void UpdateTimeGame(float time);
    void UpdateLvlGame(int lvl);
    void RessetUI();
    void PlayOpening();
    ::CameraController* CameraController() const { return cameraController.get(); }
};
