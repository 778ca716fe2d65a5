#pragma once
// The ad-break overlay: counts down once a second of real time, then hides and calls back.
// While a popup of PopupAll is up there is no break: the callback runs at once.
#include <functional>
#include <vector>

#include "engine/core/rx.h"
#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "foundation/singleton.h"

class PopupAll : public UIExample::Singleton<PopupAll> {
  public:
    std::vector<engine::Ref<engine::GameObject>> Popups;
    bool CheckShow() const;
};

namespace Karvex {

class LoadingAdsCanvas : public SingletonMonoBehavier<LoadingAdsCanvas> {
  public:
    static constexpr float kFadeSeconds = 0.5f;

    engine::Ref<engine::GameObject> adsObj;
    float adBreakTimeCount = 3;
    engine::Ref<engine::ui::Text> countTxt;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    bool isLoadToShowAds = false;
    float currentCount = 0;
    float timeUpdate = 0;
    bool isOnAutoInter = false;

    void ShowLoading(std::function<void()> callBack);
    void HideLoading();
    void StopAutoShowAds();
    bool IsCounting() const { return counting_; }

    void OnDestroy() override;

  private:
    void ShowCount();
    engine::rx::Subscription obInter_;
    bool counting_ = false;
};

}  // namespace Karvex
