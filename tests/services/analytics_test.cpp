// Analytics as the service and the attribution service receive it.
#include <filesystem>
#include <locale>

#include "engine/sdk/analytics.h"
#include "engine/sdk/attribution.h"
#include "engine/storage/save_store.h"
#include "services_fixture.h"

using ::testing::HasSubstr;
using testing_support::ExpectError;

using engine::DateTime;
using engine::Log;
using engine::SaveStore;
namespace sdk = engine::sdk;

namespace {
// Sends events, user properties and ad revenue through AnalyticsManager and reads them back as the
// analytics log and the attribution SDK recorded them. Names, parameter order and value types are
// compared exactly, because receivers depend on them. Some tests swap the global locale for one
// with a decimal comma, to show that revenue text does not follow the device's number format.
// Others take away the services object or make the log unwritable, and the calls must still return
// normally. Play-day properties are worked out at start-up, so saved records are written before
// StartServices.
class ServicesAnalytics : public services_test::ServicesTest {};

// A device whose numbers use a decimal comma.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // Groups of three digits: together with the two separators above, a stream prints 1234.5 as
    // "1.234,5".
    std::string do_grouping() const override { return "\3"; }
};
// Changes the global locale for as long as the object lives. Setting it returns the previous
// locale, which is kept and put back on destruction, so a test that ends early does not pass the
// comma on to the next one. The locale object owns the new facet and deletes it. Streams created
// while it is in force pick it up.
class CommaLocale {
  public:
    CommaLocale()
        : old_(std::locale::global(std::locale(std::locale::classic(), new CommaDecimal))) {}
    ~CommaLocale() { std::locale::global(old_); }

  private:
    std::locale old_;
};

// Gives the first value stored under the key. The marker text for a missing key keeps it apart
// from a key sent with an empty value.
std::string ValueOf(const sdk::StringMap& m, const std::string& key) {
    for (auto& [k, v] : m)
        if (k == key) return v;
    return "<absent>";
}
// Keeps the order in which the map is walked and any repeated key, so a comparison also checks the
// order of the values sent.
std::vector<std::string> KeysOf(const sdk::StringMap& m) {
    std::vector<std::string> out;
    for (auto& [k, v] : m)
        out.push_back(k);
    return out;
}
}  // namespace

TEST_F(ServicesAnalytics, FunnelParametersFollowPlacementAndError) {
    StartServices();
    struct Case {
        const char* placement;
        const char* error;
        std::vector<std::string> names;
    };
    // The placement is sent even when empty. The error is dropped only when both are empty;
    // otherwise it goes along, empty or not.
    const Case cases[] = {
        {"home_next", "", {"placement", "error"}},
        {"home_next", "no fill", {"placement", "error"}},
        {"", "", {"placement"}},
        // The error is kept even without a placement.
        {"", "no fill", {"placement", "error"}},
    };
    for (const Case& c : cases)
        AnalyticsManager::LogAdsEvent("inters_call_show", c.placement, c.error);
    auto events = Events();
    // Stops here on a wrong count, since the loop below uses the event's index to look up its
    // case.
    ASSERT_EQ(events.size(), std::size(cases));
    for (size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].name, "inters_call_show");
        EXPECT_EQ(events[i].ParamNames(), cases[i].names);
        EXPECT_EQ(events[i].Param("placement"), cases[i].placement);
        // An event with both texts empty has no error parameter to read.
        if (events[i].params.size() > 1) {
            EXPECT_EQ(events[i].Param("error"), cases[i].error);
        }
    }
}

TEST_F(ServicesAnalytics, WrappersSendTheirNamesAndTypedParametersInOrder) {
    StartServices();
    AnalyticsManager::LogEvent("Level_12");
    AnalyticsManager::LogEvent("build_room", "room", 3);
    AnalyticsManager::LogLevelFailEvent(4, 2);
    AnalyticsManager::LogSpendVirtualCurrencyEvent("ticket", 5, "sofa");
    AnalyticsManager::LogEventCheckPoint(7);
    AnalyticsManager::LogAdRevenue("banner", 0.25, "TestNetwork");
    auto e = Events();
    ASSERT_EQ(e.size(), 6u);
    EXPECT_EQ(e[0].name, "Level_12");
    EXPECT_TRUE(e[0].params.empty());
    // Compared as a number: the parameter keeps its type and is not turned into text.
    EXPECT_EQ(e[1].Param("room"), 3);
    EXPECT_EQ(e[2].name, "level_fail");
    EXPECT_EQ(e[2].ParamNames(), (std::vector<std::string>{"level", "failcount"}));
    EXPECT_EQ(e[3].ParamNames(),
              (std::vector<std::string>{"virtualCurrencyName", "value", "item_name"}));
    EXPECT_EQ(e[4].name, "check_point7");
    EXPECT_EQ(e[5].name, "ad_revenue_sdk");
    // The caller passes only the format, value and network; currency, level and play mode are
    // added by the wrapper.
    EXPECT_EQ(e[5].ParamNames(), (std::vector<std::string>{"value", "currency", "ad_format",
                                                           "level", "play_mode", "ad_network"}));
    // The value has to be recorded as a double, so that the service can treat revenue as a number.
    EXPECT_EQ(e[5].params[0]["type"], "double");
    EXPECT_EQ(e[5].Param("currency"), "USD");
}

