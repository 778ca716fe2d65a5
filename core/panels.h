#pragma once
// The panels the hub switches between, as far as the level road uses them; each screen's own
// buttons and looks live with its screen.
#include <functional>

#include "core/level_types.h"
#include "foundation/singleton.h"

// The step panel: shown after a won step with steps left; Next runs the next step.
class GameWin : public engine::Component {
public:
    std::function<void()> callBackNext;
    void OnClickedBtnNext();
};

// The loss panel.
class GameLose : public engine::Component {};

// The completion panel.
class PanelCompleteMiniGame : public engine::Component {};

// Makes the picture of a finished level.
class TakePhoto : public engine::Component {
public:
    engine::Ref<engine::Component> camPhotoOrigin;  // the camera the picture is taken with at start
    void BackCamPhotoOrigin() {}
};

// The home screen.
class HomePanel : public engine::Component {};

// The mini-game list screen.
class UIMiniGame : public engine::Component {};

// The step dots.
class ProcessLevel : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> dots;
    engine::Ref<engine::GameObject> oneStep, threeStep, objCurStep;
    TypeProcessLevel shown = TypeProcessLevel::None;
    void SetVisual(TypeProcessLevel type);
    void SetProcess(int process);
    void DisAppear();
};

// The camera-background buttons of an in-level menu.
class CameraController : public engine::Component {
public:
    bool interactable = true;
    bool cameraOpen = false;
    void SetVisualUICamera(bool isOn) { interactable = isOn; }
    bool CheckCameraOpenClick() const { return cameraOpen; }
    void OffCamera() { cameraOpen = false; }
};
