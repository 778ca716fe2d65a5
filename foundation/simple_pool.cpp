/*
 * Lends out copies of templates and parks them, inactive, for reuse. Spawn finds the template's
 * pool or preloads one, and the pool wakes a parked copy or instantiates a new one; Despawn finds
 * the way back through the copy's origin_. Pools are keyed by kind and template together, while
 * poolTypes remembers one template per kind for the calls that take a PoolType. This state is
 * static, so lookups first drop pools that have gone stale.
 */
#include "foundation/simple_pool.h"

#include <algorithm>

#include "foundation/alive.h"
#include "foundation/pool_controler.h"

using namespace engine;

using foundation::Alive;

// Starts with no copies: Preload fills the pool through Spawn and Despawn once it is in the map.
SimplePool::Pool::Pool(PrefabRef prefab, int qty, Transform* root, bool collect)
    : m_sRoot(root), m_collect(collect), m_prefab(std::move(prefab)), hadRoot_(root != nullptr) {}

GameUnit* SimplePool::Pool::Spawn() {
    GameUnit* unit = nullptr;
    // Takes the copy parked longest and discards entries destroyed while parked.
    while (!unit && !m_inactive.empty()) {
        GameUnit* front = m_inactive.front().get();
        m_inactive.pop_front();
        if (Alive(front)) unit = front;
    }
    if (!unit) {
        GameObject* g = Instantiate(m_prefab, m_sRoot.get());
        unit = g ? g->GetComponent<GameUnit>() : nullptr;
        if (!unit) {
            Log::Errorf("SimplePool: the template ", m_prefab ? m_prefab->name() : "?",
                        " has no GameUnit");
            if (g) Destroy(g);
            return nullptr;
        }
        // Lets PoolOf return the copy to this very pool even when several templates share a kind.
        unit->origin_ = m_prefab;
    }
    if (m_collect) m_active.push_back(unit);
    unit->gameObject()->SetActive(true);
    return unit;
}

void SimplePool::Pool::Despawn(GameUnit* unit) {
    if (Alive(unit)) {
        unit->gameObject()->SetActive(false);
        // A copy parked twice would be handed out twice.
        if (std::find(m_inactive.begin(), m_inactive.end(), unit) == m_inactive.end())
            m_inactive.push_back(unit);
        // The id is present when Parent moved the copy elsewhere; erasing it and restoring the
        // pool's root go together.
        if (memberInParent.erase(unit->GetInstanceID())) unit->TF()->SetParent(m_sRoot.get());
    }
    // Done for a destroyed copy too, so it does not linger among those in use.
    if (m_collect) {
        auto it = std::find(m_active.begin(), m_active.end(), unit);
        if (it != m_active.end()) m_active.erase(it);
    }
}

void SimplePool::Pool::Collect() {
    while (!m_active.empty()) {
        size_t before = m_active.size();
        Despawn(m_active.front().get());
        // If Despawn removed nothing, the entry is dropped by hand, or the loop would never end.
        if (m_active.size() == before) m_active.erase(m_active.begin());  // a dead entry
    }
}

// Destroys the parked copies alone. Those in use stay, and the pool remains usable: the next Spawn
// instantiates afresh.
void SimplePool::Pool::Release() {
    for (auto& u : m_inactive)
        if (u) DestroyImmediate(u->gameObject());
    m_inactive.clear();
}

Transform* SimplePool::Root() {
    return PoolControler::RootFor(root, kRootName);
}

PoolType SimplePool::KindOf(const PrefabRef& prefab) {
    GameUnit* unit = prefab ? prefab->AssetComponent<GameUnit>() : nullptr;
    return unit ? unit->poolType : PoolType::None;
}

void SimplePool::DropStale() {
    bool dropped = false;
    for (auto it = poolInstance.begin(); it != poolInstance.end();) {
        if (it->second.Stale()) {
            it = poolInstance.erase(it);
            dropped = true;
        } else {
            ++it;
        }
    }
    if (!dropped) return;
    // Forgets the ids of copies that no longer exist. Each id packs two 32-bit halves:
    // 0x0000000200000005 becomes ObjectId{5, 2}.
    std::erase_if(memberInParent, [](uint64_t id) {
        return !Object::Resolve(ObjectId{uint32_t(id & 0xFFFFFFFFu), uint32_t(id >> 32)});
    });
}

// May erase stale pools, so a Pool pointer from an earlier call should not be kept across it.
SimplePool::Pool* SimplePool::Find(const PrefabRef& prefab) {
    if (!prefab) return nullptr;
    DropStale();
    auto it = poolInstance.find({KindOf(prefab), prefab.get()});
    return it == poolInstance.end() ? nullptr : &it->second;
}

void SimplePool::Preload(const PrefabRef& prefab, int qty, Transform* parent, bool collect) {
    if (!prefab) {
        Log::Error((parent ? parent->gameObject()->name : std::string()) + kEmptyTemplate);
        return;
    }
    PoolType kind = KindOf(prefab);
    // The first template recorded for a kind stays the one its type-based calls use; later ones
    // still get pools of their own.
    poolTypes.try_emplace(kind, prefab);
    Pool* pool = Find(prefab);
    if (!pool) {
        pool = &poolInstance.try_emplace({kind, prefab.get()}, prefab, qty, parent, collect)
                    .first->second;
    }
    // All the copies are taken before any is parked, otherwise each Spawn would return the one
    // just parked. Parked copies count: with 2 in the pool and qty 5, 3 are instantiated.
    std::vector<GameUnit*> made;
    for (int i = 0; i < qty; ++i)
        if (GameUnit* u = pool->Spawn()) made.push_back(u);
    for (GameUnit* u : made)
        pool->Despawn(u);
}

