#pragma once
// The music mode's rating popup: a panel sliding up with five stars; five run the store's in-app
// review (asked for in advance), fewer grow a feedback view in place of the title.
#include <memory>
#include <string>
#include <vector>

#include "engine/device/store_review.h"
#include "engine/engine.h"
#include "engine/events/event_handlers.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "music_mode/game_data_manager.h"

namespace Yarro::Rate {

class RateManager : public engine::Component {
  public:
    static constexpr const char* kIsRatedKey = "RateManager_IsRated";
    static constexpr const char* kIsCallShowRateKey = "RateManager_IsCallShowRate";
    static constexpr const char* kTemplate = "UI/RatePopup";

    std::vector<engine::Ref<engine::GameObject>> starsOn;
    engine::Ref<engine::RectTransform> starRow;
    engine::Ref<engine::GameObject> feedbackObj;
    engine::Ref<engine::GameObject> titleObject;
    engine::Ref<engine::RectTransform> container;
    engine::Ref<engine::Transform> topPoint;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::ui::Button> btnBackdrop;
    engine::Ref<engine::GameObject> objSubmitGray, objSubmitGreen;
    float effectTime = 0.2f;
    engine::Sequence sequence1, sequence2;
    bool showFB = false;
    float panelHeight = 852;
    // The store's web page of an app: this prefix, then the package identifier.
    std::string storeWebPrefix = "https://play.google.com/store/apps/details?id=";

    static bool IsRated();
    static void SetIsRated(bool v);

    void ShowPopup();
    void HidePopup();
    void OnStarClick(int value);
    void RateAndReview();
    // Shows at remote `level_show_rate` and every intervalLevelShow levels after it.
    bool ShowPopupWithLevelCondition(int curLevel, int intervalLevelShow);
    void DirectlyOpen();
    // This popup as the data manager drives it.
    RatingPanel AsRatingPanel();
    // The review information asked for in advance is held.
    bool hasReviewInfo() const { return _playReviewInfo.Valid(); }

    void Start() override;
    void OnDestroy() override;

  private:
    // A store answer; it may come after the routine waiting for it was stopped.
    struct ReviewWait {
        bool done = false;
        engine::ReviewRequestResult request;
        engine::ReviewError launch = engine::ReviewError::None;
    };
    engine::Routine InitReview(bool force);
    engine::Routine LaunchReview();
    engine::ReviewInfo _playReviewInfo;
    engine::RoutineHandle initRoutine_;
    bool initRunning_ = false;
    bool launching_ = false;
    std::shared_ptr<ReviewWait> initWait_, launchWait_;
};

// Template of the popup: a canvas over everything, built as it comes out of its resource.
void BuildRatePopup(engine::GameObject& root);

// Gives a button a press-and-release scale, on real time.
class ButtonScale : public engine::Component,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler,
                    public engine::IPointerEnterHandler,
                    public engine::IPointerExitHandler,
                    public engine::IPointerClickHandler {
  public:
    engine::Ref<engine::Transform> _tfTarget;
    engine::Vec2 _scaleValue{1.0f, 1.1f};  // x: normal, y: pressed
    float _scaleSpeed = 1.0f;              // scale units per second
    bool _isDown = false;
    engine::Tween _tween;

    void Awake() override;
    void OnDestroy() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override {}

  private:
    void ScaleTo(float v);
};

}  // namespace Yarro::Rate

// Opens a fresh rating popup from its template under a canvas (bound to a control).
class YarroRate : public engine::Component {
  public:
    engine::PrefabRef popupTemplate;
    engine::Ref<engine::Transform> canvasTrans;
    void CallRatePopup();
};
