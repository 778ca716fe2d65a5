#pragma once
// A component's own list of effect copies: an inactive one is reused, else one more is made.
#include <vector>

#include "engine/engine.h"
#include "engine/render/particle_system.h"

class MiniPoolFx : public engine::Component {
  public:
    // The first element is the effect as designed; the rest are copies.
    std::vector<engine::Ref<engine::ParticleSystem>> listPool;
    // What copies are built from (a live effect cannot be copied as such).
    engine::PrefabRef fxPrefab;

    engine::ParticleSystem* GetPool();
    void SpawnAndPlayFx(engine::Vec3 posSpawn, engine::Transform* parent);
};
