#pragma once
// A frog hops up and down beside the princess; tapped level with her lips it slides over for the
// kiss and turns into a prince.
#include "engine/render/particle_system.h"
#include "minigames/tap_timing/move_loop.h"

class KissPrincess : public MoveLoop {
  public:
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Transform> targetFail;  // kept for the template; a miss does not move
    engine::Ref<engine::GameObject> win;        // shown on a win
    engine::Ref<engine::ParticleSystem> fxAppear;

    void Start() override;
    void MoveTarget(bool targetType, float speed, bool gameDone) override;

  private:
    void ShowKiss();
};
