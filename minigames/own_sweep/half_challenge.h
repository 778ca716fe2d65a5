#pragma once
// A saw sweeps along a plank; one tap cuts it, and the two pieces show their shares counting up
// to two decimals: the cut must fall near the middle.
#include "core/game_prepare.h"
#include "engine/render/animator.h"
#include "engine/render/text_mesh.h"
#include "engine/tween/ease.h"

class HalfChallenge : public IGamePrepare {
  public:
    engine::Ref<engine::Transform> handSaw;  // the cut is made at its x
    float dropLengt = 0;                     // the y the knife drops to (the loaf)
    float duringDrop = 1;
    float timeForCol = 1;  // seconds between the cut and the pieces moving apart
    engine::Ref<engine::Transform> maskCutLeft, maskCutRight;
    float duringbarCutMoveHorizotal = 1;
    float barCutMoveHorizotal = 1;
    engine::Ref<engine::Transform> barWoodLeft, barWoodRight;
    engine::Ref<engine::Transform> posSortleft, posSortRight;
    engine::Ref<engine::Transform> objMove;
    engine::Ref<engine::Transform> boundaryLeft, boundaryRight;
    float distanceMoves = 0;
    float speedLoopVertical = 1;
    engine::Ease curve = engine::Ease::InOutSine;
    engine::Ref<engine::Transform> posMatch;
    float distanceMatch = 0.2f;
    bool isWin = false;
    engine::Ref<engine::Transform> posWoodLeft, posWoodRight;
    float distanceRequire = 100;
    engine::Ref<engine::TextMesh> txtWoodLeft, txtWoodRight;
    engine::Ref<engine::Transform> posWoodLeftLimit, posWoodRightLimit;
    engine::Ref<engine::GameObject> txtRequire;
    engine::Ref<engine::GameObject> hint;
    engine::Ref<engine::Animator> anim;  // may be empty
    float distance = 0;                  // the left piece's share

    static constexpr const char* kSawState = "SawBarWood";

    void Start() override;
    virtual void MoveLeftLoop();
    virtual void MoveRightLoop();
    void Update() override;
    virtual void Cut();
    virtual engine::Routine SetMaskCut();

    void CheckMatch();
    void CalculateDistance();
    void StartAnimText(float endValueLeft, float endValueRight, float duration);
    // The shares as the texts show them: two decimals.
    static std::string FormatShare(float value);

  protected:
    // The part both games share: the test, the cut line, the shares, the pieces on their pivots.
    engine::Routine CutAndSplit();

  private:
    void Leg(engine::Transform* boundary, bool towardsRight);
    engine::Routine JumpToNumber(engine::Ref<engine::TextMesh> text, float startValue,
                                 float endValue, float duration);
};
