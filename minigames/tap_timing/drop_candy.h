#pragma once
// A hand carries a candy over a bottle of cola; dropped into the neck the drink fizzes up.
#include "engine/render/sprite_renderer.h"
#include "minigames/tap_timing/air_bubble_anim.h"
#include "minigames/tap_timing/move_loop.h"

class DropCandy : public MoveLoop {
  public:
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Transform> targetFail;  // kept for the template; a miss falls freely
    engine::Ref<engine::Transform> handOut;     // the hand holding the candy
    engine::SpritePtr handDropSprite;           // the open hand
    engine::Ref<::AirBubbleAnim> animAction;

    static constexpr float kLoseAfterRealSeconds = 1.2f;

    void Start() override;
    void CheckWinLose() override;
    void MoveTarget(bool targetType, float speed, bool gameDone) override;

  private:
    engine::Routine LoseAfterFall();
};
