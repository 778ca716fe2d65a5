// The device-camera background: the camera button puts the live picture behind the level (back
// camera first, then the switch), off again brings the level's backdrop back; a refused
// permission, a device without camera and the home screen leave nothing claiming the camera is on.
#include "core/bg_controller.h"
#include "core/native_camera_controller.h"
#include "core/panel_complete_mini_game.h"
#include "core/take_photo.h"
#include "engine/device/app_lifecycle.h"
#include "engine/device/device_camera.h"
#include "engine/device/launcher.h"
#include "engine/device/permissions.h"
#include "engine/render/screenshot.h"
#include "support/game_driver.h"

using namespace engine;

namespace {
// Fixture for driving the camera through the level menu and checking every place that reflects its
// state: the global flag, the background panels, the menu overlay and the device textures. The
// accessors look their objects up again on each call, so they follow a change of level.
class CameraBackground : public GameDriver {
  protected:
    void SetUp() override {
        GameDriver::SetUp();
        BuildLadder(GameLadder());
    }
    // Tests call this before touching the camera button. A failed assertion in here ends this
    // helper but not the calling test.
    void StartLevel() {
        PlayLadder(0);
        WaitAppeared();
        Seconds(0.8f);  // the camera button comes after the menu's opening
        ASSERT_TRUE(Shown(cam()));
    }
    CameraController* cam() const { return menu()->cameraController.get(); }
    PanelRealCamera* over() const { return menu()->panelRealCamera.get(); }
    BGController* bg() const { return BGController::Existing(); }
    NativeCameraController* native() const { return NativeCameraController::Existing(); }
    // Needs a running level, since level() is used unchecked. The result is null when the level
    // has no OnCameraAction component, and it belongs to the current level, so it must be asked
    // for again after another level starts.
    GameObject* backdrop() const {
        OnCameraAction* listener = level()->GetComponent<OnCameraAction>();
        return listener ? listener->bg.get() : nullptr;
    }
    bool On() const { return GlobalConfig::Ins()->IsCameraOn; }
    // Counts the running textures, from 0 to 2, where native()->Playing() gives just one of them.
    // A leak of the back camera after a switch would show up here as 2. Either texture may be null
    // if that camera was never opened.
    int Playing() const {
        int n = 0;
        for (auto& c : {native()->backCam, native()->frontCam})
            n += c && c->IsPlaying();
        return n;
    }
    // Checks the flag, both background panels, the button state, the overlay and the controller
    // together, so that a half-finished stop fails. The level's backdrop is left to the caller,
    // because not every path to "off" ends with a level on screen.
    void ExpectOff() {
        EXPECT_FALSE(On());
        EXPECT_FALSE(bg()->panelRealCam->activeSelf());
        EXPECT_FALSE(bg()->panelRealCamFake->activeSelf());
        EXPECT_FALSE(cam()->CheckCameraOpenClick());
        EXPECT_FALSE(over()->gameObject()->activeSelf());
        EXPECT_EQ(native()->Playing(), nullptr);
    }
};
}  // namespace

