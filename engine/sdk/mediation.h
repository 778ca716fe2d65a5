#pragma once
// Stand-in for the ad mediation SDK: interstitial, rewarded, banner and medium-rectangle
// (MREC) units. Every answer comes later on the main thread through the events below; fill,
// latency, display failures, rewards and revenue come from the "mediation" settings and
// MediationScript. A full-screen show raises the application pause (Sdk::onAppPause) on open
// and its resume on close.
#include <string>

#include "engine/core/math.h"
#include "engine/sdk/event.h"

namespace engine::sdk {

class Mediation {
  public:
    enum class Format { Interstitial, Rewarded, Banner, Mrec };
    enum class Position {
        TopLeft,
        TopCenter,
        TopRight,
        Centered,
        CenterLeft,
        CenterRight,
        BottomLeft,
        BottomCenter,
        BottomRight
    };
    enum class ErrorCode {
        NoFill,
        NotInitialized,
        NotReady,
        DisplayFailed,
        AlreadyShowing,
        InvalidAdUnit
    };

    struct AdInfo {
        std::string adUnitIdentifier;
        std::string adFormat;  // "INTER", "REWARDED", "BANNER", "MREC"
        std::string networkName;
        std::string networkPlacement;
        std::string placement;
        double revenue = 0;  // USD per impression
        std::string revenuePrecision;
    };
    struct ErrorInfo {
        ErrorCode code = ErrorCode::NoFill;
        std::string message;
    };
    struct Reward {
        std::string label;
        int amount = 0;
    };
    struct SdkConfiguration {
        bool isSuccessfullyInitialized = false;
        std::string countryCode;
    };

    using AdEvent = Event<const std::string& /*unit*/, const AdInfo&>;
    using ErrorEvent = Event<const std::string& /*unit*/, const ErrorInfo&>;
    struct FullscreenEvents {
        AdEvent OnAdLoaded;
        ErrorEvent OnAdLoadFailed;
        AdEvent OnAdDisplayed;
        Event<const std::string&, const ErrorInfo&, const AdInfo&> OnAdDisplayFailed;
        AdEvent OnAdClicked;
        AdEvent OnAdHidden;
        Event<const std::string&, const Reward&, const AdInfo&>
            OnAdReceivedReward;  // rewarded only
        AdEvent OnAdRevenuePaid;
    };
    struct AdViewEvents {
        AdEvent OnAdLoaded;
        ErrorEvent OnAdLoadFailed;
        AdEvent OnAdClicked;
        AdEvent OnAdRevenuePaid;
        // A desktop banner never expands; present so handlers can be registered.
        AdEvent OnAdExpanded;
        AdEvent OnAdCollapsed;
    };

    static void SetSdkKey(const std::string& key);
    static void SetUserId(const std::string& userId);
    static void InitializeSdk();
    static bool IsInitialized();
    static Event<const SdkConfiguration&>& OnSdkInitialized();
    static float GetScreenDensity();

    static void LoadInterstitial(const std::string& unit);
    static bool IsInterstitialReady(const std::string& unit);
    static void ShowInterstitial(const std::string& unit, const std::string& placement = "",
                                 const std::string& customData = "");
    static void LoadRewardedAd(const std::string& unit);
    static bool IsRewardedAdReady(const std::string& unit);
    static void ShowRewardedAd(const std::string& unit, const std::string& placement = "",
                               const std::string& customData = "");

    // Creating an ad view starts its load; it is drawn once loaded and shown.
    static void CreateBanner(const std::string& unit, Position position);
    static void SetBannerExtraParameter(const std::string& unit, const std::string& key,
                                        const std::string& value);
    static void SetBannerBackgroundColor(const std::string& unit, Color colour);
    static void SetBannerWidth(const std::string& unit, float widthDp);
    static void ShowBanner(const std::string& unit);
    static void HideBanner(const std::string& unit);
    static void UpdateBannerPosition(const std::string& unit, Position position);
    static void UpdateBannerPosition(const std::string& unit, float xDp,
                                     float yDp);  // from top-left

    static void CreateMRec(const std::string& unit, Position position);
    static void ShowMRec(const std::string& unit);
    static void HideMRec(const std::string& unit);
    static void UpdateMRecPosition(const std::string& unit, Position position);
    static void UpdateMRecPosition(const std::string& unit, float xDp, float yDp);  // from top-left

    static FullscreenEvents& InterstitialEvents();
    static FullscreenEvents& RewardedEvents();
    static AdViewEvents& BannerEvents();
    static AdViewEvents& MRecEvents();

    static const char* FormatLabel(Format format);
    static const char* ErrorText(ErrorCode code);

    static void Reset();  // see Sdk::Reset
};

// Test control. Per unit id; what is not scripted comes from the settings of the unit's format.
class MediationScript {
  public:
    static void SetFill(const std::string& unit, bool fill);
    static void SetLoadLatency(const std::string& unit, double seconds);
    static void SetDisplayFails(const std::string& unit, bool fails);
    static void SetReward(const std::string& unit, bool grantsReward);
    static void SetRevenue(const std::string& unit, double revenue);
    // Whether an ad view of the unit is drawn right now.
    static bool IsAdViewVisible(const std::string& unit);
};

}  // namespace engine::sdk
