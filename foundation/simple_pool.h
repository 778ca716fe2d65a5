/*
 * Static front for pooled GameUnit copies. The typed Spawn calls given a PoolType first turn it
 * into a template through GetPrefabByType, then every typed call ends in the untyped Spawn or in
 * SpawnUnder and casts the resulting GameUnit to T. Pools sit in poolInstance under a key of kind
 * plus template, and each splits its copies between an inactive and an active list. All of this
 * state is static, so the whole program shares one set of pools.
 */
#pragma once
// A static pool of GameUnit copies, one pool per template, found by kind or by template.
#include <deque>
#include <map>
#include <set>
#include <vector>

#include "engine/engine.h"
#include "foundation/game_unit.h"

class SimplePool {
  public:
    static constexpr int DEFAULT_POOL_SIZE = 3;
    static constexpr const char* kRootName = "Pool";
    static constexpr const char* kFolder = "Pool";
    static constexpr const char* kEmptyTemplate = " : IS EMPTY!!!";

    class Pool {
      public:
        Pool(engine::PrefabRef prefab, int qty, engine::Transform* root, bool collect);
        GameUnit* Spawn();
        void Despawn(GameUnit* unit);
        void Collect();
        void Release();

        bool IsCollect() const { return m_collect; }
        // Hands out the list itself, not a copy: a loop over it must not add or remove entries,
        // because that invalidates the vector's iterators.
        const std::vector<engine::Ref<GameUnit>>& Active() const { return m_active; }
        // Counts entries, not living units: 2 inactive and 3 active give 5 even if one of those
        // references has gone empty.
        int Count() const { return int(m_inactive.size() + m_active.size()); }
        engine::Transform* Root() const { return m_sRoot.get(); }
        // Its root went with an unloaded scene, and the copies with it.
        bool Stale() const { return hadRoot_ && !m_sRoot; }

        // Goes empty when the transform is destroyed, which is what Stale() tests.
        engine::Ref<engine::Transform> m_sRoot;
        bool m_collect = false;
        std::deque<engine::Ref<GameUnit>> m_inactive;
        std::vector<engine::Ref<GameUnit>> m_active;
        engine::PrefabRef m_prefab;

      private:
        // Separates a pool that never had a root from one that lost it; without this flag the
        // first would read as stale too.
        bool hadRoot_ = false;
    };

    // Templates of one kind no longer share copies: each template has its own pool.
    struct PoolKey {
        PoolType type;
        // Compared by address, so two templates with equal contents still have different keys. The
        // key does not own the prefab.
        const engine::Prefab* prefab;
        // Gives std::map its ordering: kind first, then prefab address. The order of pools within
        // one kind can therefore differ between runs.
        auto operator<=>(const PoolKey&) const = default;
    };

    // Holds one template per kind, while poolInstance can hold several pools of that kind.
    static inline std::map<PoolType, engine::PrefabRef> poolTypes;
    static inline std::set<uint64_t> memberInParent;
    static inline engine::Ref<engine::Transform> root;
    static inline std::map<PoolKey, Pool> poolInstance;

    static void Preload(const engine::PrefabRef& prefab, int qty, engine::Transform* parent,
                        bool collect);
    static GameUnit* Spawn(const engine::PrefabRef& prefab);
    static GameUnit* Spawn(const engine::PrefabRef& prefab, engine::Vec3 position,
                           engine::Quat rotation);

    template <class T>
    static T* Spawn(const engine::PrefabRef& prefab) {
        // T is not given here and cannot be deduced from the arguments, so this picks the
        // non-template Spawn and does not recurse. The cast yields null when the unit is not a T.
        return dynamic_cast<T*>(Spawn(prefab));
    }
    template <class T>
    static T* Spawn(PoolType type) {
        // A kind without a template passes an empty reference on; nothing stops it at this level.
        return Spawn<T>(GetPrefabByType(type));
    }
    template <class T>
    static T* Spawn(const engine::PrefabRef& prefab, engine::Vec3 position, engine::Quat rotation) {
        return dynamic_cast<T*>(Spawn(prefab, position, rotation));
    }
    template <class T>
    static T* Spawn(PoolType type, engine::Vec3 position, engine::Quat rotation) {
        return Spawn<T>(GetPrefabByType(type), position, rotation);
    }
    template <class T>
    static T* Spawn(const engine::PrefabRef& prefab, engine::Vec3 localPosition,
                    engine::Quat localRotation, engine::Transform* parent) {
        // The pose is relative to the parent here, unlike in the overloads that take no parent.
        return dynamic_cast<T*>(SpawnUnder(prefab, localPosition, localRotation, parent));
    }
    template <class T>
    static T* Spawn(PoolType type, engine::Vec3 localPosition, engine::Quat localRotation,
                    engine::Transform* parent) {
        return Spawn<T>(GetPrefabByType(type), localPosition, localRotation, parent);
    }
    // Under a parent, at the template's own local position and rotation.
    template <class T>
    static T* Spawn(const engine::PrefabRef& prefab, engine::Transform* parent) {
        return dynamic_cast<T*>(SpawnUnder(prefab, parent));
    }
    template <class T>
    static T* Spawn(PoolType type, engine::Transform* parent) {
        return Spawn<T>(GetPrefabByType(type), parent);
    }

    static void Despawn(GameUnit* unit);
    // The template of a kind, looking in "Pool" when none is registered; nothing when neither has.
    static engine::PrefabRef GetPrefabByType(PoolType type);
    // Returns a separate vector, so unlike with Active() the caller can despawn units while
    // looping over the result. The plain pointers do not notice when a unit is destroyed.
    static std::vector<GameUnit*> GetAllUnitIsActive(const engine::PrefabRef& prefab);
    static std::vector<GameUnit*> GetAllUnitIsActive(PoolType type);
    static void Collect(const engine::PrefabRef& prefab);
    static void Collect(PoolType type);
    static void CollectAll();
    static void Release(const engine::PrefabRef& prefab);
    static void Release(PoolType type);
    static void ReleaseAll();

    // The parent of the pools' holders: the scene's PoolControler, else a new "Pool" object.
    static engine::Transform* Root();
    // The kind a template's unit carries.
    static PoolType KindOf(const engine::PrefabRef& prefab);

  private:
    static GameUnit* SpawnUnder(const engine::PrefabRef& prefab, engine::Vec3 localPosition,
                                engine::Quat localRotation, engine::Transform* parent);
    static GameUnit* SpawnUnder(const engine::PrefabRef& prefab, engine::Transform* parent);
    static void Parent(GameUnit* unit, engine::Transform* parent, engine::Vec3 localPosition,
                       engine::Quat localRotation);
    static Pool* Find(const engine::PrefabRef& prefab);
    static Pool* PoolOf(GameUnit* unit);
    static void DropStale();
};
