#pragma once
// Stand-in for the analytics service: a dependency check (which can report the service
// unavailable a number of times first), events with ordered typed parameters, and user
// properties. Each is written as one JSON line (wall-clock UTC time, the launch's session id,
// sequence within the session, real and game time, name, parameters) to "analytics.jsonl" in
// the data folder, which keeps the lines of every launch. Names the real service would reject are
// flagged on their line and in the log, never dropped.
#include <concepts>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace engine::sdk {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther
};
const char* DependencyStatusName(DependencyStatus s);  // "Available", "UnavailableOther", ...

struct Parameter {
    std::string name;
    std::variant<std::string, int64_t, double> value;

    Parameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
    Parameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) Parameter(std::string n, T v)
        : name(std::move(n)), value(int64_t(v)) {}
    template <std::floating_point T>
    Parameter(std::string n, T v) : name(std::move(n)), value(double(v)) {}
};

class Analytics {
  public:
    static constexpr const char* kLogFile = "analytics.jsonl";
    // The service's standard parameter names.
    static constexpr const char* kParameterValue = "value";
    static constexpr const char* kParameterCurrency = "currency";
    static constexpr const char* kParameterLevel = "level";

    // The answer comes on the main thread after the check's latency.
    static void CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone);
    // A check has reported the service available in this run.
    static bool IsAvailable();

    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const std::vector<Parameter>& params);
    static void LogEvent(const std::string& name, Parameter param) {
        LogEvent(name, std::vector{param});
    }
    static void SetUserProperty(const std::string& name, const std::string& value);

    static std::filesystem::path LogPath();
    // Reasons the real service would reject a name; empty when it is fine.
    static std::vector<std::string> NameProblems(const std::string& name, size_t maxLength);

    static void Reset();  // see Sdk::Reset
};

class AnalyticsScript {
  public:
    // The next n checks report `status`, the ones after report the service available.
    static void SetUnavailableChecks(int n,
                                     DependencyStatus status = DependencyStatus::UnavailableOther);
    static void SetCheckLatency(double seconds);
};

}  // namespace engine::sdk
