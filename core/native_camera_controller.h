#pragma once
// Owns the device cameras: makes a live picture for each, plays one at a time in the background
// images and keeps the picture upright and mirrored the way the playing camera reports it.
#include <memory>

#include "engine/device/device_camera_texture.h"
#include "engine/ui/raw_image.h"
#include "foundation/singleton.h"

class NativeCameraController : public UIExample::Singleton<NativeCameraController> {
  public:
    bool camAvailable = false;
    std::shared_ptr<engine::DeviceCameraTexture> backCam, frontCam;
    engine::Ref<engine::ui::RawImage> _rawImage, _rawImageFake;
    // True while the back camera plays, false while the front one does.
    bool isUsingFrontCamera = false;

    static constexpr const char* kNoCamera = "No camera detected";
    static constexpr int kFps = 30;
    static constexpr float kPictureScale = 1.5f;

    // False when the device has no camera.
    bool ShowCam(engine::ui::RawImage* rawImage, engine::ui::RawImage* rawImageFake);
    void ToggleCamera();
    void StopCam();
    // The camera whose picture is showing (null when none plays).
    engine::DeviceCameraTexture* Playing() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Show(const std::shared_ptr<engine::DeviceCameraTexture>& cam);
    void DropTextures();
};
