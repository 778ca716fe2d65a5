/*
 * Checks what the analytics calls write by letting them append to their log file and reading that
 * file back as one JSON object per line. Each test scripts time or the dependency check through
 * the shared fixture, logs some events, then compares the parsed lines by position, so the order
 * of the calls in a test is part of what it checks. Warnings meant for the developer are looked up
 * separately in the engine log.
 */
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/sdk/analytics.h"
#include "engine/time/clock.h"
#include "sdk_fixture.h"

namespace {
using engine::sdk::Analytics;
using engine::sdk::AnalyticsScript;
using engine::sdk::DependencyStatus;
using engine::sdk::Parameter;
using engine::sdk::Sdk;

// Parses the whole file afresh on each call. A missing file gives an empty list, because getline
// fails at once, while a malformed line makes parse throw and so fails the test.
std::vector<nlohmann::json> ReadLines() {
    std::vector<nlohmann::json> out;
    std::ifstream in(Analytics::LogPath());
    for (std::string line; std::getline(in, line);)
        out.push_back(nlohmann::json::parse(line));
    return out;
}

using SdkAnalytics = sdk_test::SdkTest;

TEST_F(SdkAnalytics, EachLaunchHasItsOwnSessionAndEveryLineItsUtcTime) {
    // With the clock pinned the timestamps are exact: 17:05:09 plus 0.25 s ends in 09.250, and 90
    // s more gives 17:06:39.250.
    engine::Clock::Set(engine::DateTime::FromLocal(2026, 12, 27, 17, 5, 9), 60);
    Analytics::LogEvent("level_start");
    engine::Clock::Advance(0.25);
    Analytics::LogEvent("level_complete");
    Analytics::Reset();  // the next launch appends to the same file
    engine::Clock::Advance(90);
    Analytics::LogEvent("level_start");
    // Comes before the assertions because a failing ASSERT returns from the test and would leave
    // the pinned clock to later ones.
    engine::Clock::UseSystem();

    auto lines = ReadLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["time"], "2026-12-27T17:05:09.000Z");
    EXPECT_EQ(lines[1]["time"], "2026-12-27T17:05:09.250Z");
    EXPECT_EQ(lines[2]["time"], "2026-12-27T17:06:39.250Z");
    EXPECT_EQ(lines[0]["session"], lines[1]["session"]);
    EXPECT_NE(lines[1]["session"], lines[2]["session"]);
    EXPECT_EQ(lines[0]["session"].get<std::string>().size(), 16u);
    std::vector<int> seqs;
    for (auto& l : lines)
        seqs.push_back(l["seq"]);
    EXPECT_EQ(seqs, (std::vector<int>{1, 2, 1}));  // counted per session
}

TEST_F(SdkAnalytics, LinesInOrderWithTypedParametersAndTimes) {
    double gameTime = 12.5;
    // The provider reads the local by reference, so changing it to 20 further down affects just
    // the line logged after that: 12.5 in the first line, 20 in the third.
    Sdk::SetGameTimeProvider([&] { return gameTime; });
    Run(1.0);
    Analytics::LogEvent("level_start");
    // The last parameter needs more than 32 bits, so a value narrowed on its way to the file would
    // show. The cast comes before the shift because shifting a plain int by 40 is undefined.
    Analytics::LogEvent(
        "ad_impression",
        {Parameter("ad_platform", "AppLovin"), Parameter("level", 3),
         Parameter(Analytics::kParameterValue, 0.25), Parameter("big", int64_t(1) << 40)});
    gameTime = 20;
    Analytics::SetUserProperty("days_played", "2");

    auto lines = ReadLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["seq"], 1);
    EXPECT_EQ(lines[1]["seq"], 2);
    EXPECT_EQ(lines[2]["seq"], 3);
    EXPECT_EQ(lines[0]["name"], "level_start");
    // Also passes when the key is absent, since indexing a non-const JSON object inserts a null,
    // and null counts as empty.
    EXPECT_TRUE(lines[0]["params"].empty());
    EXPECT_NEAR(lines[0]["real"].get<double>(), 1.0, 1e-6);
    EXPECT_EQ(lines[0]["game"], 12.5);
    EXPECT_FALSE(lines[0].contains("problems"));

    // Parameters are a list of name, type and value objects rather than one keyed object, which is
    // what keeps the caller's order.
    const auto& p = lines[1]["params"];
    ASSERT_EQ(p.size(), 4u);
    std::vector<std::string> names, types;
    for (auto& x : p) {
        names.push_back(x["name"]);
        types.push_back(x["type"]);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "level", "value", "big"}));
    EXPECT_EQ(types, (std::vector<std::string>{"string", "int64", "double", "int64"}));
    EXPECT_EQ(p[0]["value"], "AppLovin");
    EXPECT_EQ(p[1]["value"], 3);
    EXPECT_EQ(p[2]["value"], 0.25);
    EXPECT_EQ(p[3]["value"].get<int64_t>(), int64_t(1) << 40);

    // User properties share the file and the sequence counter with events, hence seq 3 for this
    // line.
    EXPECT_EQ(lines[2]["type"], "user_property");
    EXPECT_EQ(lines[2]["name"], "days_played");
    EXPECT_EQ(lines[2]["value"], "2");
    EXPECT_EQ(lines[2]["game"], 20);
}

