#pragma once
// A parking list of components keyed by their class's short name.
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/engine.h"
#include "foundation/alive.h"
#include "foundation/singleton.h"

namespace CorvaBase::Base::DesignPattern {

class PoolingObject : public CorvaBase::DesignPattern::Singleton<PoolingObject> {
  public:
    static inline std::map<std::string, std::vector<engine::Ref<engine::Component>>>
        dic_PoolingObject;

    // A parked component of obj's class, taken off the list (still inactive); nothing when none.
    template <class T>
    T* createPooling(T* obj) {
        if (!obj) return nullptr;
        auto& list = dic_PoolingObject[ShortName(typeid(*obj))];
        while (!list.empty()) {
            engine::Component* c = list.front().get();
            list.erase(list.begin());
            if (foundation::Alive(c)) return dynamic_cast<T*>(c);
        }
        return nullptr;
    }
    // Parks obj when its class has a list, else destroys its object.
    template <class T>
    static void DestroyPooling(T* obj) {
        if (!obj) return;
        auto it = dic_PoolingObject.find(ShortName(typeid(*obj)));
        if (it == dic_PoolingObject.end()) {
            engine::Destroy(obj->gameObject());
            return;
        }
        obj->gameObject()->SetActive(false);
        for (auto& parked : it->second)
            if (parked == obj) return;  // parked twice it would be handed out twice
        it->second.push_back(obj);
    }

    static std::string ShortName(const std::type_info& t);
};

}  // namespace CorvaBase::Base::DesignPattern
