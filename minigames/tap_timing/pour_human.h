#pragma once
// A pointer sweeps along a bar; the figure pours by how close to the mark the tap stopped it.
#include <vector>

#include "minigames/tap_timing/move_loop.h"

class PourHuman : public MoveLoop {
  public:
    engine::Ref<engine::Transform> barPoint;
    engine::Ref<engine::Transform> areaPoint;
    engine::Ref<engine::Transform> humanPour;
    engine::Vec3 targetRotate;  // the full pour, Euler degrees
    float percentPour = 1;
    std::vector<engine::Ref<engine::Transform>> posChecksDifficulyLvl;  // not read
    std::vector<engine::Ref<engine::GameObject>> objectDe;              // hidden on a win

    void CheckWinLose() override;
    void PourDown();
};
