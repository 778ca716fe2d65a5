#include "engine/core/object.h"

#include <vector>

#include "engine/core/engine.h"

namespace engine {
namespace {
// Generations come from one count for the whole process, so a handle kept past its engine (a
// static one, say) never names an object of the next engine.
uint32_t g_generation = 0;
uint32_t NextGeneration() {
    if (++g_generation == 0) g_generation = 1;
    return g_generation;
}
}  // namespace

Object::Object() {
    Engine::Registry& r = Engine::Get().registry_;
    uint32_t index;
    if (!r.free.empty()) {
        index = r.free.back();
        r.free.pop_back();
    } else {
        index = uint32_t(r.slots.size());
        r.slots.push_back({});
    }
    Engine::Registry::Slot& s = r.slots[index];
    s.object = this;
    s.generation = NextGeneration();
    id_ = {index, s.generation};
}

Object::~Object() {
    Engine* e = Engine::Current();
    if (!e) return;
    Engine::Registry& r = e->registry_;
    Engine::Registry::Slot& s = r.slots[id_.index];
    if (s.object == this) {
        s.object = nullptr;
        s.generation = NextGeneration();
        r.free.push_back(id_.index);
    }
}

Object* Object::Resolve(ObjectId id) {
    if (id.generation == 0) return nullptr;
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    const Engine::Registry& r = e->registry_;
    if (id.index >= r.slots.size()) return nullptr;
    const Engine::Registry::Slot& s = r.slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}

}  // namespace engine
