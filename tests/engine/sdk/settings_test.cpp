/*
 * Checks how the user's settings file is laid over the shipped one, and how the typed readers deal
 * with values they cannot use. A test writes the user file and then calls NewRun, because the
 * settings are read again only for a new run. Expected values are mostly taken from the shipped
 * file itself, so changing a shipped number does not break the tests. Log lines are counted as
 * well, since a bad key has to be reported once and not at each read. The last tests follow
 * settings into the services that act on them.
 */
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/sdk/ad_network_internal.h"
#include "engine/sdk/analytics.h"
#include "engine/sdk/consent.h"
#include "engine/sdk/mediation.h"
#include "engine/sdk/remote_config.h"
#include "engine/sdk/settings.h"
#include "sdk_fixture.h"

namespace {
using engine::sdk::Settings;

// Parses the shipped file on its own, without going through Settings, so the expectations do not
// depend on the code under test. A file that does not parse throws and fails the calling test.
nlohmann::json Shipped() {
    std::ifstream in(engine::Paths::ShippedDir() / Settings::kFileName);
    return nlohmann::json::parse(in);
}

using SdkSettings = sdk_test::SdkTest;

TEST_F(SdkSettings, ShippedFileHoldsEveryKeyAndId) {
    const auto& ids = Settings::Ids();
    for (const std::string* id :
         {&ids.mediationSdkKey, &ids.mediationInterstitialUnit, &ids.mediationRewardedUnit,
          &ids.mediationBannerUnit, &ids.adNetworkAppId, &ids.adNetworkTestDeviceHash,
          &ids.adNetworkInterstitialUnit, &ids.adNetworkSampleRewardedUnit,
          &ids.adNetworkSampleBannerUnit, &ids.attributionDevKey, &ids.attributionAppId,
          &ids.socialAppId})
        EXPECT_FALSE(id->empty());
    // Fixed lengths catch an id that was cut short or gained a character, which the check for
    // empty text would let through.
    EXPECT_EQ(ids.mediationSdkKey.size(), 86u);
    EXPECT_EQ(ids.mediationInterstitialUnit.size(), 16u);
    EXPECT_EQ(ids.adNetworkTestDeviceHash.size(), 32u);
    EXPECT_EQ(engine::Log::Count("sdk settings: no user file"), 1);
}

TEST_F(SdkSettings, MalformedUserFileGivesShippedDefaultsAndOneLine) {
    // The second text is valid JSON but is refused all the same, because its root is an array and
    // not an object.
    for (const char* bad : {"{ \"mediation\": ", "[1, 2, 3]", ""}) {
        SCOPED_TRACE(bad);
        WriteData(Settings::kFileName, bad);
        NewRun();
        engine::Log::ClearCaptured();
        EXPECT_EQ(Settings::Ids().mediationSdkKey, Shipped()["mediation"]["sdk_key"]);
        EXPECT_EQ(Settings::Flag("mediation.interstitial.fill", false),
                  Shipped()["mediation"]["interstitial"]["fill"].get<bool>());
        // One line mentions the settings and one says malformed, so the two counts together prove
        // that a bad file adds a single line, however many values are read afterwards.
        EXPECT_EQ(engine::Log::Count("sdk settings"), 1);
        EXPECT_EQ(engine::Log::Count("is malformed"), 1);
    }
}

TEST_F(SdkSettings, UserFileOverridesKeyByKey) {
    WriteData(Settings::kFileName,
              R"({"mediation": {"interstitial": {"fill": false}, "close_delay": 2}})");
    NewRun();
    // The fallback is the opposite of the value in the file, so a key that was not found would
    // give true and fail here.
    EXPECT_FALSE(Settings::Flag("mediation.interstitial.fill", true));
    EXPECT_EQ(Settings::Number("mediation.close_delay", 5), 2);
    EXPECT_EQ(Settings::Ids().mediationInterstitialUnit,
              Shipped()["mediation"]["interstitial"]["unit_id"])
        << "untouched keys stay";
    EXPECT_EQ(Settings::Number("mediation.interstitial.load_latency", -1),
              Shipped()["mediation"]["interstitial"]["load_latency"].get<double>());
}

TEST_F(SdkSettings, WrongTypeFallsBackWithOneLinePerKey) {
    WriteData(Settings::kFileName, R"({"mediation": {"interstitial": {"fill": "yes"}}})");
    NewRun();
    EXPECT_TRUE(Settings::Flag("mediation.interstitial.fill", true));
    // The second read is there for the count below: the same bad key must not log again.
    EXPECT_TRUE(Settings::Flag("mediation.interstitial.fill", true));
    EXPECT_EQ(engine::Log::Count("mediation.interstitial.fill should be true or false"), 1);
    EXPECT_EQ(Settings::Number("no.such.key", 7), 7);
    // The path goes on below a value that is not an object, so there is nothing to find and the
    // fallback is returned.
    EXPECT_EQ(Settings::Text("mediation.interstitial.fill.deeper", "x"), "x");
}

// A user value of another type than the shipped one is refused at load: the shipped value stays.
TEST_F(SdkSettings, AWrongTypedUserValueKeepsTheShippedOne) {
    // Three kinds of mismatch sit beside two good values: a number for a text, an object for a
    // bool, and null for a whole object. Refusal works per key, so the good neighbours still
    // count.
    WriteData(Settings::kFileName, R"({"mediation": {"interstitial": {"unit_id": 7, "fill": {}},
                                       "banner": null, "close_delay": 3},
                                       "extra": {"new_key": "kept"}})");
    NewRun();
    EXPECT_EQ(Settings::Ids().mediationInterstitialUnit,
              Shipped()["mediation"]["interstitial"]["unit_id"]);
    EXPECT_EQ(Settings::Flag("mediation.interstitial.fill", false),
              Shipped()["mediation"]["interstitial"]["fill"].get<bool>());
    // Had the null been accepted, the whole banner object would be gone and its unit id with it.
    EXPECT_EQ(Settings::Ids().mediationBannerUnit, Shipped()["mediation"]["banner"]["unit_id"]);
    EXPECT_EQ(Settings::Number("mediation.close_delay", 5), 3) << "a value of the right type";
    EXPECT_EQ(Settings::Text("extra.new_key"), "kept") << "keys the game does not ship";
    EXPECT_EQ(engine::Log::Count("mediation.interstitial.unit_id should be a text, not a number"),
              1);
    EXPECT_EQ(engine::Log::Count("mediation.interstitial.fill should be true or false, not an "
                                 "object"),
              1);
    EXPECT_EQ(engine::Log::Count("mediation.banner should be an object, not null"), 1);
}

