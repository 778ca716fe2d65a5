#pragma once
// The device-camera background: turns the live picture on behind the level and off again, and
// tells the level's listener so it hides or shows its own background.
#include "engine/render/camera.h"
#include "engine/ui/raw_image.h"
#include "foundation/singleton.h"

class MenuMiniGame;
class MenuGame;

class BGController : public UIExample::Singleton<BGController> {
  public:
    engine::Ref<engine::GameObject> panelRealCam, panelRealCamFake;
    engine::Ref<engine::ui::RawImage> _rawImage, _rawImageFake;
    engine::Ref<::MenuMiniGame> menuMiniGame;
    engine::Ref<::MenuGame> menuGame;

    // False when the picture cannot run: no camera, or the camera permission not granted.
    bool OnCamera();
    void StopCamera();

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

    // The picture behind the level as the main camera sees it, and its copy in the canvas that
    // follows the completion picture's camera (returned through photoCanvas).
    static BGController* Build(engine::Camera* pictureCamera, engine::Canvas** photoCanvas);

  private:
    void Stop(bool hideSelf);
    void ShowOverPicture(bool on);
    void SyncPhotoLayer();
    bool stopping_ = false;
};

// The level listener: hides the level's own background while the picture shows.
class OnCameraAction : public engine::Component {
  public:
    engine::Ref<engine::GameObject> bg;

    void OnOffBG(bool isOFf);

    void Start() override;
    void OnDestroy() override;
};
