#pragma once
// A short message over the game for a while. The renderer draws Current(); a new toast replaces
// the one showing. Time counts in real seconds through Device::Tick.
#include <optional>
#include <string>

#include "engine/device/call_log.h"

namespace engine {

enum class ToastLength { Short, Long };  // 2 s and 3.5 s

struct ToastView {
    std::string text;
    float remaining = 0;  // real seconds left on screen
};

class Toast {
  public:
    static void Show(std::string text, ToastLength length = ToastLength::Short);
    static std::optional<ToastView> Current();
    static float Seconds(ToastLength length);

    static void Tick(float realDt);  // called by Device::Tick
    static CallLog& Calls();
    static void Reset();
};

}  // namespace engine
