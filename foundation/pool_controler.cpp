/*
 * Builds the configured pools as the component awakes, and finds or creates the transform under
 * which the static pools put what they make on demand.
 */
#include "foundation/pool_controler.h"

#include "foundation/simple_pool.h"

void PoolControler::Awake() {
    for (const PoolAmount& p : Pool)
        SimplePool::Preload(p.prefab, p.amount, p.root.get(), p.collect);
    for (const ParticleAmount& p : Particle) {
        ParticlePool::Preload(p.prefab, p.amount, p.root.get());
        ParticlePool::Shortcut(p.particleType, p.prefab);
    }
}

engine::Transform* PoolControler::RootFor(engine::Ref<engine::Transform>& cache, const char* name) {
    // A root destroyed with its scene tests false, so it is looked up again.
    if (!cache) {
        if (auto* c = engine::FindObjectOfType<PoolControler>())
            cache = c->transform();
        else
            cache = engine::GameObject::Create(name)->transform();
    }
    return cache.get();
}
