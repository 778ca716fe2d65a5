#pragma once
// A tooth sweeps over a mouth; tapped over the gap it drops in and the teeth smile.
#include "engine/render/sprite_renderer.h"
#include "minigames/tap_timing/move_loop.h"

class CrewMatch : public MoveLoop {
  public:
    engine::Ref<engine::Transform> target;      // where a winning drop ends
    engine::Ref<engine::Transform> targetFail;  // where a missed drop ends
    engine::Ref<engine::SpriteRenderer> teath;  // may be empty
    engine::SpritePtr smileTeath;

    void Start() override;
    void MoveTarget(bool targetType, float speed, bool gameDone) override;
};
