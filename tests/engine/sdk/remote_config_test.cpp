/*
 * Fetches scripted or file-based remote values, activates them and reads them back, to pin down
 * which source wins at each moment. A value passes through three stages: the default set in SetUp,
 * the fetched value that is held back, and the activated value that replaces the default. Fetch
 * results and activation callbacks arrive while the clock runs or the main-thread queue drains, so
 * each test calls Run or Drain before looking at them. Fetching works only after a dependency
 * check has reported the service available, which SetUp takes care of.
 */
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/sdk/analytics.h"
#include "engine/sdk/remote_config.h"
#include "sdk_fixture.h"

using testing_support::ExpectError;

namespace {
using engine::sdk::Analytics;
using engine::sdk::FetchFailureReason;
using engine::sdk::FetchOutcome;
using engine::sdk::LastFetchStatus;
using engine::sdk::RemoteConfig;
using engine::sdk::RemoteConfigScript;
using engine::sdk::TaskStatus;
using engine::sdk::ValueSource;

class SdkRemoteConfig : public sdk_test::SdkTest {
  protected:
    void SetUp() override {
        SdkTest::SetUp();
        // The check needs clock time to answer, and a Fetch made before that ends as Faulted. One
        // second of frames gets it done before a test begins.
        Analytics::CheckAndFixDependencies({});
        Run(1.0);
        RemoteConfigScript::SetFetchLatency(0.5);
        RemoteConfig::SetDefaults({{"inter_ad_on_off", true},
                                   {"inter_ad_capping_time", int64_t(15)},
                                   {"level_show_rate", int64_t(5)},
                                   {"MREC_AD_UNIT_ID", std::string("default-unit")}});
    }

    // Fetches, waits, activates; the fetch task's outcome.
    TaskStatus FetchAndActivate() {
        // The callback writes to this local by reference, so the fetch has to be answered before
        // the function returns. With a latency of 0.5, the two Runs stop at 0.4, where no answer
        // may have come, and at 0.6, where it must have.
        std::optional<TaskStatus> task;
        RemoteConfig::Fetch(0, [&](TaskStatus t) { task = t; });
        Run(0.4);
        EXPECT_FALSE(task) << "a fetch takes its latency";
        Run(0.2);
        EXPECT_TRUE(task);
        // Activation is requested even when the fetch failed. The throttling test relies on this
        // to show that activating after a failure leaves the earlier values in place.
        RemoteConfig::Activate();
        Drain();
        // Canceled stands for a fetch that never answered; no test here expects it, so a missing
        // answer also fails the caller's comparison.
        return task.value_or(TaskStatus::Canceled);
    }
};

TEST_F(SdkRemoteConfig, ValuesComeFromTheFileAfterFetchAndActivate) {
    WriteData(
        RemoteConfig::kValuesFile,
        R"({"inter_ad_on_off": false, "inter_ad_capping_time": 30, "MREC_AD_UNIT_ID": "abc123",
                  "ratio": 0.75})");
    EXPECT_EQ(RemoteConfig::GetValue("inter_ad_capping_time").LongValue(), 15) << "defaults first";
    EXPECT_EQ(RemoteConfig::GetValue("inter_ad_capping_time").Source(), ValueSource::Default);

    EXPECT_EQ(FetchAndActivate(), TaskStatus::Completed);
    EXPECT_EQ(RemoteConfig::Info().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(RemoteConfig::GetValue("inter_ad_on_off").BooleanValue(), false);
    EXPECT_EQ(RemoteConfig::GetValue("inter_ad_capping_time").LongValue(), 30);
    EXPECT_EQ(RemoteConfig::GetValue("inter_ad_capping_time").Source(), ValueSource::Remote);
    EXPECT_EQ(RemoteConfig::GetValue("MREC_AD_UNIT_ID").StringValue(), "abc123");
    EXPECT_EQ(RemoteConfig::GetValue("ratio").DoubleValue(), 0.75);
    EXPECT_EQ(RemoteConfig::GetValue("level_show_rate").LongValue(), 5)
        << "not on the server: default";
    // A key with neither a remote value nor a default still gives a usable zero value. That
    // differs from a value that is present but does not parse, which reads as nullopt.
    auto missing = RemoteConfig::GetValue("no_such_key");
    EXPECT_EQ(missing.Source(), ValueSource::Static);
    EXPECT_EQ(missing.BooleanValue(), false);
    EXPECT_EQ(missing.LongValue(), 0);
    EXPECT_EQ(missing.StringValue(), "");
}

TEST_F(SdkRemoteConfig, FetchedValuesWaitForActivation) {
    WriteData(RemoteConfig::kValuesFile, R"({"inter_ad_capping_time": 30})");
    std::optional<TaskStatus> task;
    RemoteConfig::Fetch(0, [&](TaskStatus t) { task = t; });
    Run(0.6);
    ASSERT_EQ(task, TaskStatus::Completed);
    EXPECT_EQ(RemoteConfig::GetValue("inter_ad_capping_time").LongValue(), 15);
    std::optional<bool> changed;
    RemoteConfig::Activate([&](bool c) { changed = c; });
    // Read before the Drain on purpose: the values switch inside the Activate call, while the
    // callback that reports the change waits in the main-thread queue.
    EXPECT_EQ(RemoteConfig::GetValue("inter_ad_capping_time").LongValue(), 30)
        << "values read right after asking for activation are the fetched ones";
    Drain();
    EXPECT_EQ(changed, true);
    // Nothing was fetched since the last activation, so this one has nothing to switch and reports
    // false.
    RemoteConfig::Activate([&](bool c) { changed = c; });
    Drain();
    EXPECT_EQ(changed, false);
}

TEST_F(SdkRemoteConfig, ThrottledOrFailedFetchKeepsOldValues) {
    WriteData(RemoteConfig::kValuesFile, R"({"inter_ad_capping_time": 30})");
    ASSERT_EQ(FetchAndActivate(), TaskStatus::Completed);
    auto firstFetch = RemoteConfig::Info().fetchTime;

    // The file now says 99, so a failed fetch that let new data through would show 99 instead of
    // 30.
    WriteData(RemoteConfig::kValuesFile, R"({"inter_ad_capping_time": 99})");
    struct Case {
        FetchOutcome outcome;
        FetchFailureReason reason;
    };
    for (const Case& c : {Case{FetchOutcome::Throttled, FetchFailureReason::Throttled},
                          Case{FetchOutcome::Failure, FetchFailureReason::Error}}) {
        RemoteConfigScript::SetFetchOutcome(c.outcome);
        EXPECT_EQ(FetchAndActivate(), TaskStatus::Faulted);
        auto info = RemoteConfig::Info();
        EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Failure);
        EXPECT_EQ(info.lastFetchFailureReason, c.reason);
        // The fetch time belongs to the last fetch that succeeded; a failed one changes the status
        // and the reason but not this.
        EXPECT_EQ(info.fetchTime, firstFetch);
        EXPECT_EQ(RemoteConfig::GetValue("inter_ad_capping_time").LongValue(), 30);
    }
    EXPECT_GT(RemoteConfig::Info().throttledEndTime, firstFetch);
}

