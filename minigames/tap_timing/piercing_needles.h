#pragma once
// A needle sweeps up and down beside a stack of layers; tapped level with the marked layer it is
// pushed through it.
#include <array>

#include "minigames/tap_timing/move_loop.h"

class PiercingNeedles : public MoveLoop {
  public:
    engine::Ref<engine::Transform> target, targetFail;  // where the push ends
    engine::Ref<engine::Transform> needle;
    engine::Ref<engine::Transform> areaMatch;
    std::array<engine::Ref<engine::Transform>, 3> needles;  // the layers for Left, Right, Middle

    void Start() override;
    void CheckWinLose() override;
    void PourDown();
};
