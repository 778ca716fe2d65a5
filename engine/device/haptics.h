#pragma once
// Vibration pulses. The desktop has no motor: pulses are recorded for tests.
#include <string_view>
#include <vector>

#include "engine/device/call_log.h"

namespace engine {

enum class HapticImpact { Light, Medium };

class Haptics {
  public:
    static void Play(HapticImpact impact);
    static const std::vector<HapticImpact>& Played();
    static std::string_view Name(HapticImpact impact);
    static CallLog& Calls();
    static void Reset();
};

}  // namespace engine
