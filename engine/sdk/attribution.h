#pragma once
// Stand-in for the attribution SDK: initialisation with a developer key and an application id,
// start, the device's attribution id (empty until started; kept in the data folder between
// runs), events with string values, ad revenue, and the conversion callbacks.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine::sdk {

// Keys and values in the order they were given.
using StringMap = std::vector<std::pair<std::string, std::string>>;

class Attribution {
  public:
    enum class MediationNetwork { GoogleAdMob, ApplovinMax, Custom };
    struct AdRevenueData {
        std::string monetizationNetwork;
        MediationNetwork mediationNetwork = MediationNetwork::Custom;
        std::string currencyIso4217Code;
        double eventRevenue = 0;
    };
    struct ConversionListener {
        std::function<void(const std::string& json)> onConversionDataSuccess;
        std::function<void(const std::string& error)> onConversionDataFail;
        std::function<void(const std::string& json)> onAppOpenAttribution;
        std::function<void(const std::string& error)> onAppOpenAttributionFailure;
    };
    struct SentEvent {
        std::string name;
        StringMap values;
    };

    static void InitSdk(const std::string& devKey, const std::string& appId,
                        ConversionListener listener = {});
    static void StartSdk();
    static bool IsStarted();
    static std::string DeviceId();  // empty before StartSdk

    static void SendEvent(const std::string& name, const StringMap& values = {});
    static void LogAdRevenue(const AdRevenueData& revenue, const StringMap& additional = {});
    // What was accepted, in order (revenue as "ad_revenue" with its fields first).
    static std::vector<SentEvent> SentEvents();

    // The SDK's own log and its parser of callback data (a flat JSON object; empty and one log
    // line when malformed).
    static void Log(const std::string& tag, const std::string& message);
    static StringMap ParseCallbackData(const std::string& json);

    static const char* MediationNetworkName(MediationNetwork n);
    static void Reset();  // see Sdk::Reset
};

class AttributionScript {
  public:
    static void SetConversionFails(bool fails);
    static void SetConversionLatency(double seconds);
};

}  // namespace engine::sdk
