/*
 * Plays the start-up of an ad SDK and decides how its ads behave, from settings and from answers
 * scripted per ad unit. The state is one State object reached through S(). Initialize queues its
 * callback and schedules FinishInit, which settles success or failure and answers both the queued
 * callbacks and the loads that were waiting. A load comes in through AfterAdLoad, waits for the
 * start in WhenAdNetworkReady, then runs after its unit's latency. The per-unit lookups read the
 * same scripts table that the AdNetworkScript setters fill, with a settings path and a default to
 * fall back on.
 */
#include "engine/sdk/ad_network.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/core/stand_in.h"
#include "engine/sdk/ad_network_internal.h"
#include "engine/sdk/answer.h"
#include "engine/sdk/call_log.h"
#include "engine/sdk/overlay_sources.h"
#include "engine/sdk/sdk_clock.h"
#include "engine/sdk/settings.h"

namespace engine::sdk {
namespace {
using detail::AdKind;
using detail::kAdNetworkSdk;

// An empty optional means the unit has no script for that answer, which keeps a scripted false or
// 0 apart from nothing scripted.
struct Script {
    std::optional<bool> fill, displayFails, reward;
    std::optional<double> latency;
    std::optional<int64_t> micros;
};

constexpr auto kPrecisions =
    NamesOf<AdValue::Precision>({{AdValue::Precision::Unknown, "Unknown"},
                                 {AdValue::Precision::Estimated, "Estimated"},
                                 {AdValue::Precision::PublisherProvided, "PublisherProvided"},
                                 {AdValue::Precision::Precise, "Precise"}});
// These names are parts of settings paths, so changing one moves where that kind's settings are
// looked up: Path(AdKind::Banner, "fill") gives ad_network.banner.fill.
constexpr auto kKinds = NamesOf<AdKind>({{AdKind::AppOpen, "app_open"},
                                         {AdKind::Interstitial, "interstitial"},
                                         {AdKind::Rewarded, "rewarded"},
                                         {AdKind::Banner, "banner"},
                                         {AdKind::Native, "native"}});

struct State {
    bool initializing = false, initialized = false;
    Answer<bool> initFails{"ad_network.init_fails", false};
    AdNetwork::RequestConfiguration config;
    std::vector<std::function<void(const AdError*)>> waiting;
    std::vector<std::function<void(const AdNetwork::InitializationStatus*)>> onComplete;
    UnitScripts<Script> scripts;
    unsigned responses = 0;
};
constexpr auto S = &StandIn<State>::Get;

std::string Path(AdKind k, const char* key) {
    return std::string("ad_network.") + detail::AdKindKey(k) + "." + key;
}

// Builds a fresh map on each call, empty when the adapters setting is not an object. An entry that
// is not an object itself is still listed, with the defaults NotReady and latency 0.
AdNetwork::InitializationStatus StatusFromSettings() {
    AdNetwork::InitializationStatus status;
    const auto& adapters = Settings::At("ad_network.adapters");
    if (!adapters.is_object()) return status;
    for (auto& [name, v] : adapters.items()) {
        AdNetwork::AdapterStatus a;
        if (v.is_object()) {
            a.state = v.value("state", "") == "Ready" ? AdNetwork::AdapterStatus::State::Ready
                                                      : AdNetwork::AdapterStatus::State::NotReady;
            a.description = v.value("description", "");
            a.latency = v.value("latency", 0);
        }
        status.adapters[name] = a;
    }
    return status;
}

void FinishInit() {
    auto& s = S();
    s.initializing = false;
    // Asked when the start latency has run out, not when Initialize was called, so a failure
    // scripted in between still takes effect.
    bool fails = s.initFails();
    // Both lists are emptied before a callback runs. A callback may call Initialize or ask for a
    // load again, and that must append to the new lists, not to the ones being walked.
    auto waiting = std::move(s.waiting);
    auto callbacks = std::move(s.onComplete);
    s.waiting.clear();
    s.onComplete.clear();
    if (fails) {
        Log::Error("ad network: start failed (scripted)");
        AdError err{AdErrorCode::NotInitialized, "The ad network failed to start"};
        for (auto& w : waiting)
            w(&err);
        for (auto& c : callbacks)
            if (c) c(nullptr);
        return;
    }
    // Set before the callbacks run, so a load asked for inside one goes ahead at once; queued in
    // waiting, it would have no later FinishInit to release it. The Initialize callers hear first,
    // then the waiting loads.
    s.initialized = true;
    auto status = StatusFromSettings();
    for (auto& c : callbacks)
        if (c) c(&status);
    for (auto& w : waiting)
        w(nullptr);
}
}  // namespace

// --- values -----------------------------------------------------------------------------------

AdRequest& AdRequest::AddExtra(std::string key, std::string value) {
    extras.emplace_back(std::move(key), std::move(value));
    return *this;
}

std::optional<std::string> AdRequest::Extra(const std::string& key) const {
    // The first match wins. AddExtra appends without looking for the key, so after adding "a" =
    // "1" and then "a" = "2" both are kept and this returns "1".
    for (auto& [k, v] : extras)
        if (k == key) return v;
    return std::nullopt;
}

std::string AdError::ToString() const {
    // The number is the position in AdErrorCode (NoFill is 2), so inserting or reordering codes
    // changes this text.
    return "Code: " + std::to_string(int(code)) + ", Message: " + message;
}

const char* AdValue::PrecisionName(Precision p) {
    return kPrecisions.Name(p);
}

std::string ResponseInfo::ToString() const {
    nlohmann::ordered_json j;
    j["Response ID"] = responseId;
    j["Mediation Adapter Class Name"] = mediationAdapterClassName;
    if (loadedAdapterResponseInfo) {
        auto& a = *loadedAdapterResponseInfo;
        j["Loaded Adapter Response"] = {{"Adapter", a.adapterClassName},
                                        {"Ad Source ID", a.adSourceId},
                                        {"Ad Source Name", a.adSourceName},
                                        {"Latency", a.latencyMillis}};
    }
    return j.dump();
}

AdSize AdSize::AnchoredAdaptive(int widthDp) {
    // Any width of zero or less means the full screen, like kFullWidth. 1080 pixels at density
    // 2.625 give 411 dp and a height of 62; a width of 320 gives 48, raised to 50.
    if (widthDp == kFullWidth || widthDp <= 0)
        widthDp = int(std::lround(detail::ScreenWidth() / detail::Density()));
    // Adaptive banners grow with the width, within the usual phone range.
    int height = std::clamp(int(std::lround(widthDp * 0.15)), 50, 90);
    return {widthDp, height};
}

// --- internal lookups -------------------------------------------------------------------------

const char* detail::AdKindKey(AdKind k) {
    return kKinds.Name(k);
}

bool detail::AdFill(AdKind k, const std::string& unit) {
    return S().scripts.Get(unit, &Script::fill, Path(k, "fill"), true);
}
double detail::AdLatency(AdKind k, const std::string& unit) {
    return std::max(0.0, S().scripts.Get(unit, &Script::latency, Path(k, "load_latency"), 0.0,
                                         &Settings::Seconds));
}
bool detail::AdDisplayFails(AdKind k, const std::string& unit) {
    return S().scripts.Get(unit, &Script::displayFails, Path(k, "display_fails"), false);
}
bool detail::AdGivesReward(const std::string& unit) {
    return S().scripts.Get(unit, &Script::reward, Path(AdKind::Rewarded, "reward"), true);
}

AdValue detail::AdPaidValue(AdKind k, const std::string& unit) {
    AdValue v;
    v.valueMicros = S().scripts.Get(unit, &Script::micros, Path(k, "revenue_micros"), int64_t(0));
    v.currencyCode = Settings::Text("ad_network.currency", "USD");
    v.precision =
        Settings::Choice("ad_network.precision", kPrecisions, AdValue::Precision::Estimated);
    return v;
}

ResponseInfo detail::AdResponse(AdKind k) {
    ResponseInfo r;
    // Each call uses up one number, the first being test-response-1, so calling this twice for one
    // ad gives two different ids.
    r.responseId = "test-response-" + std::to_string(++S().responses);
    r.mediationAdapterClassName = Settings::Text("ad_network.adapter_class", "TestAdapter");
    AdapterResponseInfo a;
    a.adapterClassName = r.mediationAdapterClassName;
    a.adSourceId = Settings::Text("ad_network.ad_source_id");
    a.adSourceName = Settings::Text("ad_network.ad_source_name");
    a.adSourceInstanceId = a.adSourceId + "-" + AdKindKey(k);
    a.adSourceInstanceName = a.adSourceName;
    // Without a unit to look up, this takes the kind's setting rather than a scripted latency: 1.5
    // seconds gives 1500.
    a.latencyMillis = int64_t(Settings::Seconds(Path(k, "load_latency"), 0) * 1000);
    r.loadedAdapterResponseInfo = a;
    return r;
}

double detail::AdCloseDelay() {
    return Settings::Seconds("ad_network.close_delay", 5);
}

// After a failed start initialized is still false, so a new call waits here for the next
// Initialize instead of getting the old error.
void detail::WhenAdNetworkReady(std::function<void(const AdError*)> fn) {
    if (S().initialized) {
        fn(nullptr);
        return;
    }
    Log::Info("ad network: a load waits for Initialize to complete");
    S().waiting.push_back(std::move(fn));
}

void detail::AfterAdLoad(AdKind kind, const std::string& unit, std::function<void()> fn,
                         std::function<void(const AdError&)> onError) {
    if (unit.empty()) {
        Log::Errorf("ad network: ", AdKindKey(kind), " load with an empty ad unit id");
        // Posted so that the caller's load call returns before its error arrives.
        SdkClock::Post([onError] { onError({AdErrorCode::InvalidRequest, "Empty ad unit id"}); });
        return;
    }
    // The latency is fixed here but counted from the end of the start: asked for at second 0 with
    // latency 1, a load runs at second 3 if the start completes at second 2.
    double latency = AdLatency(kind, unit);
    WhenAdNetworkReady([latency, fn, onError](const AdError* err) {
        if (err)
            onError(*err);  // already on the main thread, inside the start's answer
        else
            SdkClock::After(latency, fn);
    });
}

// --- AdNetwork --------------------------------------------------------------------------------

void AdNetwork::SetiOSAppPauseOnBackground(bool pause) {
    CallLog::Record(kAdNetworkSdk, "SetiOSAppPauseOnBackground", {pause ? "true" : "false"});
}

void AdNetwork::SetRaiseAdEventsOnMainThread(bool onMainThread) {
    CallLog::Record(kAdNetworkSdk, "SetRaiseAdEventsOnMainThread",
                    {onMainThread ? "true" : "false"});
}

void AdNetwork::SetRequestConfiguration(const RequestConfiguration& config) {
    std::vector<std::string> args = config.testDeviceIds;
    CallLog::Record(kAdNetworkSdk, "SetRequestConfiguration", std::move(args));
    S().config = config;
}

AdNetwork::RequestConfiguration AdNetwork::GetRequestConfiguration() {
    return S().config;
}

void AdNetwork::Initialize(std::function<void(const InitializationStatus*)> onComplete) {
    CallLog::Record(kAdNetworkSdk, "Initialize");
    auto& s = S();
    if (s.initialized) {
        SdkClock::Post([onComplete] {
            auto status = StatusFromSettings();
            if (onComplete) onComplete(&status);
        });
        return;
    }
    s.onComplete.push_back(std::move(onComplete));
    // A call made while a start is under way only joins the queue; one FinishInit answers them
    // all.
    if (s.initializing) return;
    s.initializing = true;
    SdkClock::After(Settings::Seconds("ad_network.init_latency", 0), FinishInit);
}

bool AdNetwork::IsInitialized() {
    return S().initialized;
}

void AdNetwork::OpenAdInspector(std::function<void(const AdError*)> onClosed) {
    CallLog::Record(kAdNetworkSdk, "OpenAdInspector");
    Log::Info("ad network: the ad inspector has nothing to show on the desktop");
    SdkClock::Post([onClosed] {
        if (onClosed) onClosed(nullptr);
    });
}

void AdNetwork::Reset() {
    StandIn<State>::Reset();
}

void AdNetworkScript::SetFill(const std::string& unit, bool fill) {
    // Like the unit setters below, this fills one field; the unit's other answers still come from
    // its own earlier scripts or the settings.
    S().scripts[unit].fill = fill;
}
void AdNetworkScript::SetLoadLatency(const std::string& unit, double seconds) {
    S().scripts[unit].latency = seconds;
}
void AdNetworkScript::SetDisplayFails(const std::string& unit, bool fails) {
    S().scripts[unit].displayFails = fails;
}
void AdNetworkScript::SetReward(const std::string& unit, bool grantsReward) {
    S().scripts[unit].reward = grantsReward;
}
void AdNetworkScript::SetRevenueMicros(const std::string& unit, int64_t micros) {
    S().scripts[unit].micros = micros;
}
void AdNetworkScript::SetInitFails(bool fails) {
    S().initFails.Script(fails);
}

}  // namespace engine::sdk
