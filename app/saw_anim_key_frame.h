#pragma once
// Animation events of the saw: its sparks, its cutting animation and its sound.
#include "engine/engine.h"
#include "engine/render/animator.h"
#include "engine/render/particle_system.h"

class SawAnimKeyFrame : public engine::Component {
  public:
    engine::Ref<engine::ParticleSystem> vfx;
    engine::Ref<engine::Animator> sawActonAnim;

    void SawAction();
    void DeActiveSawAction();
};
