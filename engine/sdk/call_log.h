#pragma once
// Every call the game makes into an SDK stand-in, in order across all of them, for tests.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdk {

struct SdkCall {
    uint64_t seq = 0;
    std::string sdk;   // "mediation", "ad_network", "consent", "analytics", ...
    std::string name;  // the call, e.g. "LoadInterstitial"
    std::vector<std::string> args;
    double realTime = 0;
    std::string ToString() const;  // mediation.LoadInterstitial(unit)
};

class CallLog {
  public:
    static void Record(std::string sdk, std::string name, std::vector<std::string> args = {});
    static std::vector<SdkCall> All();
    static std::vector<SdkCall> Of(std::string_view sdk);
    // Just the call names of one SDK, in order.
    static std::vector<std::string> Names(std::string_view sdk);
    static int Count(std::string_view sdk, std::string_view name);
    static void Clear();
};

}  // namespace engine::sdk
