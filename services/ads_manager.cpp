#include "services/ads_manager.h"

#include <exception>

#include "engine/device/network.h"
#include "engine/device/screen.h"
#include "engine/device/toast.h"
#include "engine/sdk/attribution.h"
#include "engine/sdk/settings.h"
#include "engine/storage/save_store.h"
#include "foundation/holds.h"
#include "services/analytics_manager.h"
#include "services/mrec_banner_controller.h"
#include "services/native_full_controller.h"
#include "services/remote_config_control.h"

using engine::Log;
using engine::SaveStore;
using engine::Time;
using K = EnumRemoteVarible;
using Mediation = engine::sdk::Mediation;

namespace {
constexpr const char* kAdReady = "ad ready, show ad";
constexpr const char* kFunnelPrefix = "af_";  // the attribution twin of a funnel event
constexpr const char* kShowMrecLog = "ShowMREC";
constexpr const char* kRewardedNotReady = "Rewarded ad not ready";
constexpr float kMrecWidthDp = 300, kMrecHeightDp = 250;

void SetActive(const engine::Ref<engine::GameObject>& g, bool on) {
    if (engine::GameObject* o = g.get()) o->SetActive(on);
}

void Run(const std::function<void()>& fn) {
    if (fn) fn();
}
}  // namespace

bool AdsManager::RemoteBool(K key) {
    return RemoteConfigControl::ValueOrDefault(key).AsBool();
}
int64_t AdsManager::RemoteLong(K key) {
    return RemoteConfigControl::ValueOrDefault(key).AsLong();
}

std::string AdsManager::InterstitialUnit() const {
    return engine::sdk::Settings::Ids().mediationInterstitialUnit;
}
std::string AdsManager::RewardedUnit() const {
    return engine::sdk::Settings::Ids().mediationRewardedUnit;
}
std::string AdsManager::BannerUnit() const {
    return engine::sdk::Settings::Ids().mediationBannerUnit;
}
std::string AdsManager::MrecUnit() const {
    return RemoteConfigControl::ValueOrDefault(K::MREC_AD_UNIT_ID).AsString();
}

// ---- saved flags ----

bool AdsManager::IsRemoveAds() const {
    // Either source is enough. RemoveAds and ResetRemoveAds write just the saved flag, so a reset
    // does not change the result while removeAds is true.
    return removeAds || SaveStore::Load<bool>(kIsRemoveAds, false);
}
bool AdsManager::IsShowInter() {
    return SaveStore::Load<bool>(kIsShowInter, false);
}
void AdsManager::SetIsShowInter(bool on) {
    SaveStore::Save<bool>(kIsShowInter, on);
}
void AdsManager::RemoveAds() {
    SaveStore::Save<bool>(kIsRemoveAds, true);
}
void AdsManager::ResetRemoveAds() {
    SaveStore::Save<bool>(kIsRemoveAds, false);
}

bool AdsManager::CheckInternet() const {
    return engine::Network::IsReachable();
}

void AdsManager::ShowMessage(const std::string& msg) {
    engine::Toast::Show(msg, engine::ToastLength::Short);
}

// ---- funnel ----

void AdsManager::Funnel(const std::string& eventName, const std::string& placement) {
    const std::string attributionEvent = kFunnelPrefix + eventName;
    std::string failure;
    // A failure here is logged and swallowed, so the analytics event still goes out and the ad
    // flow that called Funnel carries on.
    try {
        engine::sdk::Attribution::SendEvent(attributionEvent);
    } catch (const std::exception& e) {
        failure = std::string(" failed: ") + e.what();
    } catch (...) {
        failure = " failed";
    }
    if (!failure.empty()) Log::Errorf("Attribution: ", attributionEvent, failure);
    AnalyticsManager::LogAdsEvent(eventName, placement, "");
}

// ---- interstitial gate ----

