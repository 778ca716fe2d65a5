#pragma once
// Fills the static pools when its scene starts; its transform is the pools' root.
#include <vector>

#include "engine/engine.h"
#include "foundation/particle_pool.h"

class PoolControler : public engine::Component {
  public:
    struct PoolAmount {
        engine::Ref<engine::Transform> root;
        engine::PrefabRef prefab;
        int amount = 0;
        bool collect = false;
    };
    struct ParticleAmount {
        engine::Ref<engine::Transform> root;
        ParticleType particleType{};
        engine::PrefabRef prefab;
        int amount = 0;
    };

    std::vector<PoolAmount> Pool;
    std::vector<ParticleAmount> Particle;

    void Awake() override;

    // A pool's root, kept in `cache`: the controller's transform when one is in the scene, else a
    // new object called `name`.
    static engine::Transform* RootFor(engine::Ref<engine::Transform>& cache, const char* name);
};
