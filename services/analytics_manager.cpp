/*
 * Turns the game's calls into analytics events and user properties, and sends ad revenue to the
 * attribution service as well. The event methods build a parameter list and hand it to Send, which
 * drops it with a log line when no AnalyticsManager exists and catches whatever the SDK throws.
 * The instance is only a switch for sending, since the SDK calls themselves are static. Mediation
 * and AdMob impressions take two separately guarded routes, so a failure in analytics does not
 * stop the attribution report. The object's own work is to wait for the Firebase start event while
 * enabled, then update the saved play-day records and publish the user properties drawn from them.
 */
#include "services/analytics_manager.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <vector>

#include "engine/sdk/analytics.h"
#include "engine/sdk/attribution.h"
#include "engine/storage/save_store.h"
#include "services/firebase_manager.h"

using engine::Log;
using engine::SaveStore;
namespace sdk = engine::sdk;
using Params = std::vector<sdk::Parameter>;

namespace {
constexpr const char* kLogPrefix = "Analytics: ";
constexpr const char* kUserPropertiesLog = "SetUserproperties:";
constexpr const char* kAdImpression = "ad_impression";
constexpr const char* kAdRevenueSdk = "ad_revenue_sdk";
constexpr const char* kAdImpressionAdmob = "ad_impression_admob";
constexpr const char* kCheckPoint = "check_point";
constexpr const char* kUsd = "USD";
constexpr const char* kPlacement = "placement";
constexpr const char* kError = "error";
constexpr const char* kAdPlatform = "ad_platform";
constexpr const char* kAdSource = "ad_source";
constexpr const char* kAdSourceId = "ad_source_id";
constexpr const char* kAdSourceName = "ad_source_name";
constexpr const char* kAdUnitName = "ad_unit_name";
constexpr const char* kAdFormat = "ad_format";
constexpr const char* kPrecision = "precision";
constexpr const char* kPlayMode = "play_mode";
constexpr const char* kAppLovin = "AppLovin";
constexpr const char* kAdmob = "Admob";
constexpr const char* kNative = "native";
constexpr const char* kVirtualCurrencyName = "virtualCurrencyName";
constexpr const char* kAttributionRevenue = "attribution revenue";
constexpr const char* kUserProperty = "user property ";

// Runs an SDK call so that no exception reaches game code. The second handler is for thrown values
// that do not derive from std::exception and so have no message to log. Only work inside f is
// covered: anything the caller builds beforehand is outside the guard.
template <class F>
void Guarded(const std::string& what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Errorf(kLogPrefix, what, " failed: ", e.what());
    } catch (...) {
        Log::Errorf(kLogPrefix, what, " failed");
    }
}

// Without the services object there is no sink; say so instead of sending.
bool HasSink(const std::string& what) {
    // Only presence is tested. Before Awake and after OnDestroy this is false, so events from
    // those times are dropped, not queued.
    if (AnalyticsManager::Instance()) return true;
    Log::Infof(kLogPrefix, "no AnalyticsManager, not sent: ", what);
    return false;
}

// The common way out for events. It returns nothing, so a caller that goes on to a second service
// must check HasSink again itself.
void Send(const std::string& name, const Params& params) {
    if (!HasSink(name)) return;
    Guarded(name, [&] { sdk::Analytics::LogEvent(name, params); });
}

// Days since the epoch in the current local offset, so a saved time compares by calendar day.
int64_t LocalDay(const engine::DateTime& t, const engine::DateTime& now) {
    // Both days must be taken with the same offset, which is why now's offset replaces the one
    // saved with t. A time saved at 23:30 UTC and read with an offset of 60 minutes falls at 00:30
    // on the next day, so it matches a now later that same local day.
    return engine::DateTime{t.unixMs, now.offsetMinutes}.DayNumber();
}
}  // namespace

void AnalyticsManager::Awake() {
    instance_ = this;
}

void AnalyticsManager::OnEnable() {
    // Tied to enable and disable, so switching the object off and on again leaves one
    // subscription, not two, and the play-day update does not run twice for one event.
    initDone_.Add(this, FirebaseManager::OnInitDone(),
                  [](AnalyticsManager& a) { a.SetUserPropertiesFromRecords(); });
}

void AnalyticsManager::OnDisable() {
    initDone_.Clear();
}