void AdsManager::ShowInterstitial(std::function<void()> actionDone, const std::string& placement,
                                  bool ignoreCapping, bool /*isShowNative*/) {
    Gate(std::move(actionDone), placement, ignoreCapping, false);
}

void AdsManager::ShowInterstitialIgnoreRate(std::function<void()> actionDone,
                                            const std::string& placement, bool ignoreCapping,
                                            bool /*isShowNative*/) {
    Gate(std::move(actionDone), placement, ignoreCapping, true);
}

void AdsManager::Gate(std::function<void()> actionDone, const std::string& placement,
                      bool ignoreCapping, bool ignoreRate) {
    // A win opens the gate without the remote switch or the saved flag, and passes the capping
    // below; with ignoreRate it is not looked at.
    const bool win = !ignoreRate && isShowInterWin && isShowInterWin();
    const bool entry = ignoreRate ? RemoteBool(K::inter_ad_on_off)
                                  : win || (RemoteBool(K::inter_ad_on_off) && IsShowInter());
    if (!entry) {
        Run(actionDone);
        return;
    }
    _intersPlacement = placement;
    Funnel("inters_call_show", _intersPlacement);
    _isCanShowAOAWhenBackToGame = false;

    // Removed ads mean no interstitial, the core's one-shot flag included.
    const bool removed = IsRemoveAds();
    // With _timeCloseAds at 100 s and a capping time of 30, calls before 130 are capped and one at
    // 130 is not.
    const bool capped =
        Time::unscaledTime() < _timeCloseAds + float(RemoteLong(K::inter_ad_capping_time));
    // Removed ads block in every case; ignoreCapping or a win lifts just the capping.
    const bool pass = !removed && ((!capped || ignoreCapping) || win);
    if (!pass) {
        _isCanShowAOAWhenBackToGame = true;
        Run(actionDone);
        return;
    }
    // Cleared once the gate is passed, so a win blocked by removed ads is not used up.
    if (!ignoreRate && clearShowInterWin) clearShowInterWin();
    Funnel("inters_passed_capping_time", _intersPlacement);

    if (Mediation::IsInterstitialReady(InterstitialUnit())) {
        Funnel("inters_available", _intersPlacement);
        Log::Info(kAdReady);
        // Stored before the show call, so it is in place however soon the ad ends. The return flag
        // stays false on this path.
        KeepCallBackInters(std::move(actionDone));
        Mediation::ShowInterstitial(InterstitialUnit(), _intersPlacement);
        return;
    }
    // No fill: the native panel stands in if it can, and actionDone runs below without waiting for
    // a panel to close.
    ShowNativeFull();
    // The stand-in panel counts as a full-screen ad for capping, so a run without fill does
    // not put it up on every button.
    _timeCloseAds = Time::unscaledTime();
    LoadInterstitial();
    _isCanShowAOAWhenBackToGame = true;
    Run(actionDone);
    if (_isShowMRECWhenIntersFailed) ShowIntersFake();
}

void AdsManager::KeepCallBackInters(std::function<void()> actionDone) {
    // A callback still waiting for the native panel is kept: it runs first, then the new one.
    if (_callBackInters && actionDone) {
        // If A is waiting and B comes, one run calls A, then B; an empty newcomer leaves A as it
        // is.
        _callBackInters = [first = std::move(_callBackInters), next = std::move(actionDone)] {
            first();
            next();
        };
    } else if (actionDone) {
        _callBackInters = std::move(actionDone);
    }
}

void AdsManager::RunCallBackInters() {
    // Emptied before running, so a callback that stores a new one does not lose it.
    auto cb = std::move(_callBackInters);
    _callBackInters = nullptr;
    Run(cb);
}

bool AdsManager::ShowNativeFull() {
    NativeFullController* n = NativeFullController::I();
    return n && n->ShowNativeFull();
}

// ---- rewarded ----

