#pragma once
// The device screen as the game sees it: a logical portrait phone of 1080 x 1920 pixels unless
// set otherwise (the window letterboxes it), its density, safe area, sleep timeout and the frame
// rate the frame loop aims for.
#include "engine/core/math.h"
#include "engine/device/call_log.h"

namespace engine {

class Screen {
  public:
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;

    static int Width();
    static int Height();
    static void SetSize(int width, int height);  // resets the safe area to the full screen

    static float Dpi();  // default 420
    static void SetDpi(float dpi);

    // Pixels, origin at the bottom-left; the full screen by default.
    static Rect SafeArea();
    static void SetSafeArea(Rect area);

    // Seconds before the screen dims, or kNeverSleep / kSystemSetting (the default).
    static int SleepTimeout();
    static void SetSleepTimeout(int value);

    // Frames per second the frame loop aims for (default 60); 0 or less means no cap.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);

    static CallLog& Calls();
    static void Reset();
};

}  // namespace engine
