/*
 * Shows a countdown overlay and runs the caller's callback when the count reaches zero.
 * ShowLoading keeps the ticking subscription in obInter_, and HideLoading disposes it, so a
 * countdown cut short does not call back. A visible popup skips the overlay altogether.
 */
#include "services/loading_ads_canvas.h"

#include "engine/tween/game_tween.h"
#include "engine/tween_ui/game_tween_ui.h"

using namespace engine;

namespace {
constexpr const char* kNoBreakUnderPopup = "LoadingAdsCanvas: a popup is up; no ad break";
}

bool PopupAll::CheckShow() const {
    // Empty entries are skipped, so the list may hold popups that no longer exist.
    for (const auto& p : Popups)
        if (p && p->activeSelf()) return true;
    return false;
}

namespace Karvex {

void LoadingAdsCanvas::ShowLoading(std::function<void()> callBack) {
    // Skipping the break must not lose what the caller waits for.
    if (PopupAll* popups = PopupAll::Existing(); popups && popups->CheckShow()) {
        Log::Info(kNoBreakUnderPopup);
        if (callBack) callBack();
        return;
    }
    if (canvasGroup) TweenFade(canvasGroup.get(), 1, kFadeSeconds).SetUpdate(true);
    if (adsObj) adsObj->SetActive(true);
    currentCount = adBreakTimeCount;
    ShowCount();
    // A new call replaces a running countdown, and the earlier caller's callback is dropped with
    // it.
    obInter_.Dispose();
    counting_ = true;
    Ref<LoadingAdsCanvas> self(this);
    // With adBreakTimeCount at 3, the text starts at 3, the ticks show 2, 1 and 0, and the third
    // one finishes.
    obInter_ = rx::Interval(1, true).Subscribe([self, callBack] {
        LoadingAdsCanvas* c = self.get();
        if (!c) return;
        c->currentCount -= 1;
        c->ShowCount();
        if (c->currentCount > 0) return;
        std::function<void()> done = callBack;  // the countdown is disposed below
        // Hidden before the callback runs, so the callback may start a new countdown without
        // having it closed here.
        c->HideLoading();
        if (done) done();
    });
    obInter_.AddTo(this);
}

void LoadingAdsCanvas::ShowCount() {
    if (countTxt) countTxt->SetText(std::to_string(int(currentCount)));
}

void LoadingAdsCanvas::HideLoading() {
    if (adsObj) adsObj->SetActive(false);
    if (canvasGroup) {
        // A fade still running would go on changing the alpha after it is set to 0.
        GameTween::Kill(TweenTarget(canvasGroup.get()));
        canvasGroup->SetAlpha(0);
    }
    obInter_.Dispose();
    counting_ = false;
}

void LoadingAdsCanvas::StopAutoShowAds() {
    obInter_.Dispose();
    isOnAutoInter = false;
    HideLoading();
}

void LoadingAdsCanvas::OnDestroy() {
    StopAutoShowAds();
}

}  // namespace Karvex
