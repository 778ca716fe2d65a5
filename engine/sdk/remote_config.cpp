/*
 * Simulates a remote configuration service in memory. Fetch fixes an outcome and queues Complete
 * on SdkClock; a successful Complete rereads the server values into fetched, Activate copies them
 * to active, and GetValue looks in active first and then in defaults. A fetched value therefore
 * stays invisible until Activate runs after the fetch has completed. Values are held as text in
 * one shared State, and ConfigValue parses that text when a typed read asks for it.
 */
#include "engine/sdk/remote_config.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/stand_in.h"
#include "engine/sdk/analytics.h"
#include "engine/sdk/answer.h"
#include "engine/sdk/call_log.h"
#include "engine/sdk/json_files.h"
#include "engine/sdk/sdk_clock.h"
#include "engine/sdk/settings.h"

namespace engine::sdk {
namespace {
constexpr const char* kSdk = "remote_config";

using Values = std::map<std::string, std::string>;

constexpr auto kOutcomes = NamesOf<FetchOutcome>({{FetchOutcome::Success, "success"},
                                                  {FetchOutcome::Failure, "failure"},
                                                  {FetchOutcome::Throttled, "throttled"}});

struct State {
    // GetValue does not look at scripted; those values enter fetched when a fetch succeeds and
    // reach active through Activate.
    Values defaults, fetched, active, scripted;
    // Set by a successful fetch and cleared by Activate, so an Activate with nothing new leaves
    // the active values alone.
    bool fetchedNotActive = false;
    ConfigInfo info;
    // Counts fetches whose Complete has not run yet, since calls to Fetch may overlap.
    int inFlight = 0;
    Answer<FetchOutcome> outcome{"remote_config.fetch_result", FetchOutcome::Success,
                                 &Choice<kOutcomes>};
    Answer<double> latency{"remote_config.fetch_latency", 0, &Settings::Seconds};
};
constexpr auto S = &StandIn<State>::Get;

std::string TextOf(const nlohmann::json& v) {
    // dump() would put quotes around a string, so abc would be stored with them and no longer
    // match what the server sends.
    if (v.is_string()) return v.get<std::string>();
    return v.dump();  // true, 30, 0.5, or a JSON object as its text
}

Values ServerValues() {
    auto json = ReadLayeredJson(Paths::ShippedDir() / RemoteConfig::kValuesFile,
                                Paths::DataDir() / RemoteConfig::kValuesFile, "remote config");
    Values out;
    for (auto& [key, v] : json.items())
        if (!v.is_null()) out[key] = TextOf(v);
    // Written last so that a scripted value wins over the same key in the files.
    for (auto& [key, v] : S().scripted)
        out[key] = v;
    return out;
}

std::string TextOf(const RemoteConfig::DefaultValue& v) {
    struct {
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int64_t i) const { return std::to_string(i); }
        // to_chars gives the shortest text that reads back as the same double, so 0.5 becomes
        // "0.5" where std::to_string gives "0.500000". It writes no terminator, hence the length
        // taken from r.ptr.
        std::string operator()(double d) const {
            char buf[64];
            auto r = std::to_chars(buf, buf + sizeof buf, d);
            return std::string(buf, r.ptr);
        }
        std::string operator()(const std::string& s) const { return s; }
    } visitor;
    return std::visit(visitor, v);
}

void ReportParseFailure(const std::string& key, const std::string& text, const char* type) {
    Log::Warningf("remote config: value \"", text, "\" of \"", key, "\" does not read as ", type);
}

// Ends one fetch once its latency has passed. Throttled and Failure both report Faulted to the
// caller; the reason is told apart through Info().
void Complete(FetchOutcome outcome, const std::function<void(TaskStatus)>& onDone) {
    auto& s = S();
    --s.inFlight;
    TaskStatus task = TaskStatus::Faulted;
    switch (outcome) {
        case FetchOutcome::Success:
            // Read at completion, not at the Fetch call, so a value scripted while the fetch is
            // waiting is still included.
            s.fetched = ServerValues();
            s.fetchedNotActive = true;
            s.info.lastFetchStatus = LastFetchStatus::Success;
            s.info.lastFetchFailureReason = FetchFailureReason::None;
            s.info.fetchTime = Clock::UtcNow();
            task = TaskStatus::Completed;
            break;
        case FetchOutcome::Throttled:
            s.info.lastFetchStatus = LastFetchStatus::Failure;
            s.info.lastFetchFailureReason = FetchFailureReason::Throttled;
            s.info.throttledEndTime = Clock::UtcNow().AddSeconds(
                Settings::Seconds("remote_config.throttle_seconds", 3600));
            break;
        case FetchOutcome::Failure:
            s.info.lastFetchStatus = LastFetchStatus::Failure;
            s.info.lastFetchFailureReason = FetchFailureReason::Error;
            break;
    }
    // Must follow the switch, which has just stored this fetch's own status. With two fetches
    // waiting, the first to finish leaves inFlight at 1 and the status goes back to Pending.
    if (s.inFlight > 0) s.info.lastFetchStatus = LastFetchStatus::Pending;
    // Called last, so a callback that calls Activate, Info or Fetch finds the state already
    // updated.
    if (onDone) onDone(task);
}
}  // namespace