TEST_F(ServicesAnalytics, WithoutTheServicesObjectEventsAreLoggedNotSentAndNothingBreaks) {
    // Nothing has started the services here, so the static calls below run without an instance.
    // They must leave a log line instead of an event.
    ASSERT_EQ(AnalyticsManager::Instance(), nullptr);
    AnalyticsManager::LogEvent("Level_1");
    AnalyticsManager::LogAdsEvent("inters_call_show", "", "");
    AnalyticsManager::SetUserproperties("level", "1");
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(Log::Contains("not sent: Level_1"));
}

TEST_F(ServicesAnalytics, FailingSinkNeverReachesTheGame) {
    // Both errors are announced before the calls that raise them. The revenue call meets both
    // problems: analytics cannot write, and attribution has not been started.
    ExpectError(HasSubstr("analytics: cannot write"));
    // The attribution SDK is not started in this scenario.
    ExpectError("attribution: LogAdRevenue before InitSdk; ignored");
    StartServices();
    // The service cannot write its log: a directory sits where the file should be.
    std::filesystem::create_directories(sdk::Analytics::LogPath());
    AnalyticsManager::LogEvent("Level_1");
    AnalyticsManager::LogAdImpressionAdmob(
        "app_open", {1000, "USD", sdk::AdValue::Precision::Precise}, nullptr);
    AnalyticsManager::SetUserproperties("level", "2");
    Frames(2);
    // This line comes from the last call, so the failed writes before it did not stop later
    // analytics calls.
    EXPECT_TRUE(Log::Contains("SetUserproperties:level-2"));
}

// The level is the saved high level plus one, or 1 without a record. The retention value is the
// number of days since the first start, and days played grows by one when the last play was on
// another calendar date.
TEST_F(ServicesAnalytics, PlayDayUserPropertiesFromSavedRecords) {
    // The time carries an offset of 60 minutes, and the clock gets the same offset below, so saved
    // and current dates are compared in the same local time.
    const DateTime now = DateTime::FromLocal(2026, 3, 10, 9, 0, 0, 60);
    struct Case {
        const char* what;
        // An empty optional means the key is not saved at all, which is how a first launch looks.
        std::optional<DateTime> last, first;
        std::optional<int> days, highLevel;
        std::string level, retent, daysPlayed;
    };
    // In the "next day" case 4 days become 5 and the first start, one day back, gives retention 1.
    // A month later the day number is again 10, yet 2 becomes 3, so the whole date has to be
    // compared. Two starts on one day leave the count as it was.
    const Case cases[] = {
        {"first launch", {}, {}, {}, {}, "1", "0", "1"},
        {"same day", now.AddSeconds(-3600), now.AddDays(-2), 4, 11, "12", "2", "4"},
        {"next day", now.AddDays(-1), now.AddDays(-1), 4, {}, "1", "1", "5"},
        // Same day of the month, a month later: a new play day all the same.
        {"a month later", DateTime::FromLocal(2026, 2, 10, 20, 0, 0, 60), {}, 2, {}, "1", "0", "3"},
        {"first start earlier today",
         now.AddSeconds(-60),
         now.AddSeconds(-7200),
         1,
         {},
         "1",
         "0",
         "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Relaunch();
        SaveStore::DeleteAll();
        std::filesystem::remove(sdk::Analytics::LogPath());
        // Set again after each relaunch, because the clock does not outlive the engine, and before
        // the start-up that reads it.
        engine::Clock::Set(now, now.offsetMinutes);
        if (c.last) SaveStore::Save<DateTime>(AnalyticsManager::kLastTimePlay, *c.last);
        if (c.first) SaveStore::Save<DateTime>(AnalyticsManager::kFirstTimePlay, *c.first);
        if (c.days) SaveStore::Save<int>(AnalyticsManager::kDaysPlayed, *c.days);
        if (c.highLevel) SaveStore::Save<int>(AnalyticsManager::kHighLevel, *c.highLevel);
        StartServices();
        Frames(4);
        auto props = UserProperties();
        // Exactly three properties, in this order. A relaunch that sent one twice would fail here.
        ASSERT_EQ(props.size(), 3u);
        EXPECT_EQ(props[0].name, "level");
        EXPECT_EQ(props[0].value, c.level);
        EXPECT_EQ(props[1].name, "retent_type");
        EXPECT_EQ(props[1].value, c.retent);
        EXPECT_EQ(props[2].name, "days_played");
        EXPECT_EQ(props[2].value, c.daysPlayed);
        EXPECT_TRUE(Log::Contains("SetUserproperties:days_played-" + c.daysPlayed));
        // Start-up replaces the last play time with the current one, so the next launch measures
        // from here. The first play time exists afterwards even when the case saved none.
        EXPECT_EQ(SaveStore::Load<DateTime>(AnalyticsManager::kLastTimePlay), engine::Clock::Now());
        EXPECT_TRUE(SaveStore::KeyExists(AnalyticsManager::kFirstTimePlay));
    }
}

TEST_F(ServicesAnalytics, MediationRevenueReachesBothServicesWithAnInvariantDecimalPoint) {
    // In force before the ads start, so everything formatted during the test meets the decimal
    // comma.
    CommaLocale comma;
    StartAds();
    ads()->SetIsShowInter(true);
    // The revenue is set before the ad is shown, since showing it is what reports the amount.
    engine::sdk::MediationScript::SetRevenue(InterUnit(), 0.0125);
    ads()->ShowInterstitial(nullptr, "level_next", false, true);
    Frames(2);

    std::optional<services_test::LoggedEvent> impression;
    for (auto& e : Events())
        if (e.name == "ad_impression") impression = e;
    ASSERT_TRUE(impression);
    EXPECT_EQ(impression->ParamNames(),
              (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format",
                                        "placement", "value", "currency"}));
    EXPECT_EQ(impression->Param("ad_platform"), "AppLovin");
    EXPECT_EQ(impression->Param("ad_unit_name"), InterUnit());
    EXPECT_EQ(impression->Param("placement"), "level_next");
    // Analytics receives the amount as a number, so the locale could only harm the text sent to
    // attribution, checked below as "0.0125" and not "0,0125".
    EXPECT_DOUBLE_EQ(impression->Param("value").get<double>(), 0.0125);

    std::optional<sdk::Attribution::SentEvent> revenue;
    for (auto& e : sdk::Attribution::SentEvents())
        if (e.name == "ad_revenue") revenue = e;
    ASSERT_TRUE(revenue);
    // Attribution names the mediation network in its own key and spelling, separate from the
    // ad_platform value that analytics gets.
    EXPECT_EQ(ValueOf(revenue->values, "mediation_network"), "ApplovinMax");
    EXPECT_EQ(ValueOf(revenue->values, "currency"), "USD");
    EXPECT_EQ(ValueOf(revenue->values, "value"), "0.0125");
    auto keys = KeysOf(revenue->values);
    // The last seven keys repeat the impression's parameters in the same order; the attribution
    // event's own keys stand before them.
    std::vector<std::string> tail(keys.end() - 7, keys.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name",
                                              "ad_format", "placement", "value", "currency"}));
}

