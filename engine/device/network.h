#pragma once
// Whether the device can reach the internet, and how. The desktop looks at its network
// interfaces (re-read at most every few seconds); tests set the answer.
#include <optional>
#include <string_view>

#include "engine/device/call_log.h"

namespace engine {

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};

class Network {
  public:
    static NetworkReachability Reachability();
    static bool IsReachable() { return Reachability() != NetworkReachability::NotReachable; }

    // Tests: a fixed answer until UseSystem().
    static void SetReachability(NetworkReachability r);
    static void UseSystem();
    // How long a system reading is kept (default 3 s of real time).
    static void SetRecheckSeconds(double s);

    static std::string_view Name(NetworkReachability r);
    static CallLog& Calls();
    static void Reset();
};

}  // namespace engine