// Numbers pass one checked conversion: outside the range the reader asks for, or too big for
// the type, they give the fallback with one line per key.
TEST_F(SdkSettings, NumbersOutOfRangeGiveTheFallback) {
    // Without explicit limits Integer accepts 0 to 2147483647, so 1e10 and -1 both give the
    // fallback 4. With INT64_MAX as the upper limit, 9.3e18 is still too big, as the limit is
    // about 9.22e18, while 9000000000000000000 fits.
    WriteData(Settings::kFileName, R"({"n": {"huge": 1e10, "negative": -1, "half": 2.5,
                                       "big64": 9.3e18, "ok64": 9000000000000000000,
                                       "year": 3.2e7, "ages": 1e300}})");
    NewRun();
    EXPECT_EQ(Settings::Integer("n.huge", 4), 4);
    EXPECT_EQ(Settings::Integer("n.negative", 4), 4);
    EXPECT_EQ(Settings::Integer("n.half", 4), 2) << "a fraction is cut off";
    EXPECT_EQ(Settings::Integer("n.big64", int64_t(1), int64_t(0), INT64_MAX), 1);
    EXPECT_EQ(Settings::Integer("n.ok64", int64_t(1), int64_t(0), INT64_MAX), 9000000000000000000);
    // 3.2e7 seconds is about 370 days and passes. The limit on 1e300 belongs to Seconds alone,
    // since Number returns the same key unchanged.
    EXPECT_EQ(Settings::Seconds("n.year", 1), 3.2e7);
    EXPECT_EQ(Settings::Seconds("n.ages", 1), 1) << "a delay no date can be reached by";
    EXPECT_EQ(Settings::Number("n.ages", 1), 1e300) << "a plain number may be large";
    // Reads the key a second time so that the count of 1 below means once per key, not once per
    // read.
    EXPECT_EQ(Settings::Integer("n.huge", 4), 4);
    EXPECT_EQ(engine::Log::Count("n.huge is 1e+10, outside 0 to 2147483647"), 1);
    EXPECT_EQ(engine::Log::Count("n.big64 is"), 1);
    EXPECT_EQ(engine::Log::Count("n.ages is"), 1);
}

