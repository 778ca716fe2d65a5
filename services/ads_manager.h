#pragma once
// The one entry point for ads: the mediation SDK's interstitial, rewarded, banner and MREC
// under the game's rules (the interstitial gate and capping, the native panel after every
// interstitial, the fake interstitial, the interstitial on return from the background, load
// retries, the ad funnel, remove-ads).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/sdk/event.h"
#include "engine/sdk/mediation.h"
#include "foundation/subscriptions.h"
#include "services/remote_varible.h"

enum class TypeAds { Banner = 1, Inters = 2, Rewarded = 4, Mrec = 8 };
constexpr TypeAds operator|(TypeAds a, TypeAds b) {
    return TypeAds(int(a) | int(b));
}
constexpr bool HasFlag(TypeAds set, TypeAds f) {
    return (int(set) & int(f)) != 0;
}

class AdsManager : public engine::Component {
  public:
    using Position = engine::sdk::Mediation::Position;

    // Save-store keys.
    static constexpr const char* kIsRemoveAds = "IsRemoveAds";
    static constexpr const char* kCountOpenGame = "CountOpenGame";
    static constexpr const char* kIsShowInter = "isShowInter";
    static constexpr const char* kPlacementSwitchApp = "switch_app_show_inter_Max";
    static constexpr const char* kFakePauseHolder = "IntersFake";

    // Null when the services object is absent.
    static AdsManager* Instance() { return instance_.get(); }

    // Hooks the core game sets: its one-shot "show an interstitial now" flag
    // (GlobalConfig.IsShowInterWin), read and cleared by the gate.
    static inline std::function<bool()> isShowInterWin;
    static inline std::function<void()> clearShowInterWin;
    // Hooks the app-open manager sets: load and show its ad.
    static inline std::function<void()> onLoadAppOpen;
    static inline std::function<void()> onShowAppOpen;

    // Designer values.
    TypeAds _typeAds = TypeAds::Banner | TypeAds::Inters | TypeAds::Rewarded | TypeAds::Mrec;
    bool _isShowBannerOnLoad = false;
    Position _defaultBannerPosition = Position::BottomCenter;
    Position _defaultMRECPosition = Position::Centered;
    engine::Ref<engine::GameObject> _panelIntersFake;
    engine::Ref<engine::GameObject> _btnCloseMrecFake;
    float _timeDelayShowBtnCloseIntersFake = 5;
    bool _isShowMRECWhenIntersFailed = false;
    bool removeAds = false;

    // State.
    std::function<void()> _callBackInters;
    std::function<void()> _callBackReward;
    int _interstitialRetryAttempt = 0;
    int _rewardedRetryAttempt = 0;
    // Empty until the application has gone to the background.
    std::optional<engine::DateTime> _timeStartPause;
    float _timeCloseAds = -999;
    bool _isCanShowAOAWhenBackToGame = false;
    bool _isMrecLoaded = false;
    std::string _intersPlacement;
    std::string _rewardPlacement;
    // True while the loading panel is up (set by it).
    bool IsLoading = false;
    engine::sdk::Event<> _showMrec;
    engine::sdk::Event<> _hideMrec;

    bool IsMrecShow() const { return isMrecShow_; }
    bool IsMrecCustomShow() const { return isMrecCustomShow_; }
    bool IsMrecLoaded() const { return _isMrecLoaded; }
    bool IsIntersFakeShow() const { return isIntersFakeShow_; }

    // Interstitial behind the gate; actionDone runs exactly once, when the flow is over.
    void ShowInterstitial(std::function<void()> actionDone, const std::string& placement,
                          bool ignoreCapping, bool isShowNative);
    void ShowInterstitialIgnoreRate(std::function<void()> actionDone, const std::string& placement,
                                    bool ignoreCapping, bool isShowNative);
    // callBack runs only when a reward is earned (at once when ads are removed by design);
    // onNoReward runs instead when the video is not ready, fails to show or is closed early.
    void ShowRewarded(std::function<void()> callBack, const std::string& placement,
                      std::function<void()> onNoReward = nullptr);

    void ShowBanner();
    void ShowBanner(Position viewPosition);
    void HideBanner();
    void ShowMRec();
    void ShowMRec(Position viewPosition);
    void ShowMRec(engine::Vec2 pixelPosition);
    void ShowMrecCustom();
    void HideMRec();
    void HideMrecNoCheck();
    engine::Vec2 GetMRecPixelSize() const;
    // Creates and loads the MREC again (the MREC zone asks for it when none has loaded).
    void LoadMREC();

    void ShowAOA(bool isFirstTime);
    void TryToReInit();
    bool CheckInternet() const;
    bool IsRemoveAds() const;
    // The saved switch; it exists with or without the services object.
    static bool IsShowInter();
    static void SetIsShowInter(bool on);
    void Init();
    void RemoveAds();
    void ResetRemoveAds();
    void CloseIntersFake_OnClick();
    void ShowMessage(const std::string& msg);

    // The native panel closed: the waiting interstitial callback runs once.
    void RunCallBackInters();

    std::string InterstitialUnit() const;
    std::string RewardedUnit() const;
    std::string BannerUnit() const;
    std::string MrecUnit() const;

    void Awake() override;
    void Start() override;
    // The back key on the fake interstitial and the native panel: closes the top one once its
    // close button shows, and is then not the game's.
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

  private:
    void OnSdkInitialized();
    void RegisterHandlers();
    void StartInterstitial();
    void StartRewarded();
    void StartBanner();
    void StartMrec();
    void CreateBanner();
    void CreateMrec();

    void LoadInterstitial();
    void LoadRewardedAd();
    void ScheduleRetry(int& attempt, const char* name, void (AdsManager::*load)());

    void Gate(std::function<void()> actionDone, const std::string& placement, bool ignoreCapping,
              bool ignoreRate);
    void KeepCallBackInters(std::function<void()> actionDone);
    // False when the panel stays shut (then nothing waits for its close).
    bool ShowNativeFull();
    void ShowIntersFake();
    engine::Routine IE_ShowIntersFake();
    void EndReward(bool granted);

    void Funnel(const std::string& eventName, const std::string& placement);
    static bool RemoteBool(EnumRemoteVarible key);
    static int64_t RemoteLong(EnumRemoteVarible key);

    bool isMrecShow_ = false;
    bool isMrecCustomShow_ = false;
    bool isIntersFakeShow_ = false;
    bool initRequested_ = false;
    bool formatsStarted_ = false;
    bool rewardShowing_ = false;
    bool rewardGranted_ = false;
    std::function<void()> callBackNoReward_;
    int sdkInitToken_ = 0;
    foundation::Subscriptions subscriptions_;
    static inline engine::Ref<AdsManager> instance_;
};
