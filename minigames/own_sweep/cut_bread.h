#pragma once
// The loaf: a knife sweeps along it and comes down at the tap; each slice moves one step aside.
#include "engine/render/sprite_renderer.h"
#include "minigames/own_sweep/half_challenge.h"

class CutBread : public HalfChallenge {
  public:
    engine::Ref<engine::SpriteRenderer> knift;

    void Update() override;
    void Cut() override;
    engine::Routine SetMaskCut() override;

  private:
    engine::Routine EndAfterCount();
};