void AnalyticsManager::OnDestroy() {
    // Leaves the reference alone if another AnalyticsManager has taken it over. Otherwise
    // destroying the old object would stop sending for the new one.
    if (instance_.get() == this) instance_.reset();
}

void AnalyticsManager::LogEvent(const std::string& eventName) {
    Send(eventName, {});
}
void AnalyticsManager::LogEvent(const std::string& eventName, const std::string& paramName,
                                const std::string& paramValue) {
    Send(eventName, {{paramName, paramValue}});
}
void AnalyticsManager::LogEvent(const std::string& eventName, const std::string& paramName,
                                const char* paramValue) {
    // Building a std::string from a null pointer is undefined behaviour, so null is sent as empty
    // text.
    Send(eventName, {{paramName, std::string(paramValue ? paramValue : "")}});
}
void AnalyticsManager::LogEvent(const std::string& eventName, const std::string& paramName,
                                int paramValue) {
    // The numeric overloads pass the value on with its own type instead of turning it into text
    // first.
    Send(eventName, {{paramName, paramValue}});
}
void AnalyticsManager::LogEvent(const std::string& eventName, const std::string& paramName,
                                int64_t paramValue) {
    Send(eventName, {{paramName, paramValue}});
}
void AnalyticsManager::LogEvent(const std::string& eventName, const std::string& paramName,
                                double paramValue) {
    Send(eventName, {{paramName, paramValue}});
}

// The parameter set depends on what is known. A placement of "shop" with no error sends both
// parameters, the error being empty. With neither, only an empty placement goes out, and with an
// error alone both are sent.
void AnalyticsManager::LogAdsEvent(const std::string& eventName, const std::string& placement,
                                   const std::string& error) {
    if (!placement.empty()) {
        Send(eventName, {{kPlacement, placement}, {kError, error}});
    } else if (error.empty()) {
        Send(eventName, {{kPlacement, ""}});
    } else {
        // An error is worth keeping even without a placement.
        Send(eventName, {{kPlacement, ""}, {kError, error}});
    }
}

void AnalyticsManager::SetUserproperties(const std::string& nameP, const std::string& valP) {
    // Logged before the sink check, so the value can be read in the log even when nothing is sent.
    Log::Info(kUserPropertiesLog + nameP + "-" + valP);
    if (!HasSink(kUserProperty + nameP)) return;
    Guarded(kUserProperty + nameP, [&] { sdk::Analytics::SetUserProperty(nameP, valP); });
}

void AnalyticsManager::LogLevelStartEvent(int level) {
    Send(AnalyticsEvent::LEVEL_START, {{sdk::Analytics::kParameterLevel, level}});
}
void AnalyticsManager::LogLevelStartNoParamEvent() {
    // Same event name as the version with a level, but with an empty parameter list. The complete
    // and fail pairs work the same way.
    Send(AnalyticsEvent::LEVEL_START, {});
}
void AnalyticsManager::LogLevelCompleteEvent(int level) {
    Send(AnalyticsEvent::LEVEL_COMPLETE, {{sdk::Analytics::kParameterLevel, level}});
}
void AnalyticsManager::LogLevelCompleteNoParamEvent() {
    Send(AnalyticsEvent::LEVEL_COMPLETE, {});
}
void AnalyticsManager::LogLevelFailEvent(int level, int failCount) {
    Send(AnalyticsEvent::LEVEL_FAIL,
         {{sdk::Analytics::kParameterLevel, level}, {"failcount", failCount}});
}
void AnalyticsManager::LogLevelFailNoParamEvent() {
    Send(AnalyticsEvent::LEVEL_FAIL, {});
}
void AnalyticsManager::LogEarnVirtualCurrencyEvent(const std::string& virtualCurrencyName,
                                                   int64_t value, const std::string& source) {
    Send(AnalyticsEvent::EARN_VIRTUAL_CURRENCY, {{kVirtualCurrencyName, virtualCurrencyName},
                                                 {sdk::Analytics::kParameterValue, value},
                                                 {"source", source}});
}
void AnalyticsManager::LogSpendVirtualCurrencyEvent(const std::string& virtualCurrencyName,
                                                    int64_t value, const std::string& item_name) {
    Send(AnalyticsEvent::SPEND_VIRTUAL_CURRENCY, {{kVirtualCurrencyName, virtualCurrencyName},
                                                  {sdk::Analytics::kParameterValue, value},
                                                  {"item_name", item_name}});
}
void AnalyticsManager::LogEventCheckPoint(int checkPoint) {
    // The number becomes part of the event name, not a parameter: checkpoint 3 is sent as
    // "check_point3", so each checkpoint is an event of its own.
    Send(kCheckPoint + std::to_string(checkPoint), {});
}

