#pragma once
// A coin holder sweeps over a row of holes; a tap drops the step's coin, which must land in the
// hole under the hint. The level's three steps are played inside this one instance.
#include <array>

#include "engine/render/sprite_renderer.h"
#include "minigames/tap_timing/move_loop.h"

class GiveCoinOnHole : public MoveLoop {
  public:
    engine::Ref<engine::Transform> posMoveTarget;          // the height the coin drops to
    std::array<engine::Ref<engine::Transform>, 3> hints;   // step 1 -> 0, step 2 -> 2, step 3 -> 1
    engine::Ref<engine::SpriteRenderer> spriteCoinOrigin;  // the coin on the holder
    engine::Ref<engine::Transform> coin, coin1, coin2;
    engine::Ref<engine::Transform> coinCurrSet;
    engine::Vec3 posTargetCurr;
    bool waitNextStep = false;  // a coin is falling: no input

    void Start() override;
    void Update() override;
    void CheckWinLose() override;
    void MoveTarget(bool targetType, float speed, bool gameDone) override;

    void NextStep(bool isNextStep);
    void KeepingStep();
    void SkipMiniGame();
    void CallMatch(engine::Transform* posMatch);
    void ResetColor();

  private:
    void NextStepFromPanel();
    void SkipFromMenu();
    void CameraButtonsOn(bool listMenuToo);
    // The last step this level has (the third, or fewer on a short step list).
    int LastStep() const;
    engine::Routine OpenInputSoon();
};
