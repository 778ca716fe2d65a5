#pragma once
// Base of scene objects and components, and the generational handle Ref<T> that reads as null
// once its object has been destroyed.
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/check.h"

namespace engine {

// Identity of a live object: a slot index and the slot's generation when it was created.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live object
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr uint64_t Packed() const { return (uint64_t(generation) << 32) | index; }
};

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }
    uint64_t GetInstanceID() const { return id_.Packed(); }
    // True from Destroy() until the object is gone (it still answers until the end of the frame).
    bool IsDestroyPending() const { return destroyPending_; }

    std::string name;

    // Resolves an id to its object; nullptr when the object is gone.
    static Object* Resolve(ObjectId id);

  protected:
    friend class Engine;
    friend class GameObject;
    bool destroyPending_ = false;

  private:
    ObjectId id_;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : id_(p ? static_cast<const Object*>(p)->id() : ObjectId{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(o.get()) {}

    T* get() const { return static_cast<T*>(Object::Resolve(id_)); }
    // Reaching through a handle needs a live object; test it with `if (ref)` first.
    T* operator->() const { return Live(); }
    T& operator*() const { return *Live(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return id_ == o.id_ || (!get() && !o.get()); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }
    ObjectId id() const { return id_; }
    void reset() { id_ = {}; }

  private:
    T* Live() const {
        T* p = get();
        ENGINE_CHECK(p, "a handle to a destroyed or missing object was used");
        return p;
    }
    ObjectId id_;
};

// Ref of a base type to a derived type, null when the object is not one.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& r) {
    return Ref<U>(dynamic_cast<U*>(r.get()));
}

}  // namespace engine
