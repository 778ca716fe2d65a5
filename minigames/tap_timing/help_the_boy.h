#pragma once
// A boy must reach the toilet past a hanging plank over a pit: the axe rides up and down; tapped at
// the mark it cuts the plank so the piece that drops fills the pit flush and the boy runs across.
#include "engine/render/animator.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "minigames/tap_timing/move_loop.h"

class HelpTheBoy : public MoveLoop {
  public:
    engine::Ref<engine::Transform> maskStand;
    engine::Ref<engine::Transform> maskDrop;
    engine::Ref<engine::Transform> posMoveTarget;
    engine::Ref<engine::Transform> theBoy;
    engine::Ref<engine::Transform> posToilet;
    engine::Ref<engine::Transform> posFailPassSoid;
    float timeDrop = 1;
    engine::Ref<engine::Animator> axeAnim;
    engine::Ref<engine::ParticleSystem> effAppear;
    engine::Ref<engine::GameObject> theBoySit;
    engine::Ref<engine::SpriteRenderer> iconAxe;
    bool isSoundPlay = false;

    static constexpr const char* kRunAnimation = "animation";

    void MoveTarget(bool targetType, float speed, bool gameDone) override;

  private:
    engine::Routine SoundRoutine();
    engine::Routine DropRoutine(bool won);
    void Arrived(bool won);
};
