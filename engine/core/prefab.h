#pragma once
// Prefabs are named builders; resources are prefabs registered under a path ("UI/Setting").
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

using PrefabBuilder = std::function<void(GameObject& root)>;

class Prefab {
  public:
    Prefab(std::string name, PrefabBuilder build)
        : name_(std::move(name)), build_(std::move(build)) {}
    const std::string& name() const { return name_; }
    // An inert copy for reading designer values (never woken, never in a scene); built on first
    // use and kept until released.
    GameObject* Asset() const;
    // Lets the copy go (what it holds with it); the next Asset() builds it again.
    void ReleaseAsset() const;
    bool HasAsset() const;
    template <class T>
    T* AssetComponent() const {
        GameObject* a = Asset();
        return a ? a->GetComponent<T>() : nullptr;
    }
    void Build(GameObject& root) const {
        if (build_) build_(root);
    }

  private:
    std::string name_;
    PrefabBuilder build_;
};
using PrefabRef = std::shared_ptr<const Prefab>;

inline PrefabRef MakePrefab(std::string name, PrefabBuilder build) {
    return std::make_shared<const Prefab>(std::move(name), std::move(build));
}

// Builds a fresh hierarchy from the prefab; its components wake (and enable) when the build ends.
GameObject* Instantiate(const PrefabRef& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const PrefabRef& prefab, Vec3 position, Quat rotation,
                        Transform* parent = nullptr);
// Builds the hierarchy with its root inactive, the way a template saved inactive comes out: nothing
// wakes until the root is activated.
GameObject* InstantiateInactive(const PrefabRef& prefab, Transform* parent = nullptr);
template <class T>
T* Instantiate(const PrefabRef& prefab, Transform* parent = nullptr) {
    GameObject* g = Instantiate(prefab, parent);
    return g ? g->GetComponent<T>() : nullptr;
}

class Resources {
  public:
    static void Register(const std::string& path, PrefabBuilder build);
    // Nothing (and a log line) for an unknown path.
    static PrefabRef Load(const std::string& path);
    static bool Exists(const std::string& path);
    // Every prefab under folder/ (registration order).
    static std::vector<PrefabRef> LoadAll(const std::string& folder);
    // The asset components of type T of the prefabs under folder/, in registration order.
    template <class T>
    static std::vector<std::pair<PrefabRef, T*>> LoadAllOfType(const std::string& folder) {
        std::vector<std::pair<PrefabRef, T*>> out;
        for (auto& p : LoadAll(folder))
            if (T* t = p->AssetComponent<T>()) out.push_back({p, t});
        return out;
    }
    static void ClearRegistry();
};

}  // namespace engine
