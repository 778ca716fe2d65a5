#pragma once
// Internal to the ad network stand-in: behaviour lookups shared by its ad kinds and the wait
// for the SDK's start.
#include <functional>
#include <string>

#include "engine/sdk/ad_network_types.h"

namespace engine::sdk::detail {

constexpr const char* kAdNetworkSdk = "ad_network";

enum class AdKind { AppOpen, Interstitial, Rewarded, Banner, Native };
const char* AdKindKey(AdKind kind);  // the settings section: "app_open", "banner", ...

bool AdFill(AdKind kind, const std::string& unit);
double AdLatency(AdKind kind, const std::string& unit);
bool AdDisplayFails(AdKind kind, const std::string& unit);
bool AdGivesReward(const std::string& unit);
AdValue AdPaidValue(AdKind kind, const std::string& unit);
ResponseInfo AdResponse(AdKind kind);
double AdCloseDelay();

// Runs fn once the SDK has started: at once when it has, else when the start completes; with
// an error when the start fails. Never inside the caller when it has to wait.
void WhenAdNetworkReady(std::function<void(const AdError*)> fn);

// Posts fn after the kind's latency once the SDK is ready, or posts onError when it fails or
// the unit is empty.
void AfterAdLoad(AdKind kind, const std::string& unit, std::function<void()> fn,
                 std::function<void(const AdError&)> onError);

}  // namespace engine::sdk::detail