TEST_F(CameraBackground, TheButtonShowsTheBackCameraBehindTheLevelAndTheSwitchTheFrontOne) {
    StartLevel();
    ASSERT_NE(backdrop(), nullptr);
    EXPECT_TRUE(backdrop()->activeSelf());
    TapOn(cam()->btnCamera.get());
    Frames(2);
    ASSERT_TRUE(On());
    EXPECT_TRUE(cam()->CheckCameraOpenClick());
    EXPECT_TRUE(bg()->panelRealCam->activeInHierarchy());
    EXPECT_TRUE(Shown(over()));
    EXPECT_FALSE(backdrop()->activeSelf());
    ASSERT_NE(native()->Playing(), nullptr);
    EXPECT_FALSE(native()->Playing()->IsFrontFacing());
    EXPECT_EQ(Playing(), 1);
    Transform* pic = bg()->_rawImage->transform();
    EXPECT_EQ(pic->localScale(), Vec3(1, 1, 1));         // unmirrored
    // Euler angles are read in the range 0 to 360, so a turn of -90 comes back as 270.
    EXPECT_NEAR(pic->localEulerAngles().z, 270, 0.01f);  // turned back by the sensor's 90
    // The picture fills the portrait screen behind the level.
    EXPECT_EQ(bg()->_rawImage->rectTransform()->sizeDelta(), Vec2(1920, 1080));

    // Holding a reference keeps the first texture alive, so it can still be asked whether it
    // stopped after the switch.
    std::shared_ptr<DeviceCameraTexture> firstBack = native()->backCam;
    Seconds(2.1f);  // the switch rests 2 s after it shows
    TapOn(over()->_btnToggleCamera.get());
    Frames(2);
    EXPECT_TRUE(On());
    ASSERT_NE(native()->Playing(), nullptr);
    EXPECT_TRUE(native()->Playing()->IsFrontFacing());
    EXPECT_FALSE(firstBack->IsPlaying()) << "the earlier picture is stopped before the new one";
    EXPECT_EQ(Playing(), 1);
    EXPECT_EQ(pic->localScale(), Vec3(-1, 1, 1));  // mirrored horizontally
    EXPECT_NEAR(pic->localEulerAngles().z, 270, 0.01f);

    int told = 0;
    // The level's own callback is kept and called from the counting one. Replacing it outright
    // would leave the backdrop hidden and fail the check below.
    auto listener = hub()->OnCamAction;
    hub()->OnCamAction = [&told, listener](bool on) {
        ++told;
        listener(on);
    };
    TapOn(over()->_btnOffCamera.get());
    Frames(2);
    ExpectOff();
    EXPECT_TRUE(backdrop()->activeSelf());
    // ExpectOff asks the controller which camera plays; this also asks both textures directly.
    EXPECT_EQ(Playing(), 0);
    EXPECT_EQ(told, 1) << "the level hears the picture go once";
}

TEST_F(CameraBackground, TheSwitchRestsTwoSecondsAndStaysOffOnceTheLevelIsOver) {
    StartLevel();
    TapOn(cam()->btnCamera.get());
    Frames(2);
    CanvasGroup* group = over()->_btnToggleCamera->GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->interactable());
    // Brackets the 2 s rest: still locked at about 1.9 s, free again at about 2.1 s.
    Seconds(1.9f);
    EXPECT_FALSE(group->interactable());
    Seconds(0.2f);
    EXPECT_TRUE(group->interactable());
    TapOn(over()->_btnToggleCamera.get());
    EXPECT_FALSE(group->interactable());
    // The level ends while the rest is running. After 2.5 s the rest alone would have unlocked the
    // switch, so a locked switch shows that the finished level holds it.
    level()->SetIsGameDone(true);
    Seconds(2.5f);
    EXPECT_FALSE(group->interactable());
}

TEST_F(CameraBackground, ARefusedPermissionClaimsNothingAndAGrantInTheSettingsStartsThePicture) {
    StartLevel();
    // The state and the scripted answer must both be set before the tap, which is what raises the
    // prompt.
    Permissions::SetState(Permission::Camera, PermissionState::NotAsked);
    Permissions::ScriptAnswer(Permission::Camera, PermissionAnswer::Deny);
    TapOn(cam()->btnCamera.get());
    Seconds(1);  // the prompt comes and is refused
    EXPECT_EQ(Permissions::State(Permission::Camera), PermissionState::Denied);
    ExpectOff();
    EXPECT_TRUE(backdrop()->activeSelf());
    // The flag stays set after the refusal, and is expected to clear once the picture starts on
    // the player's return.
    EXPECT_TRUE(cam()->isCheckPermitCamera);

    // The player allows the camera in the system settings and comes back.
    Permissions::SetState(Permission::Camera, PermissionState::Granted);
    // The round trip through pause and resume stands for the visit to the settings. No button is
    // tapped in this half, so the picture has to start from the return itself.
    AppLifecycle::SetPaused(true);
    Frames(1);
    AppLifecycle::SetPaused(false);
    Frames(2);
    EXPECT_TRUE(On());
    EXPECT_TRUE(cam()->CheckCameraOpenClick());
    EXPECT_FALSE(cam()->isCheckPermitCamera);
    EXPECT_FALSE(backdrop()->activeSelf());
}

