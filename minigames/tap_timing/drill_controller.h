#pragma once
// A drill sweeps over a board; a tap over the screw lowers it, and once it touches the screw (or
// the board) it drills down, shaking, to its end mark.
#include "engine/physics2d/collider2d.h"
#include "foundation/object_shake.h"
#include "minigames/tap_timing/get_interative.h"
#include "minigames/tap_timing/move_loop.h"

class DrillController : public MoveLoop {
  public:
    float speedSpiral = 1;  // seconds of the drilling phase
    engine::Ref<engine::Transform> target, targetFail;
    engine::Ref<GetInterative> getInterative;
    engine::Ref<engine::Collider2D> colCrew;
    engine::Ref<ObjectShake> objectShake;

    void Start() override;
    void Update() override;
    void CheckWinLose() override;
    void MoveTarget(bool targetType, float speed, bool gameDone) override;
    void OnDisable() override;
    void Spiral();

  private:
    void Drill();
};