void AdsManager::ShowRewarded(std::function<void()> callBack, const std::string& placement,
                              std::function<void()> onNoReward) {
    _rewardPlacement = placement;
    // The reward is granted without a video, and no funnel event is sent.
    if (removeAds) {
        Run(callBack);
        return;
    }
    _isCanShowAOAWhenBackToGame = false;
    Funnel("rewarded_call_show", _rewardPlacement);
    if (Mediation::IsRewardedAdReady(RewardedUnit())) {
        Funnel("rewarded_available", _rewardPlacement);
        // A request still waiting for its video's end gets its outcome before it is replaced.
        EndReward(false);
        _callBackReward = std::move(callBack);
        callBackNoReward_ = std::move(onNoReward);
        rewardShowing_ = true;
        rewardGranted_ = false;
        Mediation::ShowRewardedAd(RewardedUnit());
        return;
    }
    _isCanShowAOAWhenBackToGame = true;
    Log::Info(kRewardedNotReady);
    Run(onNoReward);
}

// Closes the open request once; a second call finds rewardShowing_ false and returns. The state is
// cleared before noReward runs, so that callback can start a new ShowRewarded without having its
// callbacks wiped. With granted true both callbacks are dropped without being run, so the reward
// has to be paid out before this call.
void AdsManager::EndReward(bool granted) {
    if (!rewardShowing_) return;
    rewardShowing_ = false;
    auto noReward = std::move(callBackNoReward_);
    callBackNoReward_ = nullptr;
    _callBackReward = nullptr;
    if (!granted) Run(noReward);
}

// ---- banner and MREC ----

void AdsManager::ShowBanner() {
    // While the controller's _isShow is set, the mediation banner stays down.
    if (MrecBannerController* z = MrecBannerController::I(); z && z->_isShow) return;
    if (IsRemoveAds()) return;
    if (!RemoteBool(K::banner_ad_on_off)) return;
    Mediation::ShowBanner(BannerUnit());
}

void AdsManager::ShowBanner(Position viewPosition) {
    Mediation::UpdateBannerPosition(BannerUnit(), viewPosition);
    ShowBanner();
}

void AdsManager::HideBanner() {
    Mediation::HideBanner(BannerUnit());
}

void AdsManager::ShowMRec() {
    if (IsRemoveAds() || !RemoteBool(K::mrec_ad_on_off)) return;
    if (MrecBannerController* z = MrecBannerController::I()) z->HideBanner();
    Mediation::ShowMRec(MrecUnit());
    isMrecShow_ = true;
}

void AdsManager::ShowMRec(Position viewPosition) {
    Mediation::UpdateMRecPosition(MrecUnit(), viewPosition);
    ShowMRec();
}

void AdsManager::ShowMRec(engine::Vec2 pixelPosition) {
    // The caller gives pixels and the position is passed on divided by the density: 90 px at
    // density 3 become 30. A density of zero or less counts as 1, which avoids a division by zero.
    float density = Mediation::GetScreenDensity();
    if (density <= 0) density = 1;
    Mediation::UpdateMRecPosition(MrecUnit(), pixelPosition.x / density, pixelPosition.y / density);
    ShowMRec();
}

engine::Vec2 AdsManager::GetMRecPixelSize() const {
    float d = Mediation::GetScreenDensity();
    return {kMrecWidthDp * d, kMrecHeightDp * d};
}

// At density 3 the ad measures 900 x 750 px; in a safe area of 1080 x 2220 it goes to x = (1080 -
// 900) * 0.5 = 90 and y = (2220 - 750) * 0.8 = 1176.
void AdsManager::ShowMrecCustom() {
    engine::Vec2 size = GetMRecPixelSize();
    engine::Rect safe = engine::Screen::SafeArea();
    // Tested here as well as in ShowMRec, since otherwise the custom flag and the _showMrec event
    // would follow although no MREC came up.
    if (IsRemoveAds() || !RemoteBool(K::mrec_ad_on_off)) return;
    Log::Info(kShowMrecLog);
    // Measured from the top-left: centred, four fifths of the free height down.
    ShowMRec(engine::Vec2{(safe.width - size.x) * 0.5f, (safe.height - size.y) * 0.8f});
    isMrecCustomShow_ = true;
    _showMrec.Invoke();
}

