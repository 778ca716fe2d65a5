#pragma once
// "Alive" as the pools and screens need it: not destroyed, and not about to be at the end of the
// frame (the component, its object or an ancestor was handed to Destroy).
#include "engine/engine.h"

namespace foundation {

inline bool Alive(const engine::Component* c) {
    if (!c || c->IsDestroyPending()) return false;
    for (engine::Transform* t = c->transform(); t; t = t->parent())
        if (t->gameObject()->IsDestroyPending()) return false;
    return true;
}

inline bool Alive(const engine::Object* o) {
    if (!o) return false;
    if (auto* c = dynamic_cast<const engine::Component*>(o)) return Alive(c);
    if (auto* g = dynamic_cast<const engine::GameObject*>(o)) return Alive(g->transform());
    return !o->IsDestroyPending();
}

}  // namespace foundation
