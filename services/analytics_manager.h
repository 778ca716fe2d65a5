#pragma once
// The game's analytics sink: events to the analytics service, ad revenue to it and to the
// attribution service, and the play-day user properties once the service is ready. Every call
// is static and safe without the services object (a log line, nothing sent); a failing SDK
// call is logged, never passed on to the caller.
#include <cstdint>
#include <string>

#include "engine/engine.h"
#include "engine/sdk/ad_network_types.h"
#include "engine/sdk/mediation.h"
#include "foundation/subscriptions.h"
#include "services/analytics_event.h"

class AnalyticsManager : public engine::Component {
  public:
    // Save-store keys of the play-day records.
    static constexpr const char* kLastTimePlay = "lastTimePlay";
    static constexpr const char* kFirstTimePlay = "firstTimePlay";
    static constexpr const char* kDaysPlayed = "days_played";
    static constexpr const char* kHighLevel = "high_level";

    static AnalyticsManager* Instance() { return instance_.get(); }

    static void LogEvent(const std::string& eventName);
    static void LogEvent(const std::string& eventName, const std::string& paramName,
                         const std::string& paramValue);
    static void LogEvent(const std::string& eventName, const std::string& paramName,
                         const char* paramValue);
    static void LogEvent(const std::string& eventName, const std::string& paramName,
                         int paramValue);
    static void LogEvent(const std::string& eventName, const std::string& paramName,
                         int64_t paramValue);
    static void LogEvent(const std::string& eventName, const std::string& paramName,
                         double paramValue);
    // Ad funnel event: parameters by placement and error.
    static void LogAdsEvent(const std::string& eventName, const std::string& placement,
                            const std::string& error);
    static void SetUserproperties(const std::string& nameP, const std::string& valP);

    static void LogLevelStartEvent(int level);
    static void LogLevelStartNoParamEvent();
    static void LogLevelCompleteEvent(int level);
    static void LogLevelCompleteNoParamEvent();
    static void LogLevelFailEvent(int level, int failCount);
    static void LogLevelFailNoParamEvent();
    static void LogEarnVirtualCurrencyEvent(const std::string& virtualCurrencyName, int64_t value,
                                            const std::string& source);
    static void LogSpendVirtualCurrencyEvent(const std::string& virtualCurrencyName, int64_t value,
                                             const std::string& item_name);
    static void LogEventCheckPoint(int checkPoint);

    // Revenue reports.
    static void LogMaxAdRevenue(const std::string& adUnitId,
                                const engine::sdk::Mediation::AdInfo& adInfo);
    static void LogAdImpressionAdmob(const std::string& adFormat,
                                     const engine::sdk::AdValue& adValue,
                                     const engine::sdk::ResponseInfo* responseInfo);
    static void LogAdRevenue(const std::string& adFormat, double value, const std::string& network);
    static void LogAdImpressionNativeAdmob(const engine::sdk::AdValue& adValue);

    // Revenue as the attribution service receives it: shortest round-trip text with a '.'
    // whatever the device's locale.
    static std::string RevenueText(double value);

    // The service is ready: "level", "retent_type" and "days_played" from the saved records.
    void SetUserPropertiesFromRecords();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    foundation::Subscriptions initDone_;
    static inline engine::Ref<AnalyticsManager> instance_;
};
