#pragma once
// A scene object: a name, tag, layer, activation, a transform and its components.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
  public:
    ~GameObject() override;

    // Creates an object in the active scene (or under parent). Components added to it wake at once
    // unless a prefab or scene is being built, in which case they wake when the build ends.
    static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);

    std::string tag = "Untagged";
    int layer = 0;

    Transform* transform() const { return transform_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool on);
    bool CompareTag(const std::string& t) const { return tag == t; }
    Scene* scene() const;

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroyPending()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroyPending()) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        Walk(includeInactive, [&](GameObject* g) {
            if (!found) found = g->GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        Walk(includeInactive, [&](GameObject* g) {
            for (T* t : g->GetComponents<T>())
                out.push_back(t);
            return true;
        });
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (Transform* t = transform_; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Lookups across loaded scenes (active objects only, like the usual engine).
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

    // Pre-order walk over this object and its descendants; fn returns false to stop.
    template <class F>
    bool Walk(bool includeInactive, F&& fn) const {
        auto* self = const_cast<GameObject*>(this);
        if (!includeInactive && !activeInHierarchy()) return true;
        if (!fn(self)) return false;
        for (Transform* c : transform_->children())
            if (!c->gameObject()->Walk(includeInactive, fn)) return false;
        return true;
    }

  private:
    friend class Engine;
    friend class Transform;
    friend class Component;
    GameObject();
    void Attach(std::unique_ptr<Component> c);
    // Called by Transform when the hierarchy changes.
    static void Reparented(GameObject* g, Scene* oldScene);
    static void ActiveMaybeChanged(GameObject* g, bool wasActiveInHierarchy);
    static int RootIndex(const GameObject* g);
    static void SetRootIndex(GameObject* g, int i);
    void RemoveComponent(Component* c);
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    Scene* scene_ = nullptr;  // set on roots; children read their root's
    size_t registryIndex_ = 0;
    bool destroying_ = false;
    // activeInHierarchy as of a count of activation and parenting changes (every component asks
    // it several times a frame).
    static inline uint64_t hierarchyChanges_ = 1;
    mutable uint64_t activeAsOf_ = 0;
    mutable bool active_ = false;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

// End-of-frame destruction of an object (with its children) or of one component.
void Destroy(Object* o, float delay = 0.0f);
// Immediate destruction (pools need it); handlers run before it returns.
void DestroyImmediate(Object* o);
template <class T>
void Destroy(const Ref<T>& r, float delay = 0.0f) {
    Destroy(r.get(), delay);
}
// Keeps a root object (and its children) across single scene loads.
void DontDestroyOnLoad(GameObject* g);

// First active-and-enabled component of a type across loaded scenes, in creation order.
template <class T>
T* FindObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

}  // namespace engine
