#pragma once
// A live picture from one device camera. On the desktop the picture is synthetic: diagonal colour
// bands that scroll with the playing time, warm for a front camera and cool for a back one. It is
// refreshed by Device::Tick at the requested rate while playing.
#include <cstdint>
#include <string>

#include "engine/core/image.h"

namespace engine {

class DeviceCameraTexture {
  public:
    // The synthetic sensor delivers the requested size scaled down to fit kMaxSide.
    static constexpr int kMaxSide = 1280;

    DeviceCameraTexture(std::string deviceName, int requestedWidth, int requestedHeight,
                        int requestedFps);
    ~DeviceCameraTexture();
    DeviceCameraTexture(const DeviceCameraTexture&) = delete;
    DeviceCameraTexture& operator=(const DeviceCameraTexture&) = delete;

    // False (and not playing) when the device is not in the device list.
    bool Play();
    void Stop();
    bool IsPlaying() const { return playing_; }

    const std::string& DeviceName() const { return device_; }
    bool IsFrontFacing() const { return front_; }
    int RequestedWidth() const { return reqW_; }
    int RequestedHeight() const { return reqH_; }
    int RequestedFps() const { return fps_; }

    // Size of the delivered picture; 0 before the first Play.
    int Width() const { return image_.width; }
    int Height() const { return image_.height; }
    const Image& Picture() const { return image_; }
    uint64_t FrameCount() const { return frames_; }

    // As the device reports them while playing.
    int VideoRotationAngle() const { return rotation_; }
    bool VideoVerticallyMirrored() const { return mirrored_; }

    // Every playing texture advances by realDt (called by Device::Tick).
    static void TickAll(float realDt);
    static void StopAll();

  private:
    void Advance(float realDt);
    void Render();

    std::string device_;
    int reqW_, reqH_, fps_;
    bool playing_ = false;
    bool front_ = false;
    int rotation_ = 0;
    bool mirrored_ = false;
    double time_ = 0;  // playing seconds, drives the picture
    double sinceFrame_ = 0;
    uint64_t frames_ = 0;
    Image image_;
};

}  // namespace engine
