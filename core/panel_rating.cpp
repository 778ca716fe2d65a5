/*
 * Leads the rating prompt from the choice of a star to one of two ends: a lower choice turns to
 * the feedback step, the top one asks for a store review and closes the prompt after a fixed wait.
 * Stars count from 0, so 4 means five stars and -1 means none chosen. The saved IsRated flag turns
 * away later condition checks and star taps. While the object is active it holds the game paused;
 * Hide switches it off, and OnDisable then undoes the pause.
 */
#include "core/panel_rating.h"

#include "core/global_config.h"
#include "core/panel_actions.h"
#include "engine/storage/save_store.h"
#include "engine/tween/game_tween.h"
#include "services/ads_manager.h"
#include "services/in_app_review.h"
#include "services/mrec_banner_controller.h"
#include "services/remote_config_control.h"

using namespace engine;

bool PanelRating::IsRated() const {
    return SaveStore::Load<bool>(kIsRatedKey, false);
}
void PanelRating::SetIsRated(bool v) {
    SaveStore::Save<bool>(kIsRatedKey, v);
}
bool PanelRating::IsCallShowRate() {
    return SaveStore::Load<bool>(kIsCallShowRateKey, false);
}
void PanelRating::SetIsCallShowRate(bool v) {
    SaveStore::Save<bool>(kIsCallShowRateKey, v);
}

// Below the threshold it returns before IsCallShowRate is saved; the other overload saves it even
// when the prompt is already marked done.
bool PanelRating::ShowIfSatisfiedCondition(int level, bool isShowImmediate) {
    if (level < RemoteConfigControl::ValueOrDefault(EnumRemoteVarible::level_show_rate).AsLong())
        return false;
    return ShowIfSatisfiedCondition(isShowImmediate);
}

// True means that the prompt is due, not that it is up: with isShowImmediate false, showing it is
// left to the caller.
bool PanelRating::ShowIfSatisfiedCondition(bool isShowImmediate) {
    SetIsCallShowRate(true);
    if (IsRated()) return false;
    if (isShowImmediate) Show();
    return true;
}

void PanelRating::Awake() {
    for (int i = 0; i < int(_btnArray.size()); ++i)
        if (_btnArray[i]) _btnArray[i]->onClick.AddListener([this, i] { OnChooseStar(i); });
    if (_btnRate)
        _btnRate->onClick.AddListener([this] {
            panel_actions::TapSound();
            Rate(_rateCount);
        });
    if (_btnLater)
        _btnLater->onClick.AddListener([this] {
            panel_actions::TapSound();
            Hide();
        });
    // Declining marks the prompt done for good.
    for (auto* b : {_btnNever.get(), _btnNoThanks.get()})
        if (b)
            b->onClick.AddListener([this] {
                panel_actions::TapSound();
                SetIsRated(true);
                Hide();
            });
    // There is no feedback form in the game: the step only thanks and closes, and since nothing
    // was collected the prompt may come again.
    if (_btnGiveFeedback)
        _btnGiveFeedback->onClick.AddListener([this] {
            panel_actions::TapSound();
            Log::Info("PanelRating: no feedback form, nothing is sent");
            Hide();
        });
}

void PanelRating::Show() {
    _isShow = true;
    ++shownCount;
    gameObject()->SetActive(true);
    OnShow();
}

void PanelRating::Hide() {
    _isShow = false;
    gameObject()->SetActive(false);
}

void PanelRating::RateForUs(int rateCount) {
    _rateCount = rateCount;
    Rate(rateCount);
}

void PanelRating::PaintSilver() {
    for (auto& b : _btnArray)
        if (b)
            if (auto* img = b->GetComponent<ui::Image>()) img->SetSprite(_silverStar);
}

void PanelRating::OnShow() {
    PaintSilver();
    // StarAnimation enables it again once a choice has been painted.
    if (_btnRate) _btnRate->SetInteractable(false);
    if (_step1) _step1->SetActive(true);
    if (_step2) _step2->SetActive(false);
    _rateCount = -1;  // each showing starts with no star chosen
    reviewStarted_ = false;
}

void PanelRating::OnChooseStar(int star) {
    // Once Rate has saved IsRated, taps end here, so the StopAllCoroutines below cannot cut off
    // the review's closing wait.
    if (IsRated() || star == _rateCount) return;
    _rateCount = star;
    StopAllCoroutines();
    StartCoroutine(StarAnimation());
}

// Real time: the game is paused while the prompt is up.
Routine PanelRating::StarAnimation() {
    PaintSilver();
    // Choosing star 2 turns 0, 1 and 2 gold, one each kStarStep, and enables the rate button after
    // the third wait.
    for (int i = 0; i <= _rateCount; ++i) {
        if (_btnArray[i])
            if (auto* img = _btnArray[i]->GetComponent<ui::Image>()) img->SetSprite(_goldStar);
        co_await WaitForSecondsRealtime(kStarStep);
    }
    if (_btnRate) _btnRate->SetInteractable(true);
    if (_isForceRateWhenSelect5Star && _rateCount == 4) Rate(4);
}

void PanelRating::Rate(int n) {
    if (n < 0) return;
    // 0 to 3, that is one to four stars, return before IsRated is saved.
    if (n < 4) {
        if (_step1) _step1->SetActive(false);
        if (_step2) _step2->SetActive(true);
        return;
    }
    SetIsRated(true);
    if (reviewStarted_) return;  // already on its way (the forced five-star rate)
    reviewStarted_ = true;
    StartCoroutine(ReviewThenHide(n));
}

Routine PanelRating::ReviewThenHide(int n) {
    if (InAppReview* review = InAppReview::Instance())
        review->StartRequestReview();
    else
        InAppReview::OpenStorePage();
    // The review is not awaited: at n = 4 the prompt stays for four star steps plus kReviewTail
    // and then closes.
    co_await WaitForSecondsRealtime(n * kStarStep + kReviewTail);
    Hide();
}

void PanelRating::OnEnable() {
    if (MrecBannerController* zone = MrecBannerController::I(); zone && zone->_isShow) {
        zone->HideBanner();
        if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
    }
    GlobalConfig::Ins()->isPauseGame = true;
    GameTween::PauseAll();
}

void PanelRating::Update() {
    // Repeated each frame to catch tweens started after OnEnable.
    GameTween::PauseAll();
}

void PanelRating::OnDisable() {
    // Reset here too, for an object switched off without Hide.
    _isShow = false;
    if (GlobalConfig* gc = GlobalConfig::Existing()) gc->isPauseGame = false;
    GameTween::PlayAll();
}

void PanelRating::OnDestroy() {
    // The flag is static and outlives the panel; left true, it would make PanelNoInternet place
    // the MREC for a prompt that is gone.
    _isShow = false;
}
