#pragma once
// A bat flaps its two wings up and down; the tap must come while the left wing is level with its
// mark on the body. The body, and the marks with it, are chosen by the step's start side.
#include <functional>
#include <vector>

#include "core/level_controller.h"
#include "engine/core/routine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/ease.h"

class MatchWings : public engine::Component {
  public:
    engine::Ref<::LevelController> levelController;
    engine::Ref<engine::Transform> wingLeft, wingRight;
    engine::Ref<engine::GameObject> hintObj;
    float speedLoopVertical = 1;  // seconds of one wing leg
    engine::Ref<engine::Transform> boundaryLeft, boundaryRight;
    bool isWin = false;
    engine::Ref<engine::Transform> posMatchWingLeft, posMatchWingRight;
    float distanceMatch = 0.2f;
    engine::Ease curve = engine::Ease::InOutSine;
    engine::Color colorComplete = engine::Color(0.6f, 0.6f, 0.6f, 1);
    std::vector<engine::Ref<engine::SpriteRenderer>> objChangeColor;
    bool isCallOverTime = false;
    float distanceMoves = 0;
    std::vector<engine::Ref<engine::Transform>> bodyBats;  // default (Middle), Left, Right

    static constexpr const char* kDelayChangeColor = "DelayChangeColor";

    void Start() override;
    virtual void InitAttribute();
    void Update() override;
    void CheckWinLose();
    void WingLeftMoveLeftLoop();
    void WingLeftMoveRightLoop();
    void WingRightMoveLeftLoop();
    void WingRightMoveRightLoop();
    void DelayChangeColor();
    engine::Routine IWaitGameRun(std::function<void()> call);

    // The step being played; a level without that step plays a middle start at the template's
    // speed.
    AttributeDifficultyLevel CurrentStep() const;

  private:
    void Leg(engine::Transform* wing, engine::Transform* boundary, engine::Ease ease,
             std::function<void()> arrived);
    void ShowSkip();
    mutable bool stepWarned_ = false;
};
