#pragma once
// A hand carries a seed over the field; dropped into the hole a radish grows.
#include "engine/physics2d/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "minigames/tap_timing/move_loop.h"

class PlantingRadishes : public MoveLoop {
  public:
    engine::SpritePtr handDrop;  // the open hand
    engine::Ref<engine::SpriteRenderer> holeTree;
    engine::Ref<engine::Transform> treeGrow;
    engine::Ref<engine::SpriteRenderer> handOut;  // the hand
    engine::Ref<engine::SpriteRenderer> bean;     // the seed
    engine::Ref<engine::Rigidbody2D> rb;          // the seed's body

    void MoveTarget(bool targetType, float speed, bool gameDone) override;

  private:
    engine::Routine Grow(float dropSeconds);
};