void AdsManager::HideMRec() {
    Mediation::HideMRec(MrecUnit());
    isMrecShow_ = false;
    _hideMrec.Invoke();
}

// Unlike HideMRec, leaves isMrecShow_ as it is and raises no _hideMrec event.
void AdsManager::HideMrecNoCheck() {
    Mediation::HideMRec(MrecUnit());
}

// ---- app-open ----

void AdsManager::ShowAOA(bool /*isFirstTime*/) {
    if (IsRemoveAds()) return;
    Run(onShowAppOpen);
}

// ---- fake interstitial ----

void AdsManager::Update() {
    using engine::Input, engine::KeyCode;
    if (!Input::GetKeyDown(KeyCode::Escape)) return;
    // The native panel is asked about the key only when the fake one is not up.
    NativeFullController* native = NativeFullController::I();
    if (isIntersFakeShow_) {
        // Taken even while the button is hidden: the panel covers the screen.
        engine::GameObject* close = _btnCloseMrecFake.get();
        if (close && close->activeInHierarchy()) CloseIntersFake_OnClick();
        Input::TakeKey(KeyCode::Escape);
    } else if (native && native->BackKey()) {
        Input::TakeKey(KeyCode::Escape);
    }
}

void AdsManager::ShowIntersFake() {
    // The panel is built around the MREC, so without a loaded one nothing is shown and no pause is
    // taken.
    if (!_isMrecLoaded) return;
    foundation::GamePause().Hold(kFakePauseHolder);
    _timeCloseAds = Time::unscaledTime();
    // Set before the coroutine starts, so Update already takes the Back key while the close button
    // is hidden.
    isIntersFakeShow_ = true;
    StartCoroutine(IE_ShowIntersFake());
}

engine::Routine AdsManager::IE_ShowIntersFake() {
    SetActive(_btnCloseMrecFake, false);
    SetActive(_panelIntersFake, true);
    Mediation::UpdateMRecPosition(MrecUnit(), Position::Centered);
    Mediation::ShowMRec(MrecUnit());
    // Has to be real time: the hold taken in ShowIntersFake keeps game time still, and a scaled
    // wait would not end.
    co_await engine::WaitForSecondsRealtime(_timeDelayShowBtnCloseIntersFake);
    SetActive(_btnCloseMrecFake, true);
}

void AdsManager::CloseIntersFake_OnClick() {
    isIntersFakeShow_ = false;
    // The native panel underneath keeps time still until it is closed itself.
    foundation::GamePause().Release(kFakePauseHolder);
    HideMRec();
    SetActive(_panelIntersFake, false);
    // Capping now counts from the close, replacing the time set when the panel opened.
    _timeCloseAds = Time::unscaledTime();
}

// ---- return from the background ----

void AdsManager::OnApplicationPause(bool paused) {
    if (paused) {
        _timeStartPause = engine::Clock::UtcNow();
        return;
    }
    // A resume with no pause before it is no return from the background.
    if (!_timeStartPause) return;
    const double away = engine::Clock::UtcNow().SecondsSince(*_timeStartPause);
    _timeStartPause.reset();
    const bool allowed = RemoteBool(K::open_ad_on_off) && !IsRemoveAds() &&
                         _isCanShowAOAWhenBackToGame && !IsLoading;
    // With a threshold of 15 s, an absence of 10 s is ignored, while 15 or 20 s goes on to the ad.
    if (!allowed || away < double(RemoteLong(K::time_pause_to_show_AOA))) return;
    // Capping is ignored, yet Gate still needs either a win or both the remote switch and the
    // saved flag.
    ShowInterstitial([] {}, kPlacementSwitchApp, true, false);
}
