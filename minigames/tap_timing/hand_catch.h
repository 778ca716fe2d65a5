#pragma once
// An open hand sweeps over the table; tapped over the fly it slaps down and closes.
#include "minigames/tap_timing/move_loop.h"

class HandCatch : public MoveLoop {
  public:
    engine::Ref<engine::GameObject> handCatch;  // the closed hand
    engine::Ref<engine::GameObject> hand;       // the open hand
    engine::Ref<engine::Transform> posMoveTarget;
    engine::Ref<engine::Transform> posMoveTargetFail;

    void Start() override;
    void MoveTarget(bool targetType, float speed, bool gameDone) override;
};

// Puts the target at the start side's boundary (after the sweep has started).
void PlaceTargetAtBoundary(MoveLoop& game);