TEST_F(CameraBackground, APromptAnsweredYesStartsThePictureOnce) {
    StartLevel();
    Permissions::SetState(Permission::Camera, PermissionState::NotAsked);
    Permissions::ScriptAnswer(Permission::Camera, PermissionAnswer::Grant);
    TapOn(cam()->btnCamera.get());
    // The prompt has not been answered yet in the frame of the tap, so the picture must not be
    // claimed early.
    EXPECT_FALSE(On());
    Seconds(1);
    EXPECT_TRUE(On());
    EXPECT_EQ(Playing(), 1);
    // The first start picks the back camera and a further one would move to the front, so a
    // back-facing picture rules out a doubled start.
    EXPECT_FALSE(native()->Playing()->IsFrontFacing()) << "one start, not a start and a switch";
}

TEST_F(CameraBackground, APromptLeftUnansweredClaimsNothingUntilItIsAnswered) {
    StartLevel();
    Permissions::SetState(Permission::Camera, PermissionState::NotAsked);
    // With Wait the prompt stays open until Answer is called, so the five seconds below test an
    // undecided player rather than a slow refusal.
    Permissions::ScriptAnswer(Permission::Camera, PermissionAnswer::Wait);
    TapOn(cam()->btnCamera.get());
    Seconds(5);
    EXPECT_TRUE(Permissions::IsPrompting(Permission::Camera));
    ExpectOff();
    // Asserted because the checks that follow mean nothing if there was no open prompt to answer.
    ASSERT_TRUE(Permissions::Answer(Permission::Camera, PermissionAnswer::Grant));
    Frames(3);
    EXPECT_TRUE(On());
    EXPECT_EQ(Playing(), 1);
}

TEST_F(CameraBackground, ADeviceWithoutCameraKeepsTheButtonOff) {
    StartLevel();
    // The devices go away after the level has started, so the button is already on screen and can
    // be tapped.
    DeviceCamera::SetDevices({});
    TapOn(cam()->btnCamera.get());
    Frames(2);
    ExpectOff();
    EXPECT_TRUE(backdrop()->activeSelf());
}

TEST_F(CameraBackground, ADeviceWithOnlyAFrontCameraShowsIt) {
    StartLevel();
    // The second value marks the camera as front facing. With no back camera in the list, the
    // first start has to fall back to this one.
    DeviceCamera::SetDevices({{"Selfie", true, 270, false}});
    TapOn(cam()->btnCamera.get());
    Frames(2);
    ASSERT_TRUE(On());
    ASSERT_NE(native()->Playing(), nullptr);
    EXPECT_TRUE(native()->Playing()->IsFrontFacing());
}

TEST_F(CameraBackground, AReportedMirrorTurnsThePictureUpsideDown) {
    StartLevel();
    DeviceCamera::SetDevices({{"Rear", false, 0, true}});
    TapOn(cam()->btnCamera.get());
    Frames(2);
    // A reported mirror flips the vertical axis, giving (1, -1, 1), while the front camera's
    // mirroring flips the horizontal one, giving (-1, 1, 1). The copy used for level pictures must
    // carry the same flip, or the saved picture would differ from the screen.
    EXPECT_EQ(bg()->_rawImage->transform()->localScale(), Vec3(1, -1, 1));
    EXPECT_EQ(bg()->_rawImageFake->transform()->localScale(), Vec3(1, -1, 1));
}

TEST_F(CameraBackground, TheHomeScreenTurnsThePictureOffAndTheNextLevelShowsItsBackdrop) {
    StartLevel();
    TapOn(cam()->btnCamera.get());
    Frames(2);
    ASSERT_TRUE(On());
    // Goes home through the hub, without the overlay's off button, so the panel change itself has
    // to stop the camera.
    hub()->ActivePanel(TYPEPANEL::HomePanel, true, 0);
    Frames(2);
    ExpectOff();
    StartLevel();
    EXPECT_TRUE(backdrop()->activeSelf());
    EXPECT_FALSE(On());
}

TEST_F(CameraBackground, ALevelStartedWhileThePictureRunsHidesItsBackdropAtOnce) {
    StartLevel();
    TapOn(cam()->btnCamera.get());
    Frames(2);
    ASSERT_TRUE(On());
    // Moves straight to another level without passing the home screen or waiting for it to appear.
    // The new level never hears the original start, so it has to pick up the running state by
    // itself.
    PlayLadder(1);
    Frames(2);
    ASSERT_NE(backdrop(), nullptr);
    EXPECT_FALSE(backdrop()->activeSelf());
}

