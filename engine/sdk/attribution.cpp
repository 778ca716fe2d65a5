/*
 * Plays the attribution service locally: accepted events pile up in one shared state, and the
 * conversion answer comes back through the SDK clock. InitSdk has to succeed first, because
 * StartSdk, SendEvent and LogAdRevenue are ignored until then. StartSdk settles the device id,
 * which also decides whether this counts as a first launch, and then schedules the conversion
 * callback. These calls enter the call log before their checks, so an ignored one appears there
 * but not among the sent events.
 */
#include "engine/sdk/attribution.h"

#include <optional>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/core/data_file.h"
#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/core/stand_in.h"
#include "engine/sdk/answer.h"
#include "engine/sdk/call_log.h"
#include "engine/sdk/sdk_clock.h"
#include "engine/sdk/sdk_state.h"
#include "engine/sdk/settings.h"
#include "engine/time/clock.h"

namespace engine::sdk {
namespace {
constexpr const char* kSdk = "attribution";
constexpr const char* kIdKey = "attribution_id";

struct State {
    bool initialized = false, started = false;
    std::string devKey, appId, deviceId;
    Attribution::ConversionListener listener;
    std::vector<Attribution::SentEvent> sent;
    // Both answers are read when StartSdk schedules the callback, so scripting them later does not
    // change one already pending.
    Answer<bool> conversionFails{"attribution.conversion_fails", false};
    Answer<double> conversionLatency{"attribution.conversion_latency", 0, &Settings::Seconds};
};
constexpr auto S = &StandIn<State>::Get;

std::string NewDeviceId() {
    std::random_device rd;
    // The first draw fills the upper 32 bits of the seed and the second the lower ones.
    std::mt19937_64 rng((uint64_t(rd()) << 32) ^ rd());
    // The digits are not padded: a remainder of 42 at time 1700000000000 gives "1700000000000-42".
    std::string digits = std::to_string(rng() % 10000000000000000000ull);
    return std::to_string(Clock::UtcNow().unixMs) + "-" + digits;
}

// Flattens the pairs into one call log argument: {a,1},{b,2} becomes "a=1;b=2", and an empty map
// gives empty text.
std::string ValuesText(const StringMap& values) {
    std::string s;
    for (auto& [k, v] : values)
        s += (s.empty() ? "" : ";") + k + "=" + v;
    return s;
}

bool Ready(const char* call) {
    if (S().initialized) return true;
    engine::Log::Errorf("attribution: ", call, " before InitSdk; ignored");
    return false;
}

void DeliverConversion(bool firstLaunch) {
    // The outcome is fixed here, while the listener and the configured data are looked up only on
    // delivery.
    bool fails = S().conversionFails();
    SdkClock::After(S().conversionLatency(), [fails, firstLaunch] {
        auto& l = S().listener;
        if (fails) {
            if (l.onConversionDataFail)
                l.onConversionDataFail("conversion data unavailable (scripted)");
            return;
        }
        nlohmann::ordered_json data = nlohmann::ordered_json::object();
        const auto& configured = Settings::At("attribution.conversion_data");
        // A missing or differently typed setting adds nothing; the listener still gets an object
        // with the launch flag.
        if (configured.is_object())
            for (auto& [k, v] : configured.items())
                data[k] = v;
        // Written after the configured entries, so a configured "is_first_launch" cannot override
        // the real one.
        data["is_first_launch"] = firstLaunch;
        if (l.onConversionDataSuccess) l.onConversionDataSuccess(data.dump());
    });
}
}  // namespace

const char* Attribution::MediationNetworkName(MediationNetwork n) {
    static constexpr auto kNetworks =
        NamesOf<MediationNetwork>({{MediationNetwork::GoogleAdMob, "GoogleAdMob"},
                                   {MediationNetwork::ApplovinMax, "ApplovinMax"},
                                   {MediationNetwork::Custom, "Custom"}});
    return kNetworks.Name(n);
}

void Attribution::InitSdk(const std::string& devKey, const std::string& appId,
                          ConversionListener listener) {
    // The key itself stays out of the log, yet an empty one can still be told apart.
    CallLog::Record(kSdk, "InitSdk", {devKey.empty() ? "" : "<dev key>", appId});
    if (devKey.empty() || appId.empty()) {
        engine::Log::Error("attribution: InitSdk needs a developer key and an application id");
        return;
    }
    // A repeated valid call replaces the key, id and listener but keeps the started flag and the
    // events sent so far. A rejected call leaves an earlier initialisation in force.
    auto& s = S();
    s.initialized = true;
    s.devKey = devKey;
    s.appId = appId;
    s.listener = std::move(listener);
}

void Attribution::StartSdk() {
    CallLog::Record(kSdk, "StartSdk");
    // A second start returns here, so the conversion data is not delivered twice.
    if (!Ready("StartSdk") || S().started) return;
    auto saved = SdkState::Get(kIdKey);
    // A missing, non-text or empty id means a first launch. The type is tested first because get
    // would throw on another type.
    bool firstLaunch = !saved.is_string() || saved.get<std::string>().empty();
    S().deviceId = firstLaunch ? NewDeviceId() : saved.get<std::string>();
    if (firstLaunch && SdkState::LoadedDamaged())
        engine::Log::Warning(
            "attribution: the saved id could not be read from the damaged state file; a new "
            "one was made, so this launch counts as a first launch");
    // Saving the id is what makes the next launch find it and report is_first_launch as false.
    if (firstLaunch) SdkState::Set(kIdKey, S().deviceId);
    S().started = true;
    DeliverConversion(firstLaunch);
}

bool Attribution::IsStarted() {
    return S().started;
}

std::string Attribution::DeviceId() {
    CallLog::Record(kSdk, "DeviceId");
    return S().deviceId;
}

void Attribution::SendEvent(const std::string& name, const StringMap& values) {
    CallLog::Record(kSdk, "SendEvent", {name, ValuesText(values)});
    if (!Ready("SendEvent")) return;
    S().sent.push_back({name, values});
}

void Attribution::LogAdRevenue(const AdRevenueData& r, const StringMap& additional) {
    CallLog::Record(
        kSdk, "LogAdRevenue",
        {r.monetizationNetwork, MediationNetworkName(r.mediationNetwork), r.currencyIso4217Code,
         std::to_string(r.eventRevenue), ValuesText(additional)});
    if (!Ready("LogAdRevenue")) return;
    StringMap values = {{"monetization_network", r.monetizationNetwork},
                        {"mediation_network", MediationNetworkName(r.mediationNetwork)},
                        {"currency", r.currencyIso4217Code},
                        {"revenue", std::to_string(r.eventRevenue)}};
    // The extra pairs go after the four fixed ones. A repeated key is kept as a second entry,
    // since StringMap is a plain list.
    values.insert(values.end(), additional.begin(), additional.end());
    S().sent.push_back({"ad_revenue", std::move(values)});
}

std::vector<Attribution::SentEvent> Attribution::SentEvents() {
    return S().sent;
}

void Attribution::Log(const std::string& tag, const std::string& message) {
    CallLog::Record(kSdk, "Log", {tag});
    engine::Log::Infof("attribution: ", tag, ": ", message);
}

StringMap Attribution::ParseCallbackData(const std::string& json) {
    StringMap out;
    std::string why;
    auto parsed = ParseOrderedJson(json, why);
    if (!parsed || !parsed->is_object()) {
        engine::Log::Warningf("attribution: callback data is not a JSON object",
                              why.empty() ? "" : " (" + why + ")");
        return out;
    }
    // Text values lose their quotes and others keep their JSON form: {"a":"x","b":1,"c":{"d":2}}
    // gives x, 1 and {"d":2}.
    for (auto& [k, v] : parsed->items())
        out.emplace_back(k, v.is_string() ? v.get<std::string>() : v.dump());
    return out;
}

// The device id is saved through SdkState, outside this state, so this call does not itself erase
// it.
void Attribution::Reset() {
    StandIn<State>::Reset();
}

void AttributionScript::SetConversionFails(bool fails) {
    S().conversionFails.Script(fails);
}
void AttributionScript::SetConversionLatency(double seconds) {
    S().conversionLatency.Script(seconds);
}

}  // namespace engine::sdk