// A setting that names an answer (a scenario, an outcome, a status) and names none the stand-in
// knows gives the built-in answer, with one line per key however often it is read.
TEST_F(SdkSettings, AnUnknownNameGivesTheBuiltInAnswerWithOneLine) {
    using namespace engine::sdk;
    // Each text here is a name outside the known set. The single unavailable check makes the first
    // answer use the bad status name and the second come back as Available.
    WriteData(Settings::kFileName, R"({"consent": {"scenario": "maybe"},
                                       "remote_config": {"fetch_result": "later"},
                                       "analytics": {"unavailable_checks": 1,
                                                     "unavailable_status": "Gone"},
                                       "ad_network": {"precision": "Exact"}})");
    NewRun();
    std::vector<DependencyStatus> checks;
    for (int i = 0; i < 2; ++i)
        Analytics::CheckAndFixDependencies([&](DependencyStatus s) { checks.push_back(s); });
    std::vector<TaskStatus> fetches;
    // The checks have to be answered before the loop below, because a fetch made earlier would be
    // Faulted for a different reason than the one tested.
    Run(1);
    for (int i = 0; i < 2; ++i) {
        Consent::Update({}, nullptr);
        RemoteConfig::Fetch(0, [&](TaskStatus s) { fetches.push_back(s); });
        Run(1);
    }
    EXPECT_EQ(checks,
              (std::vector{DependencyStatus::UnavailableOther, DependencyStatus::Available}));
    EXPECT_EQ(Consent::Status(), ConsentStatus::Required);
    EXPECT_EQ(fetches, (std::vector{TaskStatus::Completed, TaskStatus::Completed}));
    // The precision is asked for twice, as consent and fetch are above, so that a line logged per
    // read would be counted as 2.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(detail::AdPaidValue(detail::AdKind::Interstitial, "unit").precision,
                  AdValue::Precision::Estimated);
    for (const char* line :
         {"consent.scenario is \"maybe\", not one of \"required\", \"already_known\"",
          "remote_config.fetch_result is \"later\"", "analytics.unavailable_status is \"Gone\"",
          "ad_network.precision is \"Exact\""})
        EXPECT_EQ(engine::Log::Count(line), 1) << line;
}

TEST_F(SdkSettings, SettingsSteerTheStandIns) {
    // Taken as a copy before the new run, since the settings are read again after it.
    const std::string unit = Settings::Ids().mediationInterstitialUnit;
    // Both latencies are 0, so a Drain is enough to deliver the results and the clock never has to
    // move.
    WriteData(
        Settings::kFileName,
        R"({"mediation": {"init_latency": 0, "interstitial": {"fill": false, "load_latency": 0}}})");
    NewRun();
    using engine::sdk::Mediation;
    bool failed = false;
    Mediation::InterstitialEvents().OnAdLoadFailed.Add(
        [&](const std::string&, const Mediation::ErrorInfo& e) {
            // Only the NoFill code sets the flag; a load that fails for another reason leaves it
            // false and the test fails.
            failed = e.code == Mediation::ErrorCode::NoFill;
        });
    Mediation::SetSdkKey(Settings::Ids().mediationSdkKey);
    Mediation::InitializeSdk();
    Drain();
    // Loading makes sense only once initialization is done, so the test stops here if it is not.
    ASSERT_TRUE(Mediation::IsInitialized());
    Mediation::LoadInterstitial(unit);
    Drain();
    EXPECT_TRUE(failed);
}

}  // namespace
