/*
 * Exercises the device camera from its list of devices through to the pixels of a playing texture.
 * A texture is opened by device name, produces nothing until Play succeeds, and then gets new
 * pictures as the fixture's Pump ticks the device clock. Some tests replace the device list to
 * check reported orientation or to leave no camera at all. The rest use the desktop defaults,
 * which the fixture restores around each test.
 */
#include <memory>

#include "engine/device/device_camera.h"
#include "engine/device/device_camera_texture.h"
#include "tests/engine/device/device_fixture.h"

using testing_support::ExpectError;

namespace engine::testing_device {
namespace {

using DeviceCameraTest = DeviceTest;

// Gives the first device with the wanted facing, or null when there is none. The pointer refers
// into the device list, so it should not be kept across SetDevices.
const CameraDeviceInfo* FirstFacing(bool front) {
    for (const auto& d : DeviceCamera::Devices()) {
        if (d.isFrontFacing == front) return &d;
    }
    return nullptr;
}

TEST_F(DeviceCameraTest, DesktopHasABackAndAFrontCamera) {
    ASSERT_TRUE(FirstFacing(false));
    ASSERT_TRUE(FirstFacing(true));
}

TEST_F(DeviceCameraTest, PictureMovesWhilePlayingAndHoldsWhenStopped) {
    DeviceCameraTexture cam(FirstFacing(false)->name, 1920, 1080, 30);
    // Before Play there is no picture, so the width reads 0 and not the requested 1920.
    EXPECT_EQ(cam.Width(), 0);
    ASSERT_TRUE(cam.Play());
    EXPECT_TRUE(cam.IsPlaying());
    // Both sides shrink by 1.5: 1920 to 1280 and 1080 to 720.
    EXPECT_EQ(cam.Width(), 1280);  // scaled to the sensor, aspect kept
    EXPECT_EQ(cam.Height(), 720);
    // Copied, so that the comparison after Pump is against the old pixels.
    const Image first = cam.Picture();
    const uint64_t frames = cam.FrameCount();

    Pump(1.0);
    EXPECT_NE(cam.Picture().rgba, first.rgba);
    // One second at 30 per second is 30 pictures. The slack of 2 absorbs rounding between camera
    // pictures and pumped frames.
    EXPECT_NEAR(double(cam.FrameCount() - frames), 30.0, 2.0) << "about the requested rate";

    cam.Stop();
    EXPECT_FALSE(cam.IsPlaying());
    const Image held = cam.Picture();
    Pump(0.5);
    EXPECT_EQ(cam.Picture().rgba, held.rgba);
}

TEST_F(DeviceCameraTest, FrontAndBackPicturesLookDifferent) {
    DeviceCameraTexture back(FirstFacing(false)->name, 64, 48, 30);
    DeviceCameraTexture front(FirstFacing(true)->name, 64, 48, 30);
    ASSERT_TRUE(back.Play());
    ASSERT_TRUE(front.Play());
    EXPECT_TRUE(front.IsFrontFacing());
    EXPECT_NE(back.Picture().rgba, front.Picture().rgba);
    // This request is small enough to be met unscaled, at four bytes a pixel.
    EXPECT_EQ(back.Picture().rgba.size(), 64u * 48u * 4u);
}

TEST_F(DeviceCameraTest, OrientationIsWhatTheDeviceReports) {
    DeviceCamera::SetDevices({{"Rear", false, 90, true}, {"Selfie", true, 270, false}});
    DeviceCameraTexture rear("Rear", 320, 240, 30);
    ASSERT_TRUE(rear.Play());
    EXPECT_EQ(rear.VideoRotationAngle(), 90);
    EXPECT_TRUE(rear.VideoVerticallyMirrored());
    DeviceCameraTexture selfie("Selfie", 320, 240, 30);
    ASSERT_TRUE(selfie.Play());
    EXPECT_EQ(selfie.VideoRotationAngle(), 270);
    EXPECT_FALSE(selfie.VideoVerticallyMirrored());
}

TEST_F(DeviceCameraTest, NoCameraMeansNothingPlays) {
    ExpectError("Camera: no device named \"Desktop Back Camera\"");
    DeviceCamera::SetDevices({});
    EXPECT_TRUE(DeviceCamera::Devices().empty());
    // Constructing with an unknown name is allowed. The failure and its log line come from Play.
    DeviceCameraTexture cam("Desktop Back Camera", 320, 240, 30);
    EXPECT_FALSE(cam.Play());
    EXPECT_FALSE(cam.IsPlaying());
    Pump(0.2);
    EXPECT_EQ(cam.FrameCount(), 0u);
}

TEST_F(DeviceCameraTest, DestroyedTextureIsNoLongerTicked) {
    auto cam = std::make_unique<DeviceCameraTexture>(FirstFacing(false)->name, 32, 32, 30);
    ASSERT_TRUE(cam->Play());
    // Destroyed while still playing, with no Stop, so the destructor itself has to end the
    // ticking.
    cam.reset();
    Pump(0.2);  // must not touch the freed texture
    SUCCEED();
}

}  // namespace
}  // namespace engine::testing_device
