#pragma once
// Stand-in for the remote configuration service: defaults, fetch (success, failure or
// throttled, after a latency), activation, fetch information and typed reads. The "server"
// values are config/remote_config.json overlaid by "remote_config.json" in the data folder,
// read at each fetch, plus values a test sets. A read that does not parse says so (and logs
// it) instead of throwing.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/time/clock.h"

namespace engine::sdk {

enum class ValueSource { Static, Default, Remote };

class ConfigValue {
  public:
    ConfigValue() = default;
    ConfigValue(std::string key, std::string text, ValueSource source)
        : key_(std::move(key)), text_(std::move(text)), source_(source) {}

    const std::string& StringValue() const { return text_; }
    // Empty (and one log line) when the value does not read as the type. A key with no value
    // at all reads as false / 0.
    std::optional<bool> BooleanValue() const;
    std::optional<double> DoubleValue() const;
    std::optional<int64_t> LongValue() const;
    ValueSource Source() const { return source_; }
    const std::string& Key() const { return key_; }

  private:
    std::string key_, text_;
    ValueSource source_ = ValueSource::Static;
};

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { None, Throttled, Error };
enum class TaskStatus { Completed, Faulted, Canceled };

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Failure;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::None;
    DateTime fetchTime;         // of the last successful fetch; the epoch before any
    DateTime throttledEndTime;  // until when fetches are throttled
};

class RemoteConfig {
  public:
    static constexpr const char* kValuesFile = "remote_config.json";
    using DefaultValue = std::variant<bool, int64_t, double, std::string>;

    static void SetDefaults(const std::vector<std::pair<std::string, DefaultValue>>& defaults,
                            std::function<void()> onDone = {});
    // Always asks the "server" (a cache expiry is recorded, not honoured).
    static void Fetch(double cacheExpirationSeconds, std::function<void(TaskStatus)> onDone);
    // The fetched values take effect at once; onDone(changed) follows on the main thread.
    static void Activate(std::function<void(bool changed)> onDone = {});
    static ConfigInfo Info();
    static ConfigValue GetValue(const std::string& key);

    static void Reset();  // see Sdk::Reset
};

enum class FetchOutcome { Success, Failure, Throttled };

class RemoteConfigScript {
  public:
    static void SetFetchOutcome(FetchOutcome outcome);
    static void SetFetchLatency(double seconds);
    // A server value on top of the files (text as the server sends it: "true", "30", "abc").
    static void SetRemoteValue(const std::string& key, const std::string& value);
    static void ClearRemoteValues();
};

}  // namespace engine::sdk
