#pragma once
// A multicast callback list: handlers are added and removed by token and called in the order
// they were added. A handler may add or remove handlers while it runs; changes take effect on
// the next call.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine::sdk {

template <class... A>
class Event {
  public:
    using Handler = std::function<void(A...)>;

    int Add(Handler h) {
        int token = ++lastToken_;
        handlers_.push_back({token, std::move(h)});
        return token;
    }
    void Remove(int token) {
        std::erase_if(handlers_, [token](const Entry& e) { return e.token == token; });
    }
    void Clear() { handlers_.clear(); }
    size_t Count() const { return handlers_.size(); }

    template <class... B>
    void Invoke(B&&... args) const {
        auto copy = handlers_;
        for (auto& e : copy)
            if (e.fn) e.fn(args...);
    }

  private:
    struct Entry {
        int token;
        Handler fn;
    };
    std::vector<Entry> handlers_;
    int lastToken_ = 0;
};

}  // namespace engine::sdk
