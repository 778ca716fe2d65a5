#pragma once
// A static pool of particle effects used in rotation, one pool per effect template.
#include <map>
#include <vector>

#include "engine/engine.h"

// Effect kinds; the pool controller's data gives the numbers.
enum class ParticleType : int {};

namespace engine {
class ParticleSystem;
}

class ParticlePool {
  public:
    static constexpr int DEFAULT_POOL_SIZE = 3;
    static constexpr int kOnDemandSize = 10;
    static constexpr const char* kRootName = "ParticlePool";
    static constexpr const char* kHolderPrefix = "VFX_";

    class Pool {
      public:
        Pool(engine::PrefabRef prefab, int qty, engine::Transform* root);
        void Play(engine::Vec3 position);
        void Release();
        int Count() const { return int(inactive.size()); }
        bool Stale() const { return hadRoot_ && !m_sRoot; }

        engine::Ref<engine::Transform> m_sRoot;
        std::vector<engine::Ref<engine::ParticleSystem>> inactive;
        engine::PrefabRef prefab;
        int index = 0;

      private:
        engine::ParticleSystem* Make();
        bool hadRoot_ = false;
    };

    static inline engine::Ref<engine::Transform> root;
    static inline std::map<ParticleType, engine::PrefabRef> shortcuts;
    static inline std::map<const engine::Prefab*, Pool> pools;

    static void Preload(const engine::PrefabRef& prefab, int qty, engine::Transform* parent);
    static void Play(const engine::PrefabRef& prefab, engine::Vec3 position);
    static void Play(ParticleType type, engine::Vec3 position);
    // A later registration of a type replaces the earlier one (a scene loaded again).
    static void Shortcut(ParticleType type, const engine::PrefabRef& prefab);
    static void Release(const engine::PrefabRef& prefab);

    static engine::Transform* Root();
    static Pool* Find(const engine::PrefabRef& prefab);
};