std::optional<bool> ConfigValue::BooleanValue() const {
    // A key found nowhere has the Static source and returns before parsing, so it logs nothing.
    if (source_ == ValueSource::Static) return false;
    std::string t = text_;
    std::transform(t.begin(), t.end(), t.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* yes : {"1", "true", "t", "yes", "y", "on"})
        if (t == yes) return true;
    // An empty text from the server or the defaults reads as false here, while the two numeric
    // reads reject it.
    for (const char* no : {"0", "false", "f", "no", "n", "off", ""})
        if (t == no) return false;
    ReportParseFailure(key_, text_, "a bool");
    return std::nullopt;
}

std::optional<double> ConfigValue::DoubleValue() const {
    if (source_ == ValueSource::Static) return 0.0;
    double d = 0;
    // The whole text must be consumed: "30s" stops at the s and is rejected, as is a leading
    // space. The isfinite check is needed because from_chars accepts "inf" and "nan".
    auto [end, ec] = std::from_chars(text_.data(), text_.data() + text_.size(), d);
    if (ec != std::errc() || end != text_.data() + text_.size() || text_.empty() ||
        !std::isfinite(d)) {
        ReportParseFailure(key_, text_, "a double");
        return std::nullopt;
    }
    return d;
}

std::optional<int64_t> ConfigValue::LongValue() const {
    if (source_ == ValueSource::Static) return int64_t(0);
    int64_t v = 0;
    // "30.0" stops at the dot and gives no value, and a number beyond 64 bits comes back as an
    // error in ec.
    auto [end, ec] = std::from_chars(text_.data(), text_.data() + text_.size(), v);
    if (ec != std::errc() || end != text_.data() + text_.size() || text_.empty()) {
        ReportParseFailure(key_, text_, "a 64-bit integer");
        return std::nullopt;
    }
    return v;
}

void RemoteConfig::SetDefaults(const std::vector<std::pair<std::string, DefaultValue>>& defaults,
                               std::function<void()> onDone) {
    std::vector<std::string> args;
    for (auto& [k, v] : defaults)
        args.push_back(k + "=" + TextOf(v));
    CallLog::Record(kSdk, "SetDefaults", std::move(args));
    // Merges into the earlier defaults: keys not named here stay, and the last of a repeated key
    // wins. The values can be read at once, before onDone runs.
    for (auto& [k, v] : defaults)
        S().defaults[k] = TextOf(v);
    SdkClock::Post([onDone] {
        if (onDone) onDone();
    });
}

void RemoteConfig::Fetch(double cacheExpirationSeconds, std::function<void(TaskStatus)> onDone) {
    CallLog::Record(kSdk, "Fetch", {std::to_string(cacheExpirationSeconds)});
    // Settled now and captured below, so scripting another outcome later does not change a fetch
    // already waiting.
    FetchOutcome outcome = S().outcome();
    if (!Analytics::IsAvailable()) {
        Log::Error("remote config: Fetch before a dependency check reported the service available");
        outcome = FetchOutcome::Failure;
    }
    ++S().inFlight;
    S().info.lastFetchStatus = LastFetchStatus::Pending;
    // Even a latency of 0 goes through a post, so onDone does not run inside Fetch.
    SdkClock::After(S().latency(), [outcome, onDone] { Complete(outcome, onDone); });
}

void RemoteConfig::Activate(std::function<void(bool)> onDone) {
    CallLog::Record(kSdk, "Activate");
    auto& s = S();
    // Compared before the copy below, which would make the two maps equal. Activating the same
    // values a second time reports false.
    bool changed = s.fetchedNotActive && s.fetched != s.active;
    // Replaces the whole map, so a key the server no longer sends falls back to its default.
    if (s.fetchedNotActive) s.active = s.fetched;
    s.fetchedNotActive = false;
    SdkClock::Post([onDone, changed] {
        if (onDone) onDone(changed);
    });
}

ConfigInfo RemoteConfig::Info() {
    CallLog::Record(kSdk, "Info");
    return S().info;
}

ConfigValue RemoteConfig::GetValue(const std::string& key) {
    CallLog::Record(kSdk, "GetValue", {key});
    auto& s = S();
    if (auto it = s.active.find(key); it != s.active.end())
        return {key, it->second, ValueSource::Remote};
    if (auto it = s.defaults.find(key); it != s.defaults.end())
        return {key, it->second, ValueSource::Default};
    return {key, "", ValueSource::Static};
}

void RemoteConfig::Reset() {
    StandIn<State>::Reset();
}

void RemoteConfigScript::SetFetchOutcome(FetchOutcome outcome) {
    S().outcome.Script(outcome);
}
void RemoteConfigScript::SetFetchLatency(double seconds) {
    S().latency.Script(seconds);
}
void RemoteConfigScript::SetRemoteValue(const std::string& key, const std::string& value) {
    S().scripted[key] = value;
}
void RemoteConfigScript::ClearRemoteValues() {
    S().scripted.clear();
}

}  // namespace engine::sdk