TEST_F(SdkAnalytics, BadNamesAreFlaggedNotDropped) {
    struct Case {
        std::string name;
        std::string problem;
    };
    const Case cases[] = {
        {std::string(41, 'a'), "longer than 40 characters"},
        {"inters-call show", "characters other than letters, digits and underscore"},
        {"firebase_open", "reserved prefix \"firebase_\""},
        {"google_x", "reserved prefix \"google_\""},
        {"ga_session", "reserved prefix \"ga_\""},
        {"1st_event", "does not start with a letter"},
    };
    // The parameter is valid, so the expected problem has to come from the event name.
    for (const Case& c : cases)
        Analytics::LogEvent(c.name, Parameter("ok_param", 1));
    Analytics::LogEvent(std::string(40, 'b'));  // exactly at the limit
    Analytics::LogEvent("good", Parameter("bad param", "x"));
    Analytics::SetUserProperty(std::string(25, 'p'), "v");

    auto lines = ReadLines();
    // Six rows plus the three calls after the loop make nine lines.
    ASSERT_EQ(lines.size(), std::size(cases) + 3);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(lines[i]["name"], cases[i].name) << "written as given";
        ASSERT_TRUE(lines[i].contains("problems"));
        // A name can break more than one rule, so the problems are joined and searched as one
        // text.
        std::string all;
        for (auto& problem : lines[i]["problems"])
            all += problem.get<std::string>() + "\n";
        EXPECT_NE(all.find(cases[i].problem), std::string::npos) << all;
    }
    // Indexes 6, 7 and 8 are the three calls after the table; a new row in cases shifts them.
    EXPECT_FALSE(lines[6].contains("problems"));
    // Searching backwards from position 0 can match nowhere but at the start, so this is a
    // starts-with test.
    EXPECT_EQ(lines[7]["problems"][0].get<std::string>().rfind("parameter name \"bad param\"", 0),
              0u);
    // Property names have a lower limit than event names: 25 characters are too many here, while
    // 40 passed above.
    EXPECT_NE(lines[8]["problems"].dump().find("longer than 24 characters"), std::string::npos);
    EXPECT_TRUE(engine::Log::Contains("would be rejected"));
}

TEST_F(SdkAnalytics, DependencyCheckReportsUnavailableNTimesFirst) {
    AnalyticsScript::SetUnavailableChecks(2, DependencyStatus::UnavailableUpdating);
    AnalyticsScript::SetCheckLatency(0.5);
    std::vector<DependencyStatus> results;
    for (int i = 0; i < 3; ++i) {
        Analytics::CheckAndFixDependencies([&](DependencyStatus s) { results.push_back(s); });
        // At 0.4 s the check of 0.5 s is still open, so just the i earlier answers are in; the
        // further 0.2 s lets it finish before the next one starts.
        Run(0.4);
        EXPECT_EQ(results.size(), size_t(i)) << "the answer takes the check's latency";
        EXPECT_FALSE(Analytics::IsAvailable());
        Run(0.2);
    }
    EXPECT_EQ(results, (std::vector<DependencyStatus>{DependencyStatus::UnavailableUpdating,
                                                      DependencyStatus::UnavailableUpdating,
                                                      DependencyStatus::Available}));
    EXPECT_TRUE(Analytics::IsAvailable());
    EXPECT_STREQ(engine::sdk::DependencyStatusName(results[0]), "UnavailableUpdating");
}

TEST_F(SdkAnalytics, EventsBeforeTheCheckAreKeptWithOneWarning) {
    Analytics::LogEvent("early_one");
    Analytics::LogEvent("early_two");
    EXPECT_EQ(ReadLines().size(), 2u);
    EXPECT_EQ(engine::Log::Count("logging before a dependency check"), 1);
}

TEST_F(SdkAnalytics, NonFiniteNumbersAreWrittenReadably) {
    // JSON has no NaN and the library would write null, so the value is expected as text, with a
    // problem noted on the line.
    Analytics::LogEvent("odd", Parameter("value", std::numeric_limits<double>::quiet_NaN()));
    auto lines = ReadLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["params"][0]["value"], "NaN");
    EXPECT_TRUE(lines[0].contains("problems"));
}

}  // namespace
