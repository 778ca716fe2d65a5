#pragma once
// The scene's cameras for canvases that draw in front of one: the gameplay camera and the
// interface camera (none while the screens draw as an overlay).
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "foundation/singleton.h"

class GetCamera : public UIExample::Singleton<GetCamera> {
  public:
    engine::Ref<engine::Camera> _camera, _cameraUI;
    engine::Camera* CameraGamePlay() const { return _camera.get(); }
    engine::Camera* CameraGameUI() const { return _cameraUI.get(); }
    void Awake() override;
};

// Gives its canvas the interface camera (IsUI) or the gameplay camera when it wakes.
class TakeCamra : public engine::Component {
  public:
    bool IsUI = true;
    engine::Ref<engine::Canvas> canvas;
    void Awake() override;
};
