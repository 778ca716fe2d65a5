/*
 * Runs the start-up: Awake settles which copy stays, then Start sets up the device and begins two
 * independent jobs, the internet watch and the timed scene load. The load keeps the new scene from
 * activating until its countdown ends. A copy that loses in Awake sets duplicate_, which makes its
 * Start and OnDestroy do nothing.
 */
#include "services/sdk_auto_initializer.h"

#include "app/data_manager.h"
#include "engine/device/app_info.h"
#include "engine/device/network.h"
#include "engine/device/screen.h"
#include "foundation/holds.h"
#include "services/ads_manager.h"

using namespace engine;

namespace {
constexpr const char* kSteps[] = {
    "=== Step Data ===", "=== Step ATT ===", "=== Step AppsFlyers ===", "=== Step Firebase ===",
    "=== Step AOA ===",  "=== Step Ads ===", "=== Step Show AOA ==="};

}  // namespace

bool SdkAutoInitializer::InternetAvailable() {
    return Network::Reachability() != NetworkReachability::NotReachable;
}

void SdkAutoInitializer::Awake() {
    if (SdkAutoInitializer* first = instance.get(); first && first != this) {
        duplicate_ = true;
        Destroy(gameObject());
        return;
    }
    instance = this;
    if (packageName.empty()) packageName = AppInfo::PackageName();
}

void SdkAutoInitializer::OnDestroy() {
    if (duplicate_) return;
    if (instance.get() == this) instance.reset();
    // Without this the hold would outlast the watch that is meant to release it.
    if (ownPause_) foundation::GamePause().Release(kPauseHolder);
}

void SdkAutoInitializer::Start() {
    if (duplicate_) return;
    init = false;
    DataManager::SetOpenAppCount(DataManager::OpenAppCount() + 1);
    DontDestroyOnLoad(gameObject());
    Screen::SetSleepTimeout(Screen::kNeverSleep);
    Screen::SetTargetFrameRate(kFrameRate);
    Log::SetEnabled(enableDebugLog);

    // The callback checks a Ref, so a tick after destruction does nothing.
    Ref<SdkAutoInitializer> self(this);
    internetObservable_ = rx::Interval(kWatchPeriod, true).Subscribe([self] {
        if (SdkAutoInitializer* s = self.get()) s->WatchTick();
    });
    internetObservable_.AddTo(this);

    Log::Info(kStepLoadScene);
    StartCoroutine(Loading());
}

// Holds game time while offline and gives back only the pause it took itself, so a consent
// hold, a native panel or a fake interstitial keeps its own.
void SdkAutoInitializer::WatchTick() {
    if (!InternetAvailable()) {
        ownPause_ = true;
        foundation::GamePause().Hold(kPauseHolder);
        return;
    }
    if (!ownPause_) return;
    ownPause_ = false;
    foundation::GamePause().Release(kPauseHolder);
}

// t falls by nominal steps, so late waits stretch the bar beyond timeLoading. With 8 seconds the
// fill is 0 at first and 0.75 at t = 2, and the ad is asked for once t is under 3, about 5 seconds
// in. A timeLoading of 0 skips the loop, and with it the division and the ad.
Routine SdkAutoInitializer::Loading() {
    const char* scene = SceneNameText(sceneNameToLoad);
    std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync(scene, loadSceneMode);
    if (!op) {
        Log::Errorf("SdkAutoInitializer: scene \"", scene, "\" is not in the build; staying here");
        co_return;
    }
    op->allowSceneActivation = false;
    float t = timeLoading;
    bool aoaAsked = false;
    while (t > 0) {
        if (progressBar) progressBar->SetFillAmount(1 - t / timeLoading);
        co_await WaitForSeconds(kStep);
        if (t < kShowAoaBelow && !aoaAsked) {
            // Set even when there is no AdsManager, so the request is made at most once.
            aoaAsked = true;
            if (AdsManager* ads = AdsManager::Instance()) ads->ShowAOA(true);
        }
        t -= kStep;
    }
    op->allowSceneActivation = true;
    init = true;
}

Routine SdkAutoInitializer::Init(std::shared_ptr<AsyncOperation>) {
    for (const char* line : kSteps)
        Log::Info(line);
    co_await NextFrame();
}