GameUnit* SimplePool::Spawn(const PrefabRef& prefab) {
    if (!prefab) {
        Log::Error("SimplePool: spawn of an empty template");
        return nullptr;
    }
    Pool* pool = Find(prefab);
    if (!pool) {
        // Pools made on demand hold one parked copy and track their copies.
        GameObject* holder = GameObject::Create(prefab->name(), Root());
        Preload(prefab, 1, holder->transform(), true);
        pool = Find(prefab);
        if (!pool) return nullptr;
    }
    return pool->Spawn();
}

GameUnit* SimplePool::Spawn(const PrefabRef& prefab, Vec3 position, Quat rotation) {
    GameUnit* unit = Spawn(prefab);
    if (unit) {
        // The copy is already active when it is placed.
        unit->TF()->SetPosition(position);
        unit->TF()->SetRotation(rotation);
    }
    return unit;
}

void SimplePool::Parent(GameUnit* unit, Transform* parent, Vec3 localPosition, Quat localRotation) {
    Transform* t = unit->TF();
    // The parent comes first because the local values that follow are relative to it. Recording
    // the id is what makes Despawn move the copy back under its pool's root.
    t->SetParent(parent, false);
    t->SetLocalPosition(localPosition);
    t->SetLocalRotation(localRotation);
    t->SetLocalScale(Vec3(1, 1, 1));
    memberInParent.insert(unit->GetInstanceID());
}

GameUnit* SimplePool::SpawnUnder(const PrefabRef& prefab, Vec3 localPosition, Quat localRotation,
                                 Transform* parent) {
    GameUnit* unit = Spawn(prefab);
    if (unit) Parent(unit, parent, localPosition, localRotation);
    return unit;
}

GameUnit* SimplePool::SpawnUnder(const PrefabRef& prefab, Transform* parent) {
    GameUnit* unit = Spawn(prefab);
    if (!unit) return nullptr;
    GameObject* asset = prefab->Asset();
    Transform* t = asset ? asset->transform() : nullptr;
    // Keeps the template's own local placement under the new parent, though Parent still sets the
    // scale to 1.
    Parent(unit, parent, t ? t->localPosition() : Vec3(), t ? t->localRotation() : Quat());
    return unit;
}

// Falls back to the kind's template for a unit with no origin, or one whose pool is gone.
SimplePool::Pool* SimplePool::PoolOf(GameUnit* unit) {
    if (unit->origin_) {
        if (Pool* p = Find(unit->origin_)) return p;
    }
    auto kind = poolTypes.find(unit->poolType);
    return kind == poolTypes.end() ? nullptr : Find(kind->second);
}

void SimplePool::Despawn(GameUnit* unit) {
    // An inactive unit counts as already returned, so a second despawn does nothing.
    if (!Alive(unit) || !unit->gameObject()->activeSelf()) return;
    if (Pool* pool = PoolOf(unit))
        pool->Despawn(unit);
    else
        Destroy(unit->gameObject());
}

PrefabRef SimplePool::GetPrefabByType(PoolType type) {
    if (!poolTypes.count(type)) {
        // Known kinds keep their template; the folder is loaded just when the wanted kind is
        // missing.
        for (auto& [prefab, unit] : Resources::LoadAllOfType<GameUnit>(kFolder))
            poolTypes.try_emplace(unit->poolType, prefab);
    }
    auto it = poolTypes.find(type);
    if (it == poolTypes.end()) {
        Log::Errorf("SimplePool: no template of kind ", int(type), " in the pool controller or \"",
                    kFolder, "/\"");
        return nullptr;
    }
    return it->second;
}

namespace {
// Returns a separate list, so a caller can despawn units while walking it. Destroyed ones are left
// out.
std::vector<GameUnit*> LiveUnits(const SimplePool::Pool* pool) {
    std::vector<GameUnit*> out;
    if (!pool) return out;
    for (auto& u : pool->Active())
        if (u) out.push_back(u.get());
    return out;
}
}  // namespace

std::vector<GameUnit*> SimplePool::GetAllUnitIsActive(const PrefabRef& prefab) {
    return LiveUnits(Find(prefab));
}

std::vector<GameUnit*> SimplePool::GetAllUnitIsActive(PoolType type) {
    auto it = poolTypes.find(type);
    return it == poolTypes.end() ? std::vector<GameUnit*>{} : GetAllUnitIsActive(it->second);
}

void SimplePool::Collect(const PrefabRef& prefab) {
    if (Pool* p = Find(prefab); p && p->IsCollect()) p->Collect();
}

// Reaches the one template recorded for the kind; other templates of that kind keep their copies
// in use.
void SimplePool::Collect(PoolType type) {
    if (auto it = poolTypes.find(type); it != poolTypes.end()) Collect(it->second);
}

void SimplePool::CollectAll() {
    DropStale();
    for (auto& [key, pool] : poolInstance)
        if (pool.IsCollect()) pool.Collect();
}

void SimplePool::Release(const PrefabRef& prefab) {
    if (Pool* p = Find(prefab)) p->Release();
}

void SimplePool::Release(PoolType type) {
    if (auto it = poolTypes.find(type); it != poolTypes.end()) Release(it->second);
}

// Copies in use survive this and can still be despawned, since the pools stay in the map.
void SimplePool::ReleaseAll() {
    DropStale();
    for (auto& [key, pool] : poolInstance)
        pool.Release();
}
