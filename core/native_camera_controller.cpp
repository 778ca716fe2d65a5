/*
 * Runs the device cameras behind the background images. ShowCam makes a texture per facing and
 * starts one through ToggleCamera, and Show connects that texture to both images. Update then
 * corrects scale and rotation each frame and asks the background controller to stop the camera
 * when the home screen is up or the image is gone. The shared pointers here own the textures,
 * while the images hold only weak links to them.
 */
#include "core/native_camera_controller.h"

#include "core/bg_controller.h"
#include "core/home_panel.h"
#include "core/manager_game.h"
#include "engine/device/device_camera.h"
#include "engine/device/screen.h"
#include "engine/ui/rect_transform.h"

using namespace engine;

void NativeCameraController::Awake() {
    // The first instance keeps the singleton place; a later one does not replace it.
    if (!m_Ins) m_Ins = this;
}

bool NativeCameraController::ShowCam(ui::RawImage* rawImage, ui::RawImage* rawImageFake) {
    _rawImage = rawImage;
    _rawImageFake = rawImageFake;
    const std::vector<CameraDeviceInfo>& devices = DeviceCamera::Devices();
    if (devices.empty()) {
        Log::Warning(kNoCamera);
        camAvailable = false;
        return false;
    }
    // The pictures of an earlier start would otherwise keep playing unseen.
    DropTextures();
    for (const CameraDeviceInfo& d : devices) {
        // One texture is kept per facing, so with several cameras facing the same way the last one
        // listed wins.
        auto cam =
            std::make_shared<DeviceCameraTexture>(d.name, Screen::Height(), Screen::Width(), kFps);
        (d.isFrontFacing ? frontCam : backCam) = cam;
    }
    // After StopCam the flag is false, so a start tries the back camera first. A restart without
    // StopCam turns to the other side.
    ToggleCamera();
    camAvailable = true;
    return true;
}

// The flag names the camera to leave and the one to play: when it is false the front stops, the
// back plays, and the flag turns true.
void NativeCameraController::ToggleCamera() {
    std::shared_ptr<DeviceCameraTexture> from = isUsingFrontCamera ? backCam : frontCam;
    std::shared_ptr<DeviceCameraTexture> to = isUsingFrontCamera ? frontCam : backCam;
    // A device with cameras facing one way only keeps showing that one.
    if (!to) std::swap(from, to);
    // The old camera stops before the new one starts, so the two do not run together.
    if (from && from != to) from->Stop();
    if (to) {
        to->Play();  // a camera that fails to start leaves the picture dark, as on a device
        Show(to);
    }
    isUsingFrontCamera = !isUsingFrontCamera;
}

void NativeCameraController::Show(const std::shared_ptr<DeviceCameraTexture>& cam) {
    // The image keeps this source after the textures are dropped. A weak link lets the camera be
    // freed, and the source then yields null, as it does while the width is still 0.
    std::weak_ptr<DeviceCameraTexture> weak = cam;
    auto source = [weak]() -> const Image* {
        auto c = weak.lock();
        return c && c->Width() > 0 ? &c->Picture() : nullptr;
    };
    // A 1280 by 720 picture gets a rect of 1920 by 1080.
    Vec2 size{cam->Width() * kPictureScale, cam->Height() * kPictureScale};
    for (ui::RawImage* img : {_rawImage.get(), _rawImageFake.get()}) {
        if (!img) continue;
        img->SetPictureSource(source);
        img->rectTransform()->SetSizeDelta(size);
    }
}

DeviceCameraTexture* NativeCameraController::Playing() const {
    // The loop works on copies of the pointers, but the members still own the textures, so the
    // result is valid only until they are dropped or replaced.
    for (const auto& c : {backCam, frontCam})
        if (c && c->IsPlaying()) return c.get();
    return nullptr;
}

void NativeCameraController::StopCam() {
    if (!camAvailable) return;
    for (const auto& c : {backCam, frontCam})
        if (c && c->IsPlaying()) c->Stop();
    camAvailable = false;
    // The textures stay allocated; only the flags go back, so that the next start begins with the
    // back camera again.
    isUsingFrontCamera = false;
}

void NativeCameraController::Update() {
    if (!camAvailable) return;
    ManagerGame* hub = ManagerGame::Existing();
    ::HomePanel* home = hub ? hub->homePanel.get() : nullptr;
    if (home && home->gameObject()->activeInHierarchy()) {
        if (BGController* bg = BGController::Existing()) bg->StopCamera();
    }
    if (!_rawImage) {
        if (BGController* bg = BGController::Existing()) bg->StopCamera();
        return;
    }
    DeviceCameraTexture* cam = Playing();
    if (!cam) return;
    // Read anew each frame, because the reported angle can change while the camera plays.
    float s = cam->VideoVerticallyMirrored() ? -1.0f : 1.0f;
    float r = float(cam->VideoRotationAngle());
    // A front camera's picture is mirrored so the player sees themself as in a mirror.
    bool front = cam->IsFrontFacing();
    Vec3 scale{front ? -1.0f : 1.0f, s, 1};
    // Mirroring reverses the sense of the turn, so the sign depends on the facing: an angle of 90
    // becomes 90 for the front camera and -90 for the back one.
    Vec3 euler{0, 0, front ? r : -r};
    for (ui::RawImage* img : {_rawImage.get(), _rawImageFake.get()}) {
        if (!img) continue;
        img->transform()->SetLocalScale(scale);
        img->transform()->SetLocalEulerAngles(euler);
    }
}

void NativeCameraController::DropTextures() {
    for (auto* c : {&backCam, &frontCam}) {
        // Resetting the pointer alone would not stop a camera that someone else still holds.
        if (*c && (*c)->IsPlaying()) (*c)->Stop();
        c->reset();
    }
}

void NativeCameraController::OnDestroy() {
    DropTextures();
}
