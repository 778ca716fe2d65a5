#pragma once
// A fire rises up a wall while a hose sweeps up and down; the tap sprays straight ahead and must
// hit the fire before it reaches the top.
#include <array>

#include "engine/render/sprite_renderer.h"
#include "minigames/tap_timing/move_loop.h"

class Extinguishthefire : public MoveLoop {
  public:
    engine::Ref<engine::Transform> fire;
    float timeFire = 2;
    std::array<float, 3> timeFires{2, 2, 2};  // by start side; not used
    engine::Ref<engine::Transform> posEndFire;
    engine::Ref<engine::GameObject> water;

    static constexpr const char* kMatchTag = "Match";

    void Start() override;
    void CheckWinLose() override;
    void Firing();
};
