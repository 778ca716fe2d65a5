#pragma once
// The start-up loader: opens a chosen scene behind a timed bar, asks for the app-open ad near the
// end, counts app openings, keeps the screen awake, fixes the frame rate and watches the
// internet, holding game time while the device is offline. It lives for the whole run; a copy
// in a later scene removes itself.
#include <memory>
#include <string>

#include "app/scene_name.h"
#include "engine/core/rx.h"
#include "engine/engine.h"
#include "engine/ui/image.h"
#include "foundation/singleton.h"

class SdkAutoInitializer : public SingletonMonoBehavier<SdkAutoInitializer> {
  public:
    static constexpr float kWatchPeriod = 2;  // seconds of real time
    static constexpr float kStep = 0.02f;
    static constexpr float kShowAoaBelow = 3;
    static constexpr int kFrameRate = 60;
    static constexpr const char* kStepLoadScene = "=== Step LoadSceneAsync ===";

    bool enableDebugLog = true;
    SceneName sceneNameToLoad = SceneName::Splash;
    float timeLoading = 8;
    engine::Ref<engine::ui::Image> progressBar;
    engine::LoadSceneMode loadSceneMode = engine::LoadSceneMode::Single;
    std::string packageName;
    bool init = false;

    static bool InternetAvailable();
    // True while the internet watch holds game time at zero.
    static constexpr const char* kPauseHolder = "InternetWatch";
    bool IsHoldingGameTime() const { return ownPause_; }

    engine::Routine Init(std::shared_ptr<engine::AsyncOperation> op);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void WatchTick();
    engine::Routine Loading();
    bool duplicate_ = false;
    bool ownPause_ = false;
    engine::rx::Subscription internetObservable_;
};
