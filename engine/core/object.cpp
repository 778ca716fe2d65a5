#include "engine/core/object.h"

#include <vector>

namespace engine {
namespace {
// Slots are never reused with the same generation, so a stale handle can never name a new object.
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;
};
struct Registry {
    std::vector<Slot> slots{1};  // slot 0 is never used
    std::vector<uint32_t> free;
};
Registry& R() {
    static Registry r;
    return r;
}
}  // namespace

Object::Object() {
    Registry& r = R();
    uint32_t index;
    if (!r.free.empty()) {
        index = r.free.back();
        r.free.pop_back();
    } else {
        index = uint32_t(r.slots.size());
        r.slots.push_back({});
    }
    Slot& s = r.slots[index];
    s.object = this;
    ++s.generation;
    if (s.generation == 0) s.generation = 1;
    id_ = {index, s.generation};
}

Object::~Object() {
    Registry& r = R();
    Slot& s = r.slots[id_.index];
    if (s.object == this) {
        s.object = nullptr;
        ++s.generation;
        if (s.generation == 0) s.generation = 1;
        r.free.push_back(id_.index);
    }
}

Object* Object::Resolve(ObjectId id) {
    if (id.generation == 0) return nullptr;
    Registry& r = R();
    if (id.index >= r.slots.size()) return nullptr;
    const Slot& s = r.slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}

}  // namespace engine
