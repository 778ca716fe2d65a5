#pragma once
// The core rating prompt: five stars; five lead to the store's review, fewer to a feedback step.
// While it is up the game is paused (tweens stopped, the MREC zone gives way to the banner).
#include <array>

#include "engine/engine.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "foundation/ui_canvas.h"

class PanelRating : public UICanvas {
  public:
    static constexpr const char* kIsRatedKey = "PanelRating_IsRated";
    static constexpr const char* kIsCallShowRateKey = "PanelRating_IsCallShowRate";
    static constexpr float kStarStep = 0.1f;
    static constexpr float kReviewTail = 0.5f;

    bool _isForceRateWhenSelect5Star = true;
    engine::Ref<engine::GameObject> _step1, _step2;
    std::array<engine::Ref<engine::ui::Button>, 5> _btnArray;
    engine::SpritePtr _goldStar, _silverStar;
    engine::Ref<engine::ui::Button> _btnRate, _btnLater, _btnNever, _btnNoThanks, _btnGiveFeedback;
    // The chosen star (0 to 4); -1 until one is chosen in this showing.
    int _rateCount = -1;
    static inline bool _isShow = false;
    int shownCount = 0;  // times the popup came up in this run

    // The prompt's template, built asleep under `parent`.
    static PanelRating* Build(engine::Transform* parent);

    bool IsRated() const;
    void SetIsRated(bool v);
    static bool IsCallShowRate();
    static void SetIsCallShowRate(bool v);

    // The level test against remote `level_show_rate`, then the same as the overload below.
    bool ShowIfSatisfiedCondition(int level, bool isShowImmediate);
    bool ShowIfSatisfiedCondition(bool isShowImmediate);
    void Show();
    void Hide();
    void RateForUs(int rateCount);
    void OnChooseStar(int star);
    // The review was asked for in this showing (five stars); it is not asked twice.
    bool reviewStarted() const { return reviewStarted_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

  private:
    void OnShow();
    void Rate(int n);
    void PaintSilver();
    engine::Routine StarAnimation();
    engine::Routine ReviewThenHide(int n);
    bool reviewStarted_ = false;
};
