/*
 * Holds the screen settings the game reads, with setters that record each call before they store
 * the value. A call is therefore recorded even when its value is refused: SetSize and SetDpi keep
 * the old value for numbers that are not positive, while the others store what they are given.
 * SetSafeArea belongs after SetSize, which replaces the safe area.
 */
#include "engine/device/screen.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/stand_in.h"

namespace engine {
namespace {
constexpr int kDefaultWidth = 1080;
constexpr int kDefaultHeight = 1920;
constexpr float kDefaultDpi = 420;
constexpr int kDefaultFrameRate = 60;

struct World {
    int width = kDefaultWidth;
    int height = kDefaultHeight;
    float dpi = kDefaultDpi;
    Rect safe{0, 0, float(kDefaultWidth), float(kDefaultHeight)};
    int sleep = Screen::kSystemSetting;
    int fps = kDefaultFrameRate;
    CallLog calls;
};
constexpr auto W = &StandIn<World>::Get;
}  // namespace

int Screen::Width() {
    return W().width;
}
int Screen::Height() {
    return W().height;
}

void Screen::SetSize(int width, int height) {
    W().calls.Add("SetSize " + std::to_string(width) + "x" + std::to_string(height));
    if (width <= 0 || height <= 0) {
        Log::Errorf("Screen: ignoring size ", width, "x", height);
        return;
    }
    W().width = width;
    W().height = height;
    // SetSize(720, 1280) gives {0, 0, 720, 1280}; an older area could reach past the new edges.
    W().safe = {0, 0, float(width), float(height)};
}

float Screen::Dpi() {
    return W().dpi;
}

void Screen::SetDpi(float dpi) {
    W().calls.Add("SetDpi " + std::to_string(dpi));
    // A refused density leaves no warning, only the entry in the call log.
    if (dpi > 0) W().dpi = dpi;
}

Rect Screen::SafeArea() {
    return W().safe;
}

void Screen::SetSafeArea(Rect area) {
    W().calls.Add("SetSafeArea");
    W().safe = area;
}

int Screen::SleepTimeout() {
    return W().sleep;
}

void Screen::SetSleepTimeout(int value) {
    W().calls.Add("SetSleepTimeout " + std::to_string(value));
    W().sleep = value;
}

int Screen::TargetFrameRate() {
    return W().fps;
}

void Screen::SetTargetFrameRate(int fps) {
    W().calls.Add("SetTargetFrameRate " + std::to_string(fps));
    W().fps = fps;
}

CallLog& Screen::Calls() {
    return W().calls;
}

void Screen::Reset() {
    StandIn<World>::Reset();
}

}  // namespace engine
