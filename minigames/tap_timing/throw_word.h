#pragma once
// A letter rides up and down beside a wall; tapped level with the slot it flies in.
#include "minigames/tap_timing/move_loop.h"

class ThrowWord : public MoveLoop {
  public:
    engine::Ref<engine::Transform> target;      // x of a throw that goes in
    engine::Ref<engine::Transform> targetFail;  // x of a throw that hits the wall
    engine::Ease easeDrop = engine::Ease::Linear;

    void Start() override;
    void MoveTarget(bool targetType, float speed, bool gameDone) override;
};
