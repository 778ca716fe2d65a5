#pragma once
// A list of listeners an interface control raises (a button's click, a toggle's change). Listeners
// added as (object, member function) can be removed the same way; others by the id AddListener
// returned. Listeners added or removed while the event runs take effect on the next run.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace engine {

template <class... A>
class UiEvent {
  public:
    int AddListener(std::function<void(A...)> fn) {
        if (!fn) return 0;
        listeners_.push_back({++next_, nullptr, {}, std::move(fn)});
        return next_;
    }
    template <class T>
    int AddListener(T* obj, void (T::*m)(A...)) {
        int id = AddListener([obj, m](A... a) { (obj->*m)(a...); });
        listeners_.back().owner = obj;
        listeners_.back().method = Key(m);
        return id;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [&](const L& l) { return l.id == id; });
    }
    template <class T>
    void RemoveListener(T* obj, void (T::*m)(A...)) {
        std::string k = Key(m);
        std::erase_if(listeners_, [&](const L& l) { return l.owner == obj && l.method == k; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int GetListenerCount() const { return int(listeners_.size()); }
    void Invoke(A... a) {
        auto copy = listeners_;
        for (auto& l : copy)
            l.fn(a...);
    }

  private:
    template <class M>
    static std::string Key(M m) {
        std::string k(sizeof(m), '\0');
        std::memcpy(k.data(), &m, sizeof(m));
        return k;
    }
    struct L {
        int id;
        const void* owner;
        std::string method;
        std::function<void(A...)> fn;
    };
    std::vector<L> listeners_;
    int next_ = 0;
};

}  // namespace engine
