#pragma once
// Process-wide callback bus keyed by topic name.
#include <any>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/object.h"
#include "foundation/singleton.h"

namespace CorvaBase::DesignPattern {

// A callback taking one value of any type (empty for none). Two callbacks are the same when they
// call the same operation on the same object. A callback on a scene object is never called once
// that object has been destroyed.
class CallBackObserver {
  public:
    CallBackObserver() = default;

    template <class C>
    static CallBackObserver Of(C* obj, void (C::*m)(const std::any&)) {
        return Make(obj, m, [obj, m](const std::any& d) { (obj->*m)(d); });
    }
    template <class C>
    static CallBackObserver Of(C* obj, void (C::*m)(std::any)) {
        return Make(obj, m, [obj, m](const std::any& d) { (obj->*m)(d); });
    }
    static CallBackObserver Of(void (*f)(const std::any&)) {
        return Make<void>(nullptr, f, [f](const std::any& d) { f(d); });
    }

    explicit operator bool() const { return bool(fn_); }
    bool operator==(const CallBackObserver& o) const {
        return target_ == o.target_ && life_ == o.life_ && type_ == o.type_ && op_ == o.op_;
    }
    // False once the scene object it calls has been destroyed.
    bool Alive() const;
    // False while the object is being destroyed, too.
    bool Callable() const;
    void operator()(const std::any& data) const { fn_(data); }

  private:
    template <class C, class M>
    static CallBackObserver Make(C* obj, M m, std::function<void(const std::any&)> fn) {
        CallBackObserver c;
        c.target_ = obj;
        c.type_ = typeid(M);
        c.op_.assign(sizeof(m), '\0');
        std::memcpy(c.op_.data(), &m, sizeof(m));
        if constexpr (std::is_base_of_v<engine::Object, C>) {
            if (obj) {
                c.life_ = static_cast<const engine::Object*>(obj)->id();
                c.tracked_ = true;
            }
        }
        c.fn_ = std::move(fn);
        return c;
    }

    const void* target_ = nullptr;
    std::type_index type_ = typeid(void);
    std::string op_;
    engine::ObjectId life_;
    bool tracked_ = false;
    std::function<void(const std::any&)> fn_;
};

class Observer : public Singleton<Observer> {
  public:
    // Each topic's callbacks, each once, in the order they were added.
    std::map<std::string, std::vector<CallBackObserver>> dictObserver;

    void AddObserver(const std::string& topicName, CallBackObserver callbackObserver);
    void RemoveObserver(const std::string& topicName, const CallBackObserver& callbackObserver);
    void Notify(const std::string& topicName);
    template <class T>
    void Notify(const std::string& topicName, T Data) {
        Post(topicName, [&Data] { return std::any(Data); });
    }

  private:
    // Callbacks may add or remove callbacks while a topic is posted: the walk runs over a copy,
    // and one removed meanwhile is skipped.
    void Post(const std::string& topicName, const std::function<std::any()>& data);
};

}  // namespace CorvaBase::DesignPattern
