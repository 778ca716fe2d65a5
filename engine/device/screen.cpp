#include "engine/device/screen.h"

#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {
constexpr int kDefaultWidth = 1080;
constexpr int kDefaultHeight = 1920;
constexpr float kDefaultDpi = 420;
constexpr int kDefaultFrameRate = 60;

int g_width = kDefaultWidth;
int g_height = kDefaultHeight;
float g_dpi = kDefaultDpi;
Rect g_safe{0, 0, float(kDefaultWidth), float(kDefaultHeight)};
int g_sleep = Screen::kSystemSetting;
int g_fps = kDefaultFrameRate;
CallLog g_calls;
}  // namespace

int Screen::Width() {
    return g_width;
}
int Screen::Height() {
    return g_height;
}

void Screen::SetSize(int width, int height) {
    g_calls.Add("SetSize " + std::to_string(width) + "x" + std::to_string(height));
    if (width <= 0 || height <= 0) {
        Log::Errorf("Screen: ignoring size ", width, "x", height);
        return;
    }
    g_width = width;
    g_height = height;
    g_safe = {0, 0, float(width), float(height)};
}

float Screen::Dpi() {
    return g_dpi;
}

void Screen::SetDpi(float dpi) {
    g_calls.Add("SetDpi " + std::to_string(dpi));
    if (dpi > 0) g_dpi = dpi;
}

Rect Screen::SafeArea() {
    return g_safe;
}

void Screen::SetSafeArea(Rect area) {
    g_calls.Add("SetSafeArea");
    g_safe = area;
}

int Screen::SleepTimeout() {
    return g_sleep;
}

void Screen::SetSleepTimeout(int value) {
    g_calls.Add("SetSleepTimeout " + std::to_string(value));
    g_sleep = value;
}

int Screen::TargetFrameRate() {
    return g_fps;
}

void Screen::SetTargetFrameRate(int fps) {
    g_calls.Add("SetTargetFrameRate " + std::to_string(fps));
    g_fps = fps;
}

CallLog& Screen::Calls() {
    return g_calls;
}

void Screen::Reset() {
    g_width = kDefaultWidth;
    g_height = kDefaultHeight;
    g_dpi = kDefaultDpi;
    g_safe = {0, 0, float(kDefaultWidth), float(kDefaultHeight)};
    g_sleep = kSystemSetting;
    g_fps = kDefaultFrameRate;
    g_calls.Clear();
}

}  // namespace engine
