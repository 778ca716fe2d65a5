#pragma once
// Component base: the handlers the frame loop calls and the per-component scheduling.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class GameObject;
class Transform;
class Routine;
class RoutineHandle;
class Collider2D;
struct Collision2D;
class Collider;
struct Collision;

class Component : public Object {
  public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    // Behaviour switch: disabling stops per-frame calls and runs OnDisable; routines keep running.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Handlers.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}

    // Physics contacts (2D and 3D), delivered after the fixed step.
    virtual void OnTriggerEnter2D(Collider2D* other) {}
    virtual void OnTriggerStay2D(Collider2D* other) {}
    virtual void OnTriggerExit2D(Collider2D* other) {}
    virtual void OnCollisionEnter2D(const Collision2D& c) {}
    virtual void OnCollisionStay2D(const Collision2D& c) {}
    virtual void OnCollisionExit2D(const Collision2D& c) {}
    virtual void OnTriggerEnter(Collider* other) {}
    virtual void OnTriggerExit(Collider* other) {}
    virtual void OnCollisionEnter(const Collision& c) {}
    virtual void OnCollisionExit(const Collision& c) {}

    // Pointer on this object's 2D collider (sent by the input module).
    virtual void OnMouseDown() {}
    virtual void OnMouseDrag() {}
    virtual void OnMouseUp() {}
    virtual void OnMouseUpAsButton() {}
    virtual void OnMouseEnter() {}
    virtual void OnMouseExit() {}

    // Delayed calls by name, in game time; they survive deactivation and die with the component.
    void Invoke(const std::string& name, float delay, std::function<void()> fn);
    void InvokeRepeating(const std::string& name, float delay, float period,
                         std::function<void()> fn);
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking(const std::string& name) const;
    bool IsInvoking() const;

    // Routines run while the object is active; deactivation or destruction stops them.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    // Internal state used by the frame loop.
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

  private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool started_ = false;
    size_t registryIndex_ = 0;
};

// dynamic_cast<T*>(c), remembered per concrete class: lookups by type run many times a frame and
// a failed dynamic_cast compares type names. The offset from a class to its T part never changes.
template <class T>
T* ComponentCast(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else {
        if (!c) return nullptr;
        constexpr std::ptrdiff_t kNo = PTRDIFF_MIN;
        struct Known {
            const std::type_info* type = nullptr;
            std::ptrdiff_t offset = 0;
        };
        // A few recent answers in front of the full table (hashing costs more than the cast).
        thread_local Known recent[64];
        thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> known;
        const std::type_info* type = &typeid(*c);
        // Spread the addresses over the slots (neighbouring type records differ in few bits).
        Known& slot =
            recent[(uint64_t(reinterpret_cast<std::uintptr_t>(type)) * 0x9E3779B97F4A7C15ull) >>
                   58];
        if (slot.type != type) {
            auto it = known.find(type);
            if (it == known.end()) {
                T* t = dynamic_cast<T*>(c);
                std::ptrdiff_t off =
                    t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kNo;
                it = known.emplace(type, off).first;
            }
            slot = {type, it->second};
        }
        if (slot.offset == kNo) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + slot.offset);
    }
}

}  // namespace engine
