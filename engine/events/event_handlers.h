#pragma once
// Pointer event handler interfaces. A component that implements one receives that event when the
// event system sends it to its object (or, for most events, to the nearest ancestor that has a
// handler).
#include "engine/events/event_data.h"

namespace engine {

class IEventSystemHandler {
  public:
    virtual ~IEventSystemHandler() = default;
};

class IPointerEnterHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IDropHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnDrop(PointerEventData& e) = 0;
};
class IScrollHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnScroll(PointerEventData& e) = 0;
};

// Sending events to objects.
class ExecuteEvents {
  public:
    // Calls fn on every active and enabled component of g implementing H; true if any did.
    template <class H, class F>
    static bool Execute(GameObject* g, F&& fn) {
        if (!g) return false;
        std::vector<ObjectId> ids;
        for (auto& c : g->components())
            if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) ids.push_back(c->id());
        for (ObjectId id : ids) {
            auto* c = static_cast<Component*>(Object::Resolve(id));
            if (!c || !c->isActiveAndEnabled()) continue;
            fn(*dynamic_cast<H*>(c));
        }
        return !ids.empty();
    }
    // The nearest object from g upwards that has an active handler of H.
    template <class H>
    static GameObject* GetEventHandler(GameObject* g) {
        for (Transform* t = g ? g->transform() : nullptr; t; t = t->parent()) {
            for (auto& c : t->gameObject()->components())
                if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return t->gameObject();
        }
        return nullptr;
    }
    // Executes on the nearest handler from g upwards; returns the object that handled it.
    template <class H, class F>
    static GameObject* ExecuteHierarchy(GameObject* g, F&& fn) {
        GameObject* h = GetEventHandler<H>(g);
        if (h) Execute<H>(h, fn);
        return h;
    }
};

}  // namespace engine
