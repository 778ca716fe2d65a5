/*
 * Paints moving colour bands in place of a camera picture. Each texture registers itself in a
 * global list while it exists, and TickAll advances the list once per frame. Play looks the device
 * up, sizes the image and draws a first frame; after that Advance draws a new one whenever a frame
 * interval has passed. Stopping keeps the last picture and the playing time, so a later Play
 * resumes the scroll where it was.
 */
#include "engine/device/device_camera_texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/log.h"
#include "engine/device/device_camera.h"

namespace engine {
namespace {
constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;
constexpr int kDefaultFps = 30;
constexpr double kScrollPixelsPerSecond = 120;
constexpr double kHuePeriod = 240;  // pixels along the diagonal for one sweep of the palette
constexpr int kStripe = 40;         // alternate bands are darker so motion is plain to see

std::vector<DeviceCameraTexture*> g_textures;

// Hue counts in turns and wraps, so 1.25 is the same as 0.25: times 6 gives 1.5, which is sector 1
// with a fraction of 0.5.
void Hsv(double h, double s, double v, uint8_t* out) {
    h = (h - std::floor(h)) * 6;
    int i = int(h) % 6;
    double f = h - std::floor(h);
    double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    double r = 0, g = 0, b = 0;
    switch (i) {
        case 0:
            r = v, g = t, b = p;
            break;
        case 1:
            r = q, g = v, b = p;
            break;
        case 2:
            r = p, g = v, b = t;
            break;
        case 3:
            r = p, g = q, b = v;
            break;
        case 4:
            r = t, g = p, b = v;
            break;
        default:
            r = v, g = p, b = q;
            break;
    }
    out[0] = uint8_t(std::lround(r * 255));
    out[1] = uint8_t(std::lround(g * 255));
    out[2] = uint8_t(std::lround(b * 255));
    out[3] = 255;
}

void DeliveredSize(int reqW, int reqH, int& w, int& h) {
    w = reqW > 0 ? reqW : kDefaultWidth;
    h = reqH > 0 ? reqH : kDefaultHeight;
    // The scale never exceeds 1, so small requests are not enlarged. 1920x1080 gives 1280/1920 and
    // becomes 1280x720; a very thin request still keeps one pixel per side.
    double scale = std::min(1.0, double(DeviceCameraTexture::kMaxSide) / std::max(w, h));
    w = std::max(1, int(std::lround(w * scale)));
    h = std::max(1, int(std::lround(h * scale)));
}
}  // namespace

DeviceCameraTexture::DeviceCameraTexture(std::string deviceName, int requestedWidth,
                                         int requestedHeight, int requestedFps)
    : device_(std::move(deviceName)),
      reqW_(requestedWidth),
      reqH_(requestedHeight),
      fps_(requestedFps) {
    g_textures.push_back(this);
}

DeviceCameraTexture::~DeviceCameraTexture() {
    // The list holds raw pointers, so a texture has to leave it before its memory goes.
    g_textures.erase(std::remove(g_textures.begin(), g_textures.end(), this), g_textures.end());
}

bool DeviceCameraTexture::Play() {
    DeviceCamera::Calls().Add("Play " + device_);
    if (playing_) return true;
    const CameraDeviceInfo* info = DeviceCamera::Find(device_);
    if (!info) {
        Log::Errorf("Camera: no device named \"", device_, "\"");
        return false;
    }
    front_ = info->isFrontFacing;
    rotation_ = info->rotationAngle;
    mirrored_ = info->verticallyMirrored;
    int w, h;
    DeliveredSize(reqW_, reqH_, w, h);
    if (image_.width != w || image_.height != h) {
        image_.width = w;
        image_.height = h;
        image_.rgba.assign(size_t(w) * size_t(h) * 4, 0);
    }
    playing_ = true;
    sinceFrame_ = 0;
    Render();
    return true;
}

void DeviceCameraTexture::Stop() {
    DeviceCamera::Calls().Add("Stop " + device_);
    playing_ = false;
}

void DeviceCameraTexture::Advance(float realDt) {
    if (!playing_ || realDt <= 0) return;
    // Orientation is read again on each advance, so SetDevices affects a texture that is already
    // playing. If the device has left the list, the last values stay.
    if (const CameraDeviceInfo* info = DeviceCamera::Find(device_)) {
        rotation_ = info->rotationAngle;
        mirrored_ = info->verticallyMirrored;
    }
    time_ += realDt;
    sinceFrame_ += realDt;
    double interval = 1.0 / (fps_ > 0 ? fps_ : kDefaultFps);
    if (sinceFrame_ < interval) return;
    // Keeps only the remainder: at 10 fps a 0.25 s hitch draws one frame and carries 0.05 s over,
    // instead of drawing two.
    sinceFrame_ = std::fmod(sinceFrame_, interval);
    Render();
}

// Each row is a window into one precomputed diagonal line, so a frame costs a copy per row.
void DeviceCameraTexture::Render() {
    const int w = image_.width, h = image_.height;
    const long scroll = long(time_ * kScrollPixelsPerSecond);
    std::vector<uint8_t> line(size_t(w + h) * 4);
    const double base = front_ ? 0.95 : 0.45;  // warm front, cool back
    for (int i = 0; i < w + h; ++i) {
        long p = i + scroll;
        double phase = std::fmod(double(p), kHuePeriod) / kHuePeriod;
        // Rises from 0 to 1 and falls back within one period, so the hue has no jump where the
        // pattern repeats.
        double tri = phase < 0.5 ? phase * 2 : 2 - phase * 2;
        double v = (p / kStripe) % 2 ? 0.95 : 0.7;
        Hsv(base + 0.3 * tri, 0.75, v, &line[size_t(i) * 4]);
    }
    for (int y = 0; y < h; ++y) {
        // Row y starts at pixel h-1-y of the line, one further left per row, which makes the bands
        // diagonal. The top row ends at index w+h-2, inside the line.
        std::memcpy(&image_.rgba[size_t(y) * size_t(w) * 4], &line[size_t(h - 1 - y) * 4],
                    size_t(w) * 4);
    }
    ++frames_;
}

void DeviceCameraTexture::TickAll(float realDt) {
    for (auto* t : g_textures)
        t->Advance(realDt);
}

void DeviceCameraTexture::StopAll() {
    // Sets the flag directly, so unlike Stop it adds nothing to the call log.
    for (auto* t : g_textures)
        t->playing_ = false;
}

}  // namespace engine
