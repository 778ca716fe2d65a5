/*
 * Plays effects by taking a template's copies in turn, so a caller asks for an effect at a
 * position and has no copy to hand back. Play by type looks up a template in shortcuts, Play by
 * template finds or builds its pool, and the pool picks, places and starts a copy. The pools are
 * static and can outlast a scene, so Find drops one whose root has been destroyed.
 */
#include "foundation/particle_pool.h"

#include "engine/render/particle_system.h"
#include "foundation/alive.h"
#include "foundation/pool_controler.h"

using namespace engine;

ParticlePool::Pool::Pool(PrefabRef prefab_, int qty, Transform* root)
    : m_sRoot(root), prefab(std::move(prefab_)), hadRoot_(root != nullptr) {
    for (int i = 0; i < qty; ++i)
        if (ParticleSystem* p = Make()) inactive.push_back(p);
}

ParticleSystem* ParticlePool::Pool::Make() {
    GameObject* g = Instantiate(prefab, m_sRoot.get());
    ParticleSystem* p = g ? g->GetComponent<ParticleSystem>() : nullptr;
    if (!p) {
        Log::Errorf("ParticlePool: the template ", prefab ? prefab->name() : "?",
                    " has no particle system");
        // Without this the useless instance would stay in the scene under the pool's root.
        if (g) Destroy(g);
        return nullptr;
    }
    p->Stop();
    return p;
}

void ParticlePool::Pool::Play(Vec3 position) {
    if (inactive.empty()) {
        // Preloaded with none: make the first one now rather than fail.
        ParticleSystem* p = Make();
        if (!p) return;
        inactive.push_back(p);
    }
    // The step comes before the pick: three idle copies starting from index 0 play in the order 1,
    // 2, 0.
    ++index;
    if (index >= int(inactive.size())) index = 0;
    ParticleSystem* chosen = inactive[size_t(index)].get();
    if (!foundation::Alive(chosen)) {
        chosen = Make();
        if (!chosen) return;
        // A copy destroyed elsewhere is replaced in its own slot, so the rotation keeps its
        // length.
        inactive[size_t(index)] = chosen;
    } else if (chosen->isPlaying()) {
        chosen = Make();
        if (!chosen) return;
        // The pool grows rather than cut off a running effect. The new copy takes the slot and the
        // busy one moves up: at index 1, [A, B, C] becomes [A, D, B, C], and the next play looks
        // at B.
        inactive.insert(inactive.begin() + index, chosen);
    }
    chosen->transform()->SetPosition(position);
    chosen->Play();
}

void ParticlePool::Pool::Release() {
    for (auto& p : inactive)
        if (p) DestroyImmediate(p->gameObject());
    inactive.clear();
}

Transform* ParticlePool::Root() {
    return PoolControler::RootFor(root, kRootName);
}

ParticlePool::Pool* ParticlePool::Find(const PrefabRef& prefab) {
    if (!prefab) return nullptr;
    auto it = pools.find(prefab.get());
    if (it == pools.end()) return nullptr;
    if (it->second.Stale()) {  // its scene went away with its copies
        pools.erase(it);
        return nullptr;
    }
    return &it->second;
}

void ParticlePool::Preload(const PrefabRef& prefab, int qty, Transform* parent) {
    // A template that has a live pool keeps its first size and root.
    if (!prefab || Find(prefab)) return;
    pools.try_emplace(prefab.get(), prefab, qty, parent);
}

void ParticlePool::Play(const PrefabRef& prefab, Vec3 position) {
    if (!prefab) {
        Log::Error("ParticlePool: play of an empty template");
        return;
    }
    Pool* pool = Find(prefab);
    if (!pool) {
        // The holder is the pool's root: once it is destroyed the pool is stale, and the next play
        // builds another.
        GameObject* holder = GameObject::Create(kHolderPrefix + prefab->name(), Root());
        pool = &pools.try_emplace(prefab.get(), prefab, kOnDemandSize, holder->transform())
                    .first->second;
    }
    pool->Play(position);
}

void ParticlePool::Play(ParticleType type, Vec3 position) {
    auto it = shortcuts.find(type);
    if (it == shortcuts.end()) {
        Log::Errorf("ParticlePool: no effect registered for type ", int(type));
        return;
    }
    Play(it->second, position);
}

void ParticlePool::Shortcut(ParticleType type, const PrefabRef& prefab) {
    shortcuts[type] = prefab;
}

void ParticlePool::Release(const PrefabRef& prefab) {
    auto it = prefab ? pools.find(prefab.get()) : pools.end();
    if (it == pools.end()) return;  // a template is not a scene object: nothing to destroy
    it->second.Release();
    pools.erase(it);
}
