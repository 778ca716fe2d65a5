#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/sdk/attribution.h"
#include "engine/sdk/call_log.h"
#include "engine/sdk/settings.h"
#include "engine/sdk/social.h"
#include "sdk_fixture.h"

using testing_support::ExpectError;

namespace {
using engine::sdk::Attribution;
using engine::sdk::AttributionScript;
using engine::sdk::CallLog;
using engine::sdk::Settings;
using engine::sdk::Social;
using engine::sdk::SocialScript;

class SdkAttribution : public sdk_test::SdkTest {
  protected:
    // Starts the SDK and returns the conversion data it reported.
    nlohmann::json Start() {
        // The listener writes to this local through a reference, so the callback has to arrive
        // before the function returns; the 0.6 s run covers the 0.5 s latency.
        std::string data;
        Attribution::ConversionListener listener;
        listener.onConversionDataSuccess = [&data](const std::string& json) { data = json; };
        AttributionScript::SetConversionLatency(0.5);
        Attribution::InitSdk(Settings::Ids().attributionDevKey, Settings::Ids().attributionAppId,
                             listener);
        Attribution::StartSdk();
        Run(0.6);
        // An empty string would make parse throw. Returning null JSON instead lets the caller's
        // checks report that no data came.
        return data.empty() ? nlohmann::json() : nlohmann::json::parse(data);
    }
};

TEST_F(SdkAttribution, DeviceIdIsEmptyBeforeStartAndKeptBetweenRuns) {
    EXPECT_EQ(Attribution::DeviceId(), "");
    auto first = Start();
    std::string id = Attribution::DeviceId();
    EXPECT_FALSE(id.empty());
    ASSERT_TRUE(first.is_object());
    EXPECT_EQ(first["is_first_launch"], true);
    // Compared with the settings entry rather than a literal, so editing the configured conversion
    // data does not break the test.
    EXPECT_EQ(first["af_status"], Settings::At("attribution.conversion_data")["af_status"]);

    // The second run must find the stored id again and no longer count as a first launch, though
    // the id stays hidden until StartSdk.
    NewRun();
    EXPECT_EQ(Attribution::DeviceId(), "") << "empty again until this run's start";
    auto second = Start();
    EXPECT_EQ(Attribution::DeviceId(), id);
    EXPECT_EQ(second["is_first_launch"], false);
}

TEST_F(SdkAttribution, CallsBeforeInitAreReportedAndIgnored) {
    ExpectError("attribution: SendEvent before InitSdk; ignored");
    ExpectError("attribution: StartSdk before InitSdk; ignored");
    ExpectError("attribution: LogAdRevenue before InitSdk; ignored");
    ExpectError("attribution: InitSdk needs a developer key and an application id");
    Attribution::SendEvent("af_inters_call_show");
    Attribution::StartSdk();
    Attribution::LogAdRevenue(
        {"TestNetwork", Attribution::MediationNetwork::ApplovinMax, "USD", 0.01});
    // Three early calls give three messages. The count is taken before the later SendEvent, which
    // is also too early.
    EXPECT_EQ(engine::Log::Count("before InitSdk"), 3);
    EXPECT_TRUE(Attribution::SentEvents().empty());
    EXPECT_EQ(Attribution::DeviceId(), "");
    // An InitSdk refused for its empty key must not count as initialised, so the event sent after
    // it is dropped as well.
    Attribution::InitSdk("", "com.example");
    EXPECT_TRUE(engine::Log::Contains("InitSdk needs a developer key"));
    Attribution::SendEvent("af_x");
    EXPECT_TRUE(Attribution::SentEvents().empty());
}

TEST_F(SdkAttribution, EventsAndRevenueKeepTheirOrder) {
    Start();
    Attribution::SendEvent("af_inters_displayed", {});
    Attribution::LogAdRevenue(
        {"TestNetwork", Attribution::MediationNetwork::ApplovinMax, "USD", 0.25},
        {{"ad_platform", "AppLovin"}, {"ad_source", "TestNetwork"}, {"value", "0.25"}});
    // Ad revenue goes into the same list as ordinary events, under the name ad_revenue.
    auto sent = Attribution::SentEvents();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].name, "af_inters_displayed");
    EXPECT_EQ(sent[1].name, "ad_revenue");
    std::vector<std::string> keys;
    for (auto& [k, v] : sent[1].values)
        keys.push_back(k);
    // The four fields built from the revenue record come first, then the caller's three in the
    // order given, seven keys in all.
    EXPECT_EQ(keys,
              (std::vector<std::string>{"monetization_network", "mediation_network", "currency",
                                        "revenue", "ad_platform", "ad_source", "value"}));
    EXPECT_EQ(sent[1].values[1].second, "ApplovinMax");
}