std::string AnalyticsManager::RevenueText(double value) {
    // NaN and infinity would come out as words, not digits, so they are reported as 0.
    if (!std::isfinite(value)) value = 0;
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    // to_chars writes no terminating zero, so the text is cut at end. It also picks the shorter
    // notation: 0.0125 stays "0.0125", but 0.00001 becomes "1e-05", so a reader of this text must
    // accept an exponent.
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

// Reports one paid impression from the mediation SDK twice: as an analytics event with a numeric
// value, then to attribution. Currency is USD on both routes.
void AnalyticsManager::LogMaxAdRevenue(const std::string& adUnitId,
                                       const sdk::Mediation::AdInfo& adInfo) {
    const double revenue = adInfo.revenue;
    Send(kAdImpression, {{kAdPlatform, kAppLovin},
                         {kAdSource, adInfo.networkName},
                         {kAdUnitName, adInfo.adUnitIdentifier},
                         {kAdFormat, adInfo.adFormat},
                         {kPlacement, adInfo.placement},
                         {sdk::Analytics::kParameterValue, revenue},
                         {sdk::Analytics::kParameterCurrency, kUsd}});
    // Send may have dropped the event without telling, so the sink is checked again before the
    // attribution call. Without this, revenue could reach attribution while analytics is off.
    if (!HasSink(kAttributionRevenue)) return;
    Guarded(kAttributionRevenue, [&] {
        // This map holds text, so the revenue goes through RevenueText. The same amount is also
        // set as a number in data.eventRevenue, and the two must stay equal.
        sdk::StringMap values = {{kAdPlatform, kAppLovin},
                                 {kAdSource, adInfo.networkName},
                                 {kAdUnitName, adInfo.adUnitIdentifier},
                                 {kAdFormat, adInfo.adFormat},
                                 {kPlacement, adInfo.placement},
                                 {sdk::Analytics::kParameterValue, RevenueText(revenue)},
                                 {sdk::Analytics::kParameterCurrency, kUsd}};
        sdk::Attribution::AdRevenueData data;
        data.monetizationNetwork = adInfo.networkName;
        data.mediationNetwork = sdk::Attribution::MediationNetwork::ApplovinMax;
        data.currencyIso4217Code = kUsd;
        data.eventRevenue = revenue;
        sdk::Attribution::LogAdRevenue(data, values);
    });
}

// The AdMob counterpart of LogMaxAdRevenue, with the same two routes. It differs in taking the
// amount in micros, the currency from the paid value, and the ad source from the response, which
// may be missing.
void AnalyticsManager::LogAdImpressionAdmob(const std::string& adFormat,
                                            const sdk::AdValue& adValue,
                                            const sdk::ResponseInfo* responseInfo) {
    // Micros in double precision: a float loses cents on large values.
    const double value = double(adValue.valueMicros) / 1000000.0;
    const std::string precision = sdk::AdValue::PrecisionName(adValue.precision);
    const std::string currency = adValue.currencyCode;
    std::string sourceId, sourceName;
    // Both the response and its loaded adapter can be null. The source id and name then stay empty
    // and the impression is still reported, so revenue is not lost for want of a source.
    if (responseInfo && responseInfo->loadedAdapterResponseInfo) {
        sourceId = responseInfo->loadedAdapterResponseInfo->adSourceId;
        sourceName = responseInfo->loadedAdapterResponseInfo->adSourceName;
    }
    // The event carries the currency code exactly as received, even when empty. The fallback
    // further down applies to the attribution record alone.
    Send(kAdImpression, {{kAdPlatform, kAdmob},
                         {kAdSourceId, sourceId},
                         {kAdSourceName, sourceName},
                         {sdk::Analytics::kParameterValue, value},
                         {kPrecision, precision},
                         {sdk::Analytics::kParameterCurrency, currency}});
    if (!HasSink(kAttributionRevenue)) return;
    Guarded(kAttributionRevenue, [&] {
        sdk::StringMap values = {
            {kAdPlatform, kAdmob},       {kAdSourceId, sourceId},
            {kAdSourceName, sourceName}, {sdk::Analytics::kParameterValue, RevenueText(value)},
            {kPrecision, precision},     {sdk::Analytics::kParameterCurrency, currency}};
        sdk::Attribution::AdRevenueData data;
        data.monetizationNetwork = kAdmob;
        data.mediationNetwork = sdk::Attribution::MediationNetwork::GoogleAdMob;
        // The paid value's own currency; "USD" only when the network gives none.
        data.currencyIso4217Code = currency.empty() ? kUsd : currency;
        data.eventRevenue = value;
        sdk::Attribution::LogAdRevenue(data, values);
    });
}

// Goes to analytics only, with no attribution call. Level and play mode are sent as empty text, so
// the parameters are present without a value.
void AnalyticsManager::LogAdRevenue(const std::string& adFormat, double value,
                                    const std::string& network) {
    Send(kAdRevenueSdk, {{sdk::Analytics::kParameterValue, value},
                         {sdk::Analytics::kParameterCurrency, kUsd},
                         {kAdFormat, adFormat},
                         {sdk::Analytics::kParameterLevel, ""},
                         {kPlayMode, ""},
                         {"ad_network", network}});
}

void AnalyticsManager::LogAdImpressionNativeAdmob(const sdk::AdValue& adValue) {
    // Divides as double, like the other AdMob report: 12500 micros become 0.0125.
    const double value = double(adValue.valueMicros) / 1000000.0;
    Send(kAdImpressionAdmob, {{kAdPlatform, kAdmob},
                              {sdk::Analytics::kParameterValue, value},
                              {kPrecision, sdk::AdValue::PrecisionName(adValue.precision)},
                              {sdk::Analytics::kParameterCurrency, adValue.currencyCode},
                              {kAdFormat, kNative},
                              {sdk::Analytics::kParameterLevel, ""},
                              {kPlayMode, ""}});
    // One native impression gives two analytics events, this one and the one above, both with the
    // same value. The network is left empty.
    LogAdRevenue(kNative, value, "");
}

// Order matters here: the old records are read, then overwritten, then compared with one shared
// reading of the clock. Using a single now keeps the day checks consistent even if midnight passes
// during the call.
void AnalyticsManager::SetUserPropertiesFromRecords() {
    const engine::DateTime now = engine::Clock::Now();
    // Must be read before the save below, or last would equal now and no new day would ever be
    // noticed. On a first start the default is now, so that start counts as the same day.
    const engine::DateTime last = SaveStore::Load<engine::DateTime>(kLastTimePlay, now);
    SaveStore::Save<engine::DateTime>(kLastTimePlay, now);
    // The first start is recorded once, so the retention day can be told later.
    if (!SaveStore::KeyExists(kFirstTimePlay))
        SaveStore::Save<engine::DateTime>(kFirstTimePlay, now);
    // After the block above the key exists, so a first start reads back its own time and later
    // starts read the original one.
    const engine::DateTime first = SaveStore::Load<engine::DateTime>(kFirstTimePlay, now);

    // A new play day is a new calendar day, not a different day of the month.
    int days = SaveStore::Load<int>(kDaysPlayed, 1);
    // Adds one per new day on which the game is started, not per day passed: from 31 January to 1
    // February is one more, and so is coming back after a week. The default of 1 covers the first
    // day, and nothing is stored until a second one comes.
    if (LocalDay(last, now) != LocalDay(now, now)) {
        days += 1;
        SaveStore::Save<int>(kDaysPlayed, days);
    }
    // Stays 0 for the whole first calendar day. After that it counts full 24-hour periods since
    // the first start: first played Monday at 22:00, Tuesday at 08:00 is 36000 seconds and still
    // gives 0, while Tuesday at 23:00 is 90000 seconds and gives 1.
    int64_t retent = 0;
    if (LocalDay(first, now) != LocalDay(now, now))
        retent = int64_t(std::floor(now.SecondsSince(first) / 86400.0));
    // One above the saved high level, so a player with no record is reported as level 1.
    const int level = SaveStore::Load<int>(kHighLevel, 0) + 1;

    // User properties are text, so the numbers are converted. Each call has its own guard, so if
    // one fails the others are still set.
    SetUserproperties("level", std::to_string(level));
    SetUserproperties("retent_type", std::to_string(retent));
    SetUserproperties("days_played", std::to_string(days));
}