TEST_F(ServicesAnalytics, AdmobRevenueKeepsPrecisionAndCurrency) {
    CommaLocale comma;
    StartAds();  // the attribution service starts with the mediation SDK
    sdk::ResponseInfo info;
    info.loadedAdapterResponseInfo = sdk::AdapterResponseInfo{"adapter", "5450", "AdMob Network"};
    // The amount is in millionths of the currency unit: 123456789 becomes 123.456789 EUR, and the
    // 1000 of the second call becomes 0.001 USD.
    AnalyticsManager::LogAdImpressionAdmob(
        "app_open", {123456789, "EUR", sdk::AdValue::Precision::Estimated}, &info);
    AnalyticsManager::LogAdImpressionAdmob(
        "app_open", {1000, "USD", sdk::AdValue::Precision::Precise}, nullptr);
    std::vector<services_test::LoggedEvent> imp;
    for (auto& e : Events())
        if (e.name == "ad_impression") imp.push_back(e);
    ASSERT_EQ(imp.size(), 2u);
    EXPECT_EQ(imp[0].ParamNames(),
              (std::vector<std::string>{"ad_platform", "ad_source_id", "ad_source_name", "value",
                                        "precision", "currency"}));
    EXPECT_DOUBLE_EQ(imp[0].Param("value").get<double>(), 123.456789);
    EXPECT_EQ(imp[0].Param("precision"), "Estimated");
    EXPECT_EQ(imp[0].Param("ad_source_name"), "AdMob Network");
    // Without response info the source fields are still sent, as empty texts, so the set of
    // parameters stays the same.
    EXPECT_EQ(imp[1].Param("ad_source_id"), "");
    EXPECT_EQ(imp[1].Param("ad_source_name"), "");

    std::vector<sdk::Attribution::SentEvent> rev;
    for (auto& e : sdk::Attribution::SentEvents())
        if (e.name == "ad_revenue") rev.push_back(e);
    ASSERT_EQ(rev.size(), 2u);
    // All nine digits have to survive. A stream at its default precision of six would write
    // 123.457, and under this locale with a comma.
    EXPECT_EQ(ValueOf(rev[0].values, "value"), "123.456789");
    EXPECT_EQ(ValueOf(rev[0].values, "mediation_network"), "GoogleAdMob");
    EXPECT_EQ(ValueOf(rev[0].values, "currency"), "EUR");
    EXPECT_EQ(ValueOf(rev[1].values, "value"), "0.001");
}
