#pragma once
// A cleaver sweeps over a steak; tapped over the line it slashes the steak in two.
#include <vector>

#include "engine/physics2d/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "minigames/tap_timing/move_loop.h"

class CutMeat62 : public MoveLoop {
  public:
    engine::Ref<engine::GameObject> animator;  // the cut animation
    float timeWaitAnimCut = 0.4f;
    std::vector<engine::Ref<engine::Rigidbody2D>> meatDrop;
    engine::Ref<engine::GameObject> objHide;
    engine::Ref<engine::SpriteRenderer> objHideSpriteR;

    static constexpr const char* kMeatDropInvoke = "MeatDrop";

    void CheckWinLose() override;
    void MoveTarget(bool targetType, float speed, bool gameDone) override;

  private:
    void MeatDrop();
};