TEST_F(CameraBackground, ADestroyedLevelsListenerIsDropped) {
    StartLevel();
    // The hub holds a single callback. It has to be set here, or finding it empty after the level
    // is gone would prove nothing.
    ASSERT_TRUE(hub()->OnCamAction);
    lm()->StopExitMiniGame();
    Frames(2);
    EXPECT_FALSE(hub()->OnCamAction);
    // A picture started now tells nobody, and nothing breaks.
    EXPECT_TRUE(bg()->OnCamera());
    bg()->StopCamera();
}

TEST_F(CameraBackground, DisablingTheControllerStopsThePictureAndTheNextStartShowsItAgain) {
    StartLevel();
    TapOn(cam()->btnCamera.get());
    Frames(2);
    // Disabling the object has to do the full stop, including telling the level, which is why the
    // backdrop is expected back.
    bg()->gameObject()->SetActive(false);
    EXPECT_FALSE(On());
    EXPECT_EQ(Playing(), 0);
    EXPECT_TRUE(backdrop()->activeSelf());
    // Called on the inactive object on purpose: the start has to reactivate it, or the panel below
    // could not be active in the hierarchy.
    EXPECT_TRUE(bg()->OnCamera());
    EXPECT_TRUE(bg()->gameObject()->activeSelf());
    EXPECT_TRUE(bg()->panelRealCam->activeInHierarchy());
}

TEST_F(CameraBackground, ThePictureIsDrawnBehindTheLevelAndInTheCompletionPicture) {
    StartLevel();
    // A corner of the level's picture, where only the background shows.
    auto corner = [&] {
        // Takes a new picture on each call, so two results can be compared before and after a
        // change.
        core.hub->takePhoto->TakePhotoInGame();
        return complete()->previewPhoto->sprite()->texture()->GetPixel(8, 8);
    };
    // Both references are taken before the camera starts; later images are compared with them.
    const Color backdropOnly = corner();
    const Image before = Screenshot::Capture();
    TapOn(cam()->btnCamera.get());
    Seconds(0.2f);
    const Image on = Screenshot::Capture();
    EXPECT_NE(before.rgba, on.rgba);
    // Compares two captures half a second apart with the camera on throughout, so a frozen frame
    // would fail.
    Seconds(0.5f);
    EXPECT_NE(Screenshot::Capture().rgba, on.rgba) << "the picture moves";

    // The gameplay camera takes the picture and sees the screen's layer: no copy is drawn.
    EXPECT_FALSE(bg()->panelRealCamFake->activeSelf());
    EXPECT_NE(corner(), backdropOnly);

    // A level that takes its picture with a camera of its own gets the copy in front of that one.
    GameObject* other = GameObject::Create("LevelPictureCamera");
    other->transform()->SetPosition({40, 0, -10});
    auto* own = other->AddComponent<Camera>();
    own->SetOrthographic(true);
    own->SetClearFlags(CameraClearFlags::SolidColor);
    // Black is the value to beat: if the copy were not drawn in front of this camera, the corner
    // would show the clear colour.
    own->SetBackgroundColor(Color::Black());
    core.hub->takePhoto->SetCamPhotoNew(own);
    // The copy follows the choice of photo camera on the next frame, so a frame has to pass here
    // and again after the original camera is restored.
    Frames(1);
    EXPECT_TRUE(bg()->panelRealCamFake->activeSelf());
    EXPECT_NE(corner(), Color::Black());
    core.hub->takePhoto->BackCamPhotoOrigin();
    Frames(1);
    EXPECT_FALSE(bg()->panelRealCamFake->activeSelf());
}

TEST_F(CameraBackground, TheSettingsPageOfTheAppCanBeOpened) {
    StartLevel();
    over()->OpenSettingDevice();
    // Must come before back(), which is undefined on an empty list.
    ASSERT_FALSE(Launcher::Opened().empty());
    EXPECT_NE(Launcher::Opened().back().find("APPLICATION_DETAILS_SETTINGS"), std::string::npos);
}