TEST_F(SdkAttribution, ConversionFailureAndCallbackParsing) {
    AttributionScript::SetConversionFails(true);
    std::string failure;
    Attribution::ConversionListener l;
    l.onConversionDataFail = [&](const std::string& e) { failure = e; };
    Attribution::InitSdk(Settings::Ids().attributionDevKey, Settings::Ids().attributionAppId, l);
    Attribution::StartSdk();
    // This test leaves the latency at its configured value, so the wait is read from the settings
    // with 0.1 s to spare.
    Run(Settings::Number("attribution.conversion_latency", 0) + 0.1);
    EXPECT_FALSE(failure.empty());

    // The keys must stay in the order of the text, b before a, where a plain nlohmann::json object
    // would sort them. The number 1 comes back as the string "1".
    auto parsed = Attribution::ParseCallbackData(R"({"b": "2", "a": 1, "c": true})");
    ASSERT_EQ(parsed.size(), 3u);
    EXPECT_EQ(parsed[0], (std::pair<std::string, std::string>{"b", "2"}));
    EXPECT_EQ(parsed[1].second, "1");
    // Text that is not JSON gives an empty list and a log message, not an exception.
    EXPECT_TRUE(Attribution::ParseCallbackData("not json").empty());
    EXPECT_TRUE(engine::Log::Contains("callback data is not a JSON object"));
}

using SdkSocial = sdk_test::SdkTest;

TEST_F(SdkSocial, InitThenActivateAndHideCallback) {
    ExpectError("social: ActivateApp before the SDK is initialised; ignored");
    Social::ActivateApp();
    EXPECT_TRUE(engine::Log::Contains("ActivateApp before the SDK is initialised"));
    bool done = false;
    std::vector<bool> shown;
    Social::Init([&] { done = true; }, [&](bool s) { shown.push_back(s); });
    // Draining lets no latency pass, so the SDK must still be uninitialised after it.
    Drain();
    EXPECT_FALSE(Social::IsInitialized());
    Run(Settings::Number("social.init_latency", 0) + 0.1);
    EXPECT_TRUE(done);
    EXPECT_TRUE(Social::IsInitialized());
    // The refusal logged at the start would otherwise still match the check two lines down.
    engine::Log::ClearCaptured();
    Social::ActivateApp();
    EXPECT_FALSE(engine::Log::Contains("before the SDK"));
    SocialScript::HideGame(false);
    SocialScript::HideGame(true);
    Drain();
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));
    // The refused first call is recorded too, and so are the test's own IsInitialized queries;
    // adding another query changes this list.
    EXPECT_EQ(CallLog::Names("social"),
              (std::vector<std::string>{"ActivateApp", "Init", "IsInitialized", "IsInitialized",
                                        "ActivateApp"}));
}

TEST_F(SdkSocial, FailedInitStillCallsBack) {
    ExpectError("social: no application id in the settings");
    for (const char* how : {"scripted", "no app id"}) {
        SCOPED_TRACE(how);
        NewRun();
        // Converted to a string because comparing two char pointers would compare addresses.
        if (std::string(how) == "scripted")
            SocialScript::SetInitFails(true);
        else
            WriteData(Settings::kFileName, R"({"social": {"app_id": ""}})");
        bool done = false;
        Social::Init([&] { done = true; }, {});
        Run(1);
        // Completion is reported even when initialisation failed, so a caller has to ask
        // IsInitialized and cannot take the callback as success.
        EXPECT_TRUE(done);
        EXPECT_FALSE(Social::IsInitialized());
    }
}

}  // namespace
