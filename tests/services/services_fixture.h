#pragma once
// The services object on a headless engine, with the SDK stand-ins answering at once unless a
// test scripts them otherwise.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/ads_manager.h"
#include "services/analytics_manager.h"
#include "services/native_full_controller.h"
#include "services/remote_config_control.h"
#include "support/harness.h"

namespace services_test {

// One analytics line: its name and its parameters in order.
struct LoggedEvent {
    std::string type;  // "event" or "user_property"
    std::string name;
    nlohmann::json params;  // [{name, type, value}]
    std::string value;      // user properties
    std::vector<std::string> ParamNames() const;
    nlohmann::json Param(const std::string& name) const;  // null when absent
};

// The MREC unit the tests' settings give as the remote default.
inline constexpr const char* kMrecUnit = "test-mrec-unit";

class ServicesTest : public testing_support::EngineTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Overlays the data folder's sdk.json (deep merge over the test defaults).
    void Settings(const nlohmann::json& patch);
    // Instantiates the services template; its components wake at once.
    void StartServices();
    // Services started, consent given (the ads start-up's Init), every format loaded.
    void StartAds();
    // A new run of the game on the same data folder, stand-ins reset (saved state kept).
    void Relaunch();

    AdsManager* ads() const { return AdsManager::Instance(); }
    RemoteConfigControl* remote() const { return RemoteConfigControl::Instance(); }
    NativeFullController* native() const { return NativeFullController::I(); }
    std::string InterUnit() const;
    std::string RewardedUnit() const;
    std::string BannerUnit() const;

    // Closes the full-screen ad that is up and lets its callbacks arrive.
    void CloseFullscreenAd();
    // Game events (no user properties) in order, optionally only those named in `only`.
    std::vector<LoggedEvent> Events() const;
    std::vector<LoggedEvent> UserProperties() const;
    std::vector<std::string> EventNames() const;
    int SdkCalls(const char* sdk, const char* name) const;

    nlohmann::json settings_;
    engine::Ref<engine::GameObject> services_;
};

}  // namespace services_test
