/*
 * Runs the game's services against scripted SDKs and reads back what they did. Settings are kept
 * as one JSON document that a test patches and the fixture writes out, so a patch has to come
 * before StartServices or StartAds. Relaunch then imitates a new launch within one test, after
 * which the services must be started again. Results come from two records: the analytics log file,
 * parsed anew on each request, and the SDK call log, which is only counted.
 */
#include "services_fixture.h"

#include <fstream>

#include "engine/sdk/ad_overlay.h"
#include "engine/sdk/analytics.h"
#include "engine/sdk/call_log.h"
#include "engine/sdk/sdk.h"
#include "engine/sdk/settings.h"
#include "engine/storage/save_store.h"
#include "services/mrec_banner_controller.h"
#include "support/instant_services.h"

namespace services_test {

std::vector<std::string> LoggedEvent::ParamNames() const {
    std::vector<std::string> out;
    for (auto& p : params)
        out.push_back(p["name"].get<std::string>());
    return out;
}

// The first parameter of that name, or JSON null when there is none, so a missing parameter looks
// the same as one whose value is null.
nlohmann::json LoggedEvent::Param(const std::string& n) const {
    for (auto& p : params)
        if (p["name"] == n) return p["value"];
    return nullptr;
}

// The AdsManager hooks are static and outlive a test, so they are cleared before anything can call
// one left by an earlier test.
void ServicesTest::SetUp() {
    EngineTest::SetUp();
    AdsManager::isShowInterWin = nullptr;
    AdsManager::clearShowInterWin = nullptr;
    AdsManager::onLoadAppOpen = nullptr;
    AdsManager::onShowAppOpen = nullptr;
    settings_ = testing_support::InstantSdkSettings();
    settings_["remote_config"]["defaults"] = {{"MREC_AD_UNIT_ID", kMrecUnit}};
    // An empty patch changes nothing; the call is made to write the starting settings out.
    Settings(nlohmann::json::object());
}

void ServicesTest::TearDown() {
    AdsManager::isShowInterWin = nullptr;
    AdsManager::clearShowInterWin = nullptr;
    EngineTest::TearDown();
    engine::sdk::Sdk::Reset();
}

// A merge patch: nested objects are merged key by key, a null removes its key, and other values,
// arrays included, are replaced. Patches add up over a test, so a relaunch keeps the earlier ones.
void ServicesTest::Settings(const nlohmann::json& patch) {
    settings_.merge_patch(patch);
    testing_support::UseSdkSettings(dir_->path(), settings_);
}

void ServicesTest::StartServices() {
    services_ = testing_support::InstantiateServices();
}

void ServicesTest::StartAds() {
    StartServices();
    Frames(2);
    ads()->Init();
    Seconds(1.0f);
}

// The settings are read again last, once the SDK and the engine are new. The services are not
// started here, which leaves room to script the next launch first.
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
// Keeps the file's order. Lines that are not valid JSON are skipped without an exception, and a
// log that cannot be opened gives an empty list. Parameters and value are optional, but a value
// that is present must be text, or get throws.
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
