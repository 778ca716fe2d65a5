#include "services_fixture.h"

#include <fstream>

#include "engine/sdk/ad_overlay.h"
#include "engine/sdk/analytics.h"
#include "engine/sdk/call_log.h"
#include "engine/sdk/sdk.h"
#include "engine/sdk/settings.h"
#include "engine/storage/save_store.h"
#include "services/mrec_banner_controller.h"
#include "services/services_object.h"

namespace services_test {

std::vector<std::string> LoggedEvent::ParamNames() const {
    std::vector<std::string> out;
    for (auto& p : params)
        out.push_back(p["name"].get<std::string>());
    return out;
}

nlohmann::json LoggedEvent::Param(const std::string& n) const {
    for (auto& p : params)
        if (p["name"] == n) return p["value"];
    return nullptr;
}

void ServicesTest::SetUp() {
    EngineTest::SetUp();
    AdsManager::isShowInterWin = nullptr;
    AdsManager::clearShowInterWin = nullptr;
    AdsManager::onLoadAppOpen = nullptr;
    AdsManager::onShowAppOpen = nullptr;
    settings_ = {
        {"mediation",
         {{"init_latency", 0},
          {"interstitial", {{"load_latency", 0}}},
          {"rewarded", {{"load_latency", 0}}},
          {"banner", {{"load_latency", 0}}},
          {"mrec", {{"load_latency", 0}}}}},
        {"analytics", {{"check_latency", 0}}},
        {"remote_config", {{"fetch_latency", 0}, {"defaults", {{"MREC_AD_UNIT_ID", kMrecUnit}}}}},
        {"attribution", {{"conversion_latency", 0}}},
        // A returning player: consent known, so the ads start-up releases game time at once.
        {"consent", {{"scenario", "already_known"}, {"latency", 0}}},
        {"ad_network", {{"init_latency", 0}, {"app_open", {{"load_latency", 0}}}}},
    };
    Settings(nlohmann::json::object());
}

void ServicesTest::TearDown() {
    AdsManager::isShowInterWin = nullptr;
    AdsManager::clearShowInterWin = nullptr;
    EngineTest::TearDown();
    engine::sdk::Sdk::Reset();
}

void ServicesTest::Settings(const nlohmann::json& patch) {
    settings_.merge_patch(patch);
    std::ofstream(dir_->path() / engine::sdk::Settings::kFileName, std::ios::trunc)
        << settings_.dump(2);
    engine::sdk::Settings::Reload();
}

void ServicesTest::StartServices() {
    static const engine::PrefabRef prefab =
        engine::MakePrefab(services::kServicesResource, services::BuildServicesObject);
    services_ = engine::Instantiate(prefab);
}

void ServicesTest::StartAds() {
    StartServices();
    Frames(2);
    ads()->Init();
    Seconds(1.0f);
}

void ServicesTest::Relaunch() {
    engine::sdk::Sdk::Reset();
    RestartEngine();
    engine::sdk::Settings::Reload();
}

std::string ServicesTest::InterUnit() const {
    return engine::sdk::Settings::Ids().mediationInterstitialUnit;
}
std::string ServicesTest::RewardedUnit() const {
    return engine::sdk::Settings::Ids().mediationRewardedUnit;
}
std::string ServicesTest::BannerUnit() const {
    return engine::sdk::Settings::Ids().mediationBannerUnit;
}

void ServicesTest::CloseFullscreenAd() {
    EXPECT_TRUE(engine::sdk::AdOverlay::CloseFullscreen());
    Frames(2);
}

namespace {
std::vector<LoggedEvent> ReadLines(const std::string& type) {
    std::vector<LoggedEvent> out;
    std::ifstream in(engine::sdk::Analytics::LogPath());
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || j["type"] != type) continue;
        LoggedEvent e;
        e.type = type;
        e.name = j["name"].get<std::string>();
        if (j.contains("params")) e.params = j["params"];
        if (j.contains("value")) e.value = j["value"].get<std::string>();
        out.push_back(std::move(e));
    }
    return out;
}
}  // namespace

std::vector<LoggedEvent> ServicesTest::Events() const {
    return ReadLines("event");
}
std::vector<LoggedEvent> ServicesTest::UserProperties() const {
    return ReadLines("user_property");
}

std::vector<std::string> ServicesTest::EventNames() const {
    std::vector<std::string> out;
    for (auto& e : Events())
        out.push_back(e.name);
    return out;
}

int ServicesTest::SdkCalls(const char* sdk, const char* name) const {
    return engine::sdk::CallLog::Count(sdk, name);
}

}  // namespace services_test
