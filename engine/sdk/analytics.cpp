/*
 * Checks analytics names and writes events and user properties to a local log file, one JSON
 * object per line. LogEvent and SetUserProperty each record the call, start a line with Line,
 * collect name problems with Flag and hand the result to Write; a problem is noted in the line but
 * does not stop it. CheckAndFixDependencies answers after a delay with a scripted or configured
 * status. Logging before it has reported Available still works and warns once.
 */
#include "engine/sdk/analytics.h"

#include <cmath>
#include <fstream>
#include <optional>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/stand_in.h"
#include "engine/sdk/answer.h"
#include "engine/sdk/call_log.h"
#include "engine/sdk/sdk.h"
#include "engine/sdk/sdk_clock.h"
#include "engine/sdk/settings.h"
#include "engine/time/clock.h"

namespace engine::sdk {
namespace {
constexpr const char* kSdk = "analytics";
// The service's limits: event and parameter names up to 40 characters, user property names
// up to 24; letters, digits and underscores, starting with a letter; no reserved prefixes.
constexpr size_t kMaxEventName = 40, kMaxParamName = 40, kMaxPropertyName = 24;
constexpr const char* kReservedPrefixes[] = {"firebase_", "google_", "ga_"};

// Also the table the analytics.unavailable_status setting is read with, through Choice, so these
// texts are settings values as well as names.
constexpr auto kStatuses = NamesOf<DependencyStatus>(
    {{DependencyStatus::Available, "Available"},
     {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
     {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
     {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
     {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
     {DependencyStatus::UnavailableUpdateRequired, "UnavailableUpdateRequired"},
     {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
     {DependencyStatus::UnavailableOther, "UnavailableOther"}});

struct State {
    bool available = false, warnedEarly = false, warnedWrite = false;
    // Counts checks since the last reset or script; the first unavailableChecks of them report
    // unavailableStatus.
    int checks = 0;
    Answer<int> unavailableChecks{"analytics.unavailable_checks", 0};
    Answer<DependencyStatus> unavailableStatus{
        "analytics.unavailable_status", DependencyStatus::UnavailableOther, &Choice<kStatuses>};
    Answer<double> checkLatency{"analytics.check_latency", 0, &Settings::Seconds};
    uint64_t seq = 0;     // per session
    std::string session;  // new at each launch (each reset), made on the first line
    std::filesystem::path openPath;
    std::ofstream out;
};
constexpr auto S = &StandIn<State>::Get;

const char* TypeName(const Parameter& p) {
    // Follows the order of the alternatives in Parameter's variant, with the last one as default;
    // a new or moved alternative needs a change here.
    switch (p.value.index()) {
        case 0:
            return "string";
        case 1:
            return "int64";
        default:
            return "double";
    }
}

void Write(nlohmann::ordered_json line) {
    auto& s = S();
    if (!s.available && !s.warnedEarly) {
        s.warnedEarly = true;
        Log::Warning("analytics: logging before a dependency check reported the service available");
    }
    auto path = Analytics::LogPath();
    // Opened on the first line and again when the data directory has changed. close sets the fail
    // flag if no file was open, so clear resets it before the new open.
    if (s.openPath != path || !s.out.is_open()) {
        s.out.close();
        s.out.clear();
        s.out.open(path, std::ios::app | std::ios::binary);
        s.openPath = path;
    }
    // dump escapes line breaks inside strings, which keeps each record on one line, and flushing
    // after each lets a reader see it at once.
    s.out << line.dump() << '\n';
    s.out.flush();
    if (!s.out && !s.warnedWrite) {
        s.warnedWrite = true;
        Log::Errorf("analytics: cannot write ", path.string());
    }
}

// Random, so that runs on several machines or after a clock change still differ.
std::string NewSessionId() {
    std::random_device rd;
    std::mt19937_64 gen((uint64_t(rd()) << 32) ^ rd() ^ uint64_t(Clock::UtcNow().unixMs));
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(gen()));
    return buf;
}

nlohmann::ordered_json Line(const char* type, const std::string& name) {
    auto& s = S();
    if (s.session.empty()) s.session = NewSessionId();
    nlohmann::ordered_json j;
    j["time"] = Clock::UtcNow().ToIso();
    j["session"] = s.session;
    // The number is used up here, so a Line that is not passed to Write leaves a gap in the
    // session's sequence; the first line has 1.
    j["seq"] = ++s.seq;
    j["real"] = SdkClock::Now();
    j["game"] = Sdk::GameTime();
    j["type"] = type;
    j["name"] = name;
    return j;
}

void Flag(std::vector<std::string>& problems, const std::string& what, const std::string& name,
          size_t maxLength) {
    for (auto& p : Analytics::NameProblems(name, maxLength)) {
        Log::Warningf("analytics: ", what, " \"", name, "\" would be rejected: ", p);
        problems.push_back(what + " \"" + name + "\": " + p);
    }
}
}  // namespace

const char* DependencyStatusName(DependencyStatus s) {
    return kStatuses.Name(s);
}

void Analytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) {
    CallLog::Record(kSdk, "CheckAndFixDependencies");
    auto& s = S();
    // The result is settled when the check is made, not when the delay ends. With
    // unavailableChecks at 2, the first two calls are unavailable and the third gets Available.
    DependencyStatus result =
        s.checks++ < s.unavailableChecks() ? s.unavailableStatus() : DependencyStatus::Available;
    SdkClock::After(s.checkLatency(), [result, onDone] {
        // Only an Available result touches the flag, so a later unavailable answer does not take
        // it back.
        if (result == DependencyStatus::Available) S().available = true;
        if (onDone) onDone(result);
    });
}

bool Analytics::IsAvailable() {
    return S().available;
}

void Analytics::LogEvent(const std::string& name) {
    LogEvent(name, std::vector<Parameter>{});
}

void Analytics::LogEvent(const std::string& name, const std::vector<Parameter>& params) {
    std::vector<std::string> args = {name};
    // The call log gets the parameter names only; types and values go to the file.
    for (auto& p : params)
        args.push_back(p.name);
    CallLog::Record(kSdk, "LogEvent", std::move(args));

    auto line = Line("event", name);
    std::vector<std::string> problems;
    Flag(problems, "event name", name, kMaxEventName);
    auto list = nlohmann::ordered_json::array();
    for (auto& p : params) {
        Flag(problems, "parameter name", p.name, kMaxParamName);
        nlohmann::ordered_json j;
        j["name"] = p.name;
        j["type"] = TypeName(p);
        std::visit([&j](const auto& v) { j["value"] = v; }, p.value);
        if (auto* d = std::get_if<double>(&p.value); d && !std::isfinite(*d)) {
            // JSON has no NaN or infinity; say what it was instead of writing null silently.
            j["value"] = std::isnan(*d) ? "NaN" : (*d > 0 ? "Infinity" : "-Infinity");
            problems.push_back("parameter \"" + p.name + "\": not a finite number");
        }
        list.push_back(std::move(j));
    }
    line["params"] = std::move(list);
    if (!problems.empty()) line["problems"] = problems;
    Write(std::move(line));
}

void Analytics::SetUserProperty(const std::string& name, const std::string& value) {
    CallLog::Record(kSdk, "SetUserProperty", {name, value});
    auto line = Line("user_property", name);
    line["value"] = value;
    std::vector<std::string> problems;
    Flag(problems, "user property name", name, kMaxPropertyName);
    if (!problems.empty()) line["problems"] = problems;
    Write(std::move(line));
}

std::filesystem::path Analytics::LogPath() {
    return Paths::DataDir() / kLogFile;
}

std::vector<std::string> Analytics::NameProblems(const std::string& name, size_t maxLength) {
    std::vector<std::string> out;
    // Returned alone, as the first-letter test below reads name[0].
    if (name.empty()) {
        out.push_back("empty");
        return out;
    }
    // size counts bytes, so a letter outside ASCII counts as two or more in UTF-8.
    if (name.size() > maxLength)
        out.push_back("longer than " + std::to_string(maxLength) + " characters");
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    bool badChar = false;
    for (char c : name)
        if (!(letter(c) || (c >= '0' && c <= '9') || c == '_')) badChar = true;
    if (badChar) out.push_back("characters other than letters, digits and underscore");
    if (!letter(name[0])) out.push_back("does not start with a letter");
    // A name can collect several problems: "ga_a-b" has a bad character and a reserved prefix. The
    // match is case-sensitive and only at the start.
    for (const char* prefix : kReservedPrefixes)
        if (name.rfind(prefix, 0) == 0)
            out.push_back(std::string("reserved prefix \"") + prefix + "\"");
    return out;
}

void Analytics::Reset() {
    StandIn<State>::Reset();
}

void AnalyticsScript::SetUnavailableChecks(int n, DependencyStatus status) {
    S().unavailableChecks.Script(n);
    S().unavailableStatus.Script(status);
    // Counting starts again from this call; with 3 checks already made, n = 2 would otherwise have
    // no effect.
    S().checks = 0;
}

void AnalyticsScript::SetCheckLatency(double seconds) {
    // Applies to checks made from now on; one already waiting keeps its delay.
    S().checkLatency.Script(seconds);
}

}  // namespace engine::sdk
