#pragma once
// Stand-in for the ad network SDK's start-up: initialisation with an adapter status map, the
// request configuration and its switches. Its ads live in app_open_ad.h, banner_view.h and
// native_ad.h. Loads asked for before the start completes wait for it (and fail if it fails).
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/sdk/ad_network_types.h"

namespace engine::sdk {

class AdNetwork {
  public:
    struct AdapterStatus {
        enum class State { NotReady, Ready };
        State state = State::NotReady;
        std::string description;
        int latency = 0;
    };
    struct InitializationStatus {
        std::map<std::string, AdapterStatus> adapters;  // the adapter status map
    };
    struct RequestConfiguration {
        std::vector<std::string> testDeviceIds;
    };

    static void SetiOSAppPauseOnBackground(bool pause);
    // Recorded only: the stand-in always answers on the main thread.
    static void SetRaiseAdEventsOnMainThread(bool onMainThread);
    static void SetRequestConfiguration(const RequestConfiguration& config);
    static RequestConfiguration GetRequestConfiguration();

    // onComplete gets the status map, or null when the start failed (it may be asked again).
    static void Initialize(std::function<void(const InitializationStatus*)> onComplete);
    static bool IsInitialized();
    // The developer's ad inspector; answers null on success.
    static void OpenAdInspector(std::function<void(const AdError*)> onClosed);

    static void Reset();  // see Sdk::Reset
};

// Test control. Per unit id; what is not scripted comes from the "ad_network" settings of the
// ad's kind (app_open, interstitial, rewarded, banner, native).
class AdNetworkScript {
  public:
    static void SetFill(const std::string& unit, bool fill);
    static void SetLoadLatency(const std::string& unit, double seconds);
    static void SetDisplayFails(const std::string& unit, bool fails);
    static void SetReward(const std::string& unit, bool grantsReward);
    static void SetRevenueMicros(const std::string& unit, int64_t micros);
    static void SetInitFails(bool fails);
};

}  // namespace engine::sdk
