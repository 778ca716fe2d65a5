#pragma once
// A claw machine: the claw swings along the top; tapped over the teddy bear it goes down, grabs
// the bear and lifts it.
#include "engine/physics2d/rigidbody2d.h"
#include "minigames/tap_timing/move_loop.h"

class TeddyBear : public MoveLoop {
  public:
    engine::Ref<engine::Transform> targerTeddy;  // the depth the claw goes down to
    engine::Ref<engine::Transform> hook1;
    engine::Ref<engine::Transform> hook2;
    float rotateHook = 21;
    float duringRotateHook = 0.2f;
    engine::Ref<engine::Rigidbody2D> hookRid;
    engine::Ref<engine::Transform> objLineHook;  // the rope, moved up and down

    void Start() override;
    void MoveRightLoop() override;
    void MoveTarget(bool targetType, float speed, bool gameDone) override;

  private:
    void CloseClaw();
    void LiftBear();
};
