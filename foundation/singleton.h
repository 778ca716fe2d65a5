#pragma once
// The three singleton bases managers are reached through.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/engine.h"

namespace foundation {
// "Namespace.Type" of T, the way object names and log lines spell a type.
template <class T>
std::string FullTypeName() {
    int status = 0;
    char* d = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
    std::string raw = status == 0 && d ? d : typeid(T).name();
    std::free(d);
    std::string s;
    s.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == ':' && i + 1 < raw.size() && raw[i + 1] == ':') {
            s.push_back('.');
            ++i;
        } else {
            s.push_back(raw[i]);
        }
    }
    return s;
}
template <class T>
std::string ShortTypeName() {
    std::string s = FullTypeName<T>();
    auto dot = s.rfind('.');
    return dot == std::string::npos ? s : s.substr(dot + 1);
}
}  // namespace foundation

namespace UIExample {

// Scene-component singleton: the cached instance, else the first active one in the loaded scenes,
// else a new one on a new object named "<full type name> (Singleton)".
template <class T>
class Singleton : public engine::Component {
  public:
    static T* Ins() {
        if (T* t = m_Ins.get()) return t;
        if (T* found = engine::FindObjectOfType<T>()) {
            m_Ins = found;
            return found;
        }
        auto* go = engine::GameObject::Create("GameObject");
        T* created = go->AddComponent<T>();
        m_Ins = created;
        go->name = foundation::FullTypeName<T>() + " (Singleton)";
        return created;
    }
    // The instance if one exists, without creating one (for "if it exists" checks).
    static T* Existing() {
        if (T* t = m_Ins.get()) return t;
        if (T* found = engine::FindObjectOfType<T>()) m_Ins = found;
        return m_Ins.get();
    }

  protected:
    static inline engine::Ref<T> m_Ins;
};

}  // namespace UIExample

// Find-only scene-component singleton: never creates; logs "<T> == null" when none is found.
template <class T, class Found = T>
class SingletonMonoBehavier : public engine::Component {
  public:
    static Found* Instance() {
        if (Found* f = instance.get()) return f;
        instance = engine::FindObjectOfType<Found>();
        if (!instance) engine::Log::Error(foundation::ShortTypeName<Found>() + " == null");
        return instance.get();
    }

  protected:
    static inline engine::Ref<Found> instance;
};

namespace CorvaBase::DesignPattern {

// Plain-object singleton: created on first use, lives for the whole process.
template <class T>
class Singleton {
  public:
    static T* Instance() {
        if (!instance) instance = new T();
        return instance;
    }

  protected:
    static inline T* instance = nullptr;
};

}  // namespace CorvaBase::DesignPattern
