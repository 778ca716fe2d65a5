/*
 * Runs the rating flow from the advance review request to the popup, its stars and the store.
 * Start asks for the review information; a fifth-star tap spends it in LaunchReview, which asks
 * again if none is held and falls back to the store's web page on failure. ShowPopup and HidePopup
 * share sequence1, so each kills the other's animation before starting its own, while sequence2
 * carries the feedback view. The rated flag lives in the preferences and stops level-based
 * showings. ButtonScale animates presses separately.
 */
#include "music_mode/popups/rate_manager.h"

#include "engine/device/app_info.h"
#include "engine/device/launcher.h"
#include "engine/storage/player_prefs.h"
#include "engine/tween/game_tween.h"
#include "engine/tween_ui/game_tween_ui.h"
#include "services/remote_config_control.h"

using namespace engine;

namespace Yarro::Rate {

bool RateManager::IsRated() {
    return PlayerPrefs::GetInt(kIsRatedKey, 0) == 1;
}

void RateManager::SetIsRated(bool v) {
    PlayerPrefs::SetInt(kIsRatedKey, v ? 1 : 0);
    PlayerPrefs::Save();
}

void RateManager::Start() {
    initRoutine_ = StartCoroutine(InitReview(false));
}

void RateManager::OnDestroy() {
    sequence1.Kill();
    sequence2.Kill();
}

// With `force` false a failure leaves only a warning, and _playReviewInfo stays invalid so that
// LaunchReview asks again; with `force` true the failure opens the store page at once.
Routine RateManager::InitReview(bool force) {
    initRunning_ = true;
    // A fresh answer box each request: a late answer to a stopped request lands in the old one.
    initWait_ = std::make_shared<ReviewWait>();
    StoreReview::RequestReviewFlow([wait = initWait_](const ReviewRequestResult& r) {
        wait->request = r;
        wait->done = true;
    });
    // The wait reads the box through the component, never by holding it.
    co_await WaitUntil([this] { return initWait_->done; });
    initRunning_ = false;
    const ReviewRequestResult result = initWait_->request;
    if (result.error != ReviewError::None) {
        Log::Warningf("RateManager: no review flow (", StoreReview::Name(result.error), ")");
        if (force) DirectlyOpen();
        co_return;
    }
    _playReviewInfo = result.info;
}

void RateManager::ShowPopup() {
    if (objSubmitGray) objSubmitGray->SetActive(true);
    if (objSubmitGreen) objSubmitGreen->SetActive(false);
    for (auto& s : starsOn)
        if (s) s->SetActive(false);
    showFB = false;
    if (feedbackObj) feedbackObj->SetActive(false);
    if (titleObject) titleObject->SetActive(true);
    if (canvas) canvas->SetEnabled(true);
    if (canvasGroup) canvasGroup->SetBlocksRaycasts(true);
    if (container) container->SetAnchoredPosition({container->anchoredPosition().x, -panelHeight});
    // Listeners left from an earlier showing go first, since the callback below adds one each
    // time; otherwise one tap could call HidePopup several times.
    if (btnBackdrop) btnBackdrop->onClick.RemoveAllListeners();

    sequence1.Kill();
    sequence1 = GameTween::Sequence();
    if (canvasGroup) {
        canvasGroup->SetAlpha(0);
        sequence1.Join(TweenFade(canvasGroup.get(), 1, effectTime).SetEase(Ease::Linear));
    }
    if (container)
        sequence1.Join(TweenAnchorPosY(container.get(), 0, effectTime).SetEase(Ease::Linear));
    Ref<RateManager> self(this);
    // The backdrop closes the popup only once the panel has arrived.
    sequence1.AppendCallback([self] {
        if (self && self->btnBackdrop)
            self->btnBackdrop->onClick.AddListener([self] {
                if (self) self->HidePopup();
            });
    });
    sequence1.SetUpdate(true);
    PlayerPrefs::SetInt(kIsCallShowRateKey, 1);
    PlayerPrefs::Save();
}

void RateManager::HidePopup() {
    if (btnBackdrop) btnBackdrop->onClick.RemoveAllListeners();
    // Killing a showing still under way also drops its last callback, which would otherwise hook
    // the backdrop of a closing popup.
    sequence1.Kill();
    sequence1 = GameTween::Sequence();
    if (container)
        sequence1.Join(
            TweenAnchorPosY(container.get(), -panelHeight, effectTime).SetEase(Ease::Linear));
    if (canvasGroup)
        sequence1.Join(TweenFade(canvasGroup.get(), 0, effectTime).SetEase(Ease::Linear));
    Ref<RateManager> self(this);
    sequence1.AppendCallback([self] {
        if (!self) return;
        if (self->canvas) self->canvas->SetEnabled(false);
        // Closed, it must not take the taps meant for the screen under it.
        if (self->canvasGroup) self->canvasGroup->SetBlocksRaycasts(false);
    });
    sequence1.SetUpdate(true);
}

void RateManager::OnStarClick(int value) {
    if (objSubmitGray) objSubmitGray->SetActive(false);
    if (objSubmitGreen) objSubmitGreen->SetActive(true);
    for (int i = 0; i < int(starsOn.size()); ++i)
        if (starsOn[i]) starsOn[i]->SetActive(i <= value);
    // `value` counts from 0: the fifth star passes 4 and goes to the store review, while 3 (four
    // stars) or less opens the feedback view.
    if (value > 3) {
        RateAndReview();
        SetIsRated(true);
        return;
    }
    if (showFB) return;
    showFB = true;
    if (feedbackObj) {
        feedbackObj->transform()->SetLocalScale(Vec3(0, 0, 0));
        feedbackObj->SetActive(true);
    }
    if (titleObject) titleObject->SetActive(false);
    sequence2.Kill();
    sequence2 = GameTween::Sequence();
    if (starRow && topPoint)
        sequence2.Join(TweenMove(starRow->transform(), topPoint->position(), effectTime)
                           .SetEase(Ease::Linear));
    if (feedbackObj)
        sequence2.Join(
            TweenScale(feedbackObj->transform(), 1.0f, effectTime).SetEase(Ease::Linear));
    sequence2.SetUpdate(true);
}

void RateManager::RateAndReview() {
    // A second five-star tap while the review is on its way launches nothing more.
    if (!launching_) StartCoroutine(LaunchReview());
    HidePopup();
}

Routine RateManager::LaunchReview() {
    // Covers the whole routine, the waits included. Each way out must clear it, or RateAndReview
    // would launch nothing from then on.
    launching_ = true;
    if (!_playReviewInfo.Valid()) {
        // The advance request would only log a failure, so it gives way to a forced one, whose
        // failure opens the store page.
        if (initRunning_) StopCoroutine(initRoutine_);
        initRoutine_ = StartCoroutine(InitReview(true));
        co_await WaitForRoutine(initRoutine_);
        // The forced request failed and has opened the store page: there is nothing to launch.
        if (!_playReviewInfo.Valid()) {
            launching_ = false;
            co_return;
        }
    }
    ReviewInfo info = _playReviewInfo;
    // Cleared before the launch, so a later review must ask for new information instead of reusing
    // this one.
    _playReviewInfo = {};
    launchWait_ = std::make_shared<ReviewWait>();
    StoreReview::LaunchReviewFlow(info, [wait = launchWait_](ReviewError e) {
        wait->launch = e;
        wait->done = true;
    });
    co_await WaitUntil([this] { return launchWait_->done; });
    launching_ = false;
    const ReviewError error = launchWait_->launch;
    if (error != ReviewError::None) {
        Log::Warningf("RateManager: the review did not launch (", StoreReview::Name(error), ")");
        DirectlyOpen();
    }
}

// The returned function may outlive this component, so it holds a Ref and does nothing once the
// popup is gone.
RatingPanel RateManager::AsRatingPanel() {
    Ref<RateManager> self(this);
    return {gameObject(), [] { return IsRated(); },
            [self] {
                if (self) self->ShowPopup();
            }};
}

void RateManager::DirectlyOpen() {
    Launcher::OpenUrl(storeWebPrefix + AppInfo::PackageName());
}

// With a first level of 5 and an interval of 3 it shows at 5, 8 and 11: at 8, (8 - 5) % 3 is 0,
// while at 9 it is 1. With an interval of 0 only level 5 passes, and the remainder is not
// computed. Returns true only when the popup was opened.
bool RateManager::ShowPopupWithLevelCondition(int curLevel, int intervalLevelShow) {
    if (IsRated()) return false;
    const long first =
        RemoteConfigControl::ValueOrDefault(EnumRemoteVarible::level_show_rate).AsLong();
    // Before the first level of the series, or with no usable interval, there is no showing.
    if (curLevel < first) return false;
    if (intervalLevelShow <= 0) {
        if (curLevel != first) return false;
    } else if ((curLevel - first) % intervalLevelShow != 0) {
        return false;
    }
    ShowPopup();
    return true;
}

void ButtonScale::Awake() {
    if (!_tfTarget) _tfTarget = transform();
    _tfTarget->SetLocalScale(Vec3(_scaleValue.x, _scaleValue.x, _scaleValue.x));
}

void ButtonScale::OnDestroy() {
    _tween.Kill();
}

void ButtonScale::ScaleTo(float v) {
    if (!_tfTarget) return;
    _tween.Kill();
    // The time follows the distance left: 1.0 to 1.1 at 1 unit per second takes 0.1 s, and a press
    // released halfway takes 0.05 s to go back. _scaleSpeed must not be 0.
    const float dur = std::abs(v - _tfTarget->localScale().x) / _scaleSpeed;
    _tween = TweenScale(_tfTarget.get(), v, dur).SetUpdate(true);
}

void ButtonScale::OnPointerDown(PointerEventData&) {
    _isDown = true;
    ScaleTo(_scaleValue.y);
}

void ButtonScale::OnPointerUp(PointerEventData&) {
    _isDown = false;
    ScaleTo(_scaleValue.x);
}

void ButtonScale::OnPointerEnter(PointerEventData&) {
    if (_isDown) ScaleTo(_scaleValue.y);
}

// _isDown stays set when the pointer slides off, so sliding back on shows the pressed size again;
// only OnPointerUp ends the press.
void ButtonScale::OnPointerExit(PointerEventData&) {
    if (_isDown) ScaleTo(_scaleValue.x);
}

}  // namespace Yarro::Rate

void YarroRate::CallRatePopup() {
    if (!popupTemplate) {
        Log::Error("YarroRate: no popup template");
        return;
    }
    auto* popup = Instantiate<Yarro::Rate::RateManager>(popupTemplate, canvasTrans.get());
    if (popup) popup->ShowPopup();
}
