/*
 * Plays an effect at a given place on a copy whose object is inactive, building and listing a new
 * copy when there is none. A copy becomes reusable once its object is deactivated.
 */
#include "foundation/mini_pool_fx.h"

#include "foundation/alive.h"

using namespace engine;

ParticleSystem* MiniPoolFx::GetPool() {
    for (auto& p : listPool)
        if (foundation::Alive(p.get()) && !p->gameObject()->activeSelf()) return p.get();
    GameObject* g = Instantiate(fxPrefab);
    ParticleSystem* copy = g ? g->GetComponent<ParticleSystem>() : nullptr;
    if (!copy) {
        Log::Errorf("MiniPoolFx on ", gameObject()->name, ": no effect to copy");
        if (g) Destroy(g);
        return nullptr;
    }
    listPool.push_back(copy);
    return copy;
}

void MiniPoolFx::SpawnAndPlayFx(Vec3 posSpawn, Transform* parent) {
    ParticleSystem* fx = GetPool();
    if (!fx) return;
    fx->transform()->SetParent(parent);
    // Set after the parent, so that posSpawn is the world position under the new parent.
    fx->transform()->SetPosition(posSpawn);
    fx->gameObject()->SetActive(true);
    fx->Play();
}
