#pragma once
// The base of the one-tap timing games: an object sweeps between two marks, one tap stops every
// motion, tests the check point against the target and hands the result to the member's ending.
#include "core/game_prepare.h"
#include "engine/tween/ease.h"

// The axis a winning object is snapped along (named after the axis that stays put).
enum class TypeRangeCheck { CheckX = 0, CheckY = 1 };

class MoveLoop : public IGamePrepare {
  public:
    float speedLoopVertical = 1;  // seconds of one full leg
    float speedDrop = 0.5f;       // seconds handed to MoveTarget after the tap
    engine::Ref<engine::Transform> boundaryLeft;
    engine::Ref<engine::Transform> boundaryRight;
    bool isWin = false;
    engine::Ref<engine::Transform> objCheck;
    engine::Ref<engine::Transform> posTargetCheck;
    float distanceMatch = 0.1f;
    float distanceChecked = 0.1f;
    TypeRangeCheck typeRangeCheck = TypeRangeCheck::CheckX;
    engine::Ease curve = engine::Ease::InOutSine;
    engine::Ref<engine::GameObject> hintObj;
    float distanceMoves = 0;
    engine::Ref<engine::Transform> targetObje;
    engine::Ref<engine::Transform> PosLvlLeft;
    engine::Ref<engine::Transform> PosLvRight;

    static constexpr const char* kWinLog = "Win";
    static constexpr const char* kLoseLog = "Lose";

    void Start() override;
    virtual void SetMoveAndAttribute();
    virtual void SetPosObjs();
    virtual void InitAttribute();
    void Update() override;
    virtual void CheckWinLose();
    virtual void MoveTarget(bool targetType, float speed, bool gameDone);
    virtual void MoveLeftLoop();
    virtual void MoveRightLoop();

    // The step being played; a missing step reads as a left start at the template's speed.
    AttributeDifficultyLevel CurrentStep() const;
    // Distance in the plane: z is ignored.
    static float PlaneDistance(engine::Vec3 a, engine::Vec3 b);
    float CheckDistance() const;

  protected:
    // Ends the level as a loss without the sound reset of GameLose: the panel, then the tint.
    void ShowLoseDirect(float delay);
    void ShowWinDirect(float delay);

  private:
    void Leg(engine::Transform* boundary, bool towardsRight);
    static bool PointerOverInterface();
    mutable bool stepWarned_ = false;
    bool pointWarned_ = false;  // the one-point sweep is told once, not on every leg
};

// The common wiring of a sweep: marks, radius, snap axis, times, and the target object with the
// marks it is placed on by the step's start side (left unset when the template places it itself).
struct SweepSpec {
    engine::Transform* left = nullptr;
    engine::Transform* right = nullptr;
    engine::Transform* check = nullptr;
    engine::Transform* target = nullptr;
    float distanceMatch = 0.1f;
    TypeRangeCheck axis = TypeRangeCheck::CheckX;
    float speedLoop = 1;  // the designer's first-leg speed
    float speedDrop = 0.5f;
    engine::GameObject* hint = nullptr;
    engine::Transform* targetObject = nullptr;
    engine::Transform* targetLeft = nullptr;
    engine::Transform* targetRight = nullptr;
};
void SetUpSweep(MoveLoop& game, LevelController* level, const SweepSpec& s);