TEST_F(SdkRemoteConfig, ValueThatDoesNotParseIsReportedNotThrown) {
    RemoteConfigScript::SetRemoteValue("inter_ad_capping_time", "abc");
    RemoteConfigScript::SetRemoteValue("inter_ad_on_off", "maybe");
    // 7.5 is no whole number, so the integer reading gives nullopt rather than 7, while the same
    // text reads well as a double.
    RemoteConfigScript::SetRemoteValue("level_show_rate", "7.5");
    ASSERT_EQ(FetchAndActivate(), TaskStatus::Completed);

    auto capping = RemoteConfig::GetValue("inter_ad_capping_time");
    EXPECT_EQ(capping.LongValue(), std::nullopt);
    EXPECT_EQ(capping.DoubleValue(), std::nullopt);
    EXPECT_EQ(capping.StringValue(), "abc");
    EXPECT_EQ(RemoteConfig::GetValue("inter_ad_on_off").BooleanValue(), std::nullopt);
    EXPECT_EQ(RemoteConfig::GetValue("level_show_rate").LongValue(), std::nullopt);
    EXPECT_EQ(RemoteConfig::GetValue("level_show_rate").DoubleValue(), 7.5);
    EXPECT_TRUE(engine::Log::Contains(
        "\"abc\" of \"inter_ad_capping_time\" does not read as a 64-bit integer"));
    EXPECT_TRUE(engine::Log::Contains("\"maybe\" of \"inter_ad_on_off\" does not read as a bool"));
}

TEST_F(SdkRemoteConfig, MalformedValuesFileGivesShippedValuesAndOneLine) {
    WriteData(RemoteConfig::kValuesFile, "{ not json");
    // Lines logged during SetUp would otherwise be counted below.
    engine::Log::ClearCaptured();
    ASSERT_EQ(FetchAndActivate(), TaskStatus::Completed);
    // The narrow and the wide count are both 1, so the line about the user file is the only one
    // remote config writes.
    EXPECT_EQ(engine::Log::Count("remote config: user file"), 1);
    EXPECT_EQ(engine::Log::Count("remote config"), 1);
    EXPECT_EQ(RemoteConfig::GetValue("inter_ad_capping_time").LongValue(), 15)
        << "the shipped file has no overrides, so the defaults stand";
}

TEST_F(SdkRemoteConfig, FetchBeforeTheDependencyCheckFails) {
    ExpectError("remote config: Fetch before a dependency check reported the service available");
    // Drops the dependency check that SetUp made, which leaves Fetch without a service reported
    // available.
    NewRun();
    std::optional<TaskStatus> task;
    RemoteConfig::Fetch(0, [&](TaskStatus t) { task = t; });
    Run(1.0);
    EXPECT_EQ(task, TaskStatus::Faulted);
    EXPECT_EQ(RemoteConfig::Info().lastFetchFailureReason, FetchFailureReason::Error);
    EXPECT_TRUE(engine::Log::Contains("Fetch before a dependency check"));
}

TEST_F(SdkRemoteConfig, InfoSaysPendingWhileAnotherFetchRuns) {
    std::optional<LastFetchStatus> seen;
    RemoteConfig::Fetch(0, [&](TaskStatus) { seen = RemoteConfig::Info().lastFetchStatus; });
    // The first fetch is due at 0.5. The second starts at 0.2 and is due at 0.7, so when the first
    // callback runs, by 0.55, the other is still in flight and the status reads Pending. The last
    // Run takes the clock to 0.85, past both.
    Run(0.2);
    RemoteConfig::Fetch(0, {});
    Run(0.35);
    EXPECT_EQ(seen, LastFetchStatus::Pending);
    Run(0.3);
    EXPECT_EQ(RemoteConfig::Info().lastFetchStatus, LastFetchStatus::Success);
}

}  // namespace
