/*
 * Turns the frame's touches and mouse position into pointer events on game objects. BeginFrame
 * settles the layout, probes under the mouse, then either processes each touch or, with no
 * touches, updates the mouse hover. For a touch, Collect finds the sorted hits, ProcessPress
 * handles press and release, and HandleEnterExit and ProcessDrag follow while the finger stays
 * down. A pointer's record carries its press, hover and drag state from frame to frame. Handlers
 * are game code that may destroy objects, so several steps fetch an object from its Ref again
 * after events are sent.
 */
#include "engine/events/event_system.h"

#include <algorithm>
#include <climits>

#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/render_service.h"

namespace engine {
namespace {
constexpr float kDoubleClickTime = 0.3f;

// True when a should come before b. Larger camera depth, priorities, layer, order and depth come
// first, but for distance the smaller does. Depth counts only within one raycaster: hits of depth
// 5 and 3 with equal layer and order put 5 first, even if it is farther away.
bool Before(const RaycastResult& a, const RaycastResult& b) {
    if (a.module != b.module) {
        Camera* ca = a.module->eventCamera();
        Camera* cb = b.module->eventCamera();
        if (ca && cb && ca->depth() != cb->depth()) return ca->depth() > cb->depth();
        if (a.module->sortOrderPriority() != b.module->sortOrderPriority())
            return a.module->sortOrderPriority() > b.module->sortOrderPriority();
        if (a.module->renderOrderPriority() != b.module->renderOrderPriority())
            return a.module->renderOrderPriority() > b.module->renderOrderPriority();
    }
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.depth != b.depth && a.module == b.module) return a.depth > b.depth;
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.index < b.index;
}

// Climbs from a and stops at the first object, a itself included, that also lies on b's path to
// its root. For two buttons under one panel that is the panel; objects in separate trees give
// null.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* t = a->transform(); t; t = t->parent())
        for (Transform* u = b->transform(); u; u = u->parent())
            if (t == u) return t->gameObject();
    return nullptr;
}
// The interface lays itself out through the drawing's canvas source.
void SettleLayout() {
    if (auto* rs = RenderService::Find())
        if (auto* canvases = rs->canvasSource()) canvases->EnsureLayout();
}
}  // namespace

EventSystem* EventSystem::current() {
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    if (!e->FindService<EventSystem>()) e->AssembleServices();
    return &e->Service<EventSystem>();
}

void EventSystem::Shutdown() {
    raycasters_.clear();
    pointers_.clear();
}

void EventSystem::AddRaycaster(BaseRaycaster* r) {
    // A raycaster listed twice would report each of its hits twice.
    if (std::find(raycasters_.begin(), raycasters_.end(), r) == raycasters_.end())
        raycasters_.push_back(r);
}
void EventSystem::RemoveRaycaster(BaseRaycaster* r) {
    std::erase(raycasters_, r);
}

void EventSystem::RaycastAll(const PointerEventData& e, std::vector<RaycastResult>& out) {
    // Game code may ask mid-frame, after moving things: settle the layout first.
    SettleLayout();
    Collect(e, out);
}

void EventSystem::Collect(const PointerEventData& e, std::vector<RaycastResult>& out) {
    out.clear();
    // The loop runs on a copy, so a raycaster that registers or unregisters meanwhile does not
    // upset it.
    auto rcs = raycasters_;
    for (BaseRaycaster* r : rcs)
        r->Raycast(e, out);
    // Numbered before sorting, so that Before can fall back on the order in which the hits were
    // found.
    for (size_t i = 0; i < out.size(); ++i)
        out[i].index = int(i);
    std::stable_sort(out.begin(), out.end(), Before);
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screen) {
    PointerEventData e;
    e.position = screen;
    std::vector<RaycastResult> out;
    RaycastAll(e, out);
    return out;
}

bool EventSystem::IsPointerOverGameObject() const {
    return mouseOver_.get() != nullptr;
}

bool EventSystem::IsPointerOverGameObject(int id) const {
    if (id == PointerEventData::kMousePointerId) return IsPointerOverGameObject();
    auto it = pointers_.find(id);
    return it != pointers_.end() && it->second.pointerEnter.get() != nullptr;
}

const PointerEventData* EventSystem::GetPointerData(int id) const {
    if (id == PointerEventData::kMousePointerId) return &mouse_;
    // The result points into pointers_ and dies when the touch ends, so callers must not keep it.
    auto it = pointers_.find(id);
    return it == pointers_.end() ? nullptr : &it->second;
}

void EventSystem::FillRaycast(PointerEventData& d) {
    std::vector<RaycastResult> hits;
    Collect(d, hits);
    d.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
}

void EventSystem::BeginFrame() {
    if (!enabled_) return;
    SettleLayout();
    // The mouse: what is under it, for "is the pointer over the interface".
    Vec3 mp = Input::mousePosition();
    PointerEventData probe;
    probe.position = {mp.x, mp.y};
    std::vector<RaycastResult> hits;
    Collect(probe, hits);
    mouseOver_ = hits.empty() ? Ref<GameObject>() : hits.front().gameObject;

    const auto& touches = Input::touches();
    if (!touches.empty()) {
        // Touches take over from the mouse, so whatever it hovered gets its exit first.
        if (mouse_.pointerEnter) HandleEnterExit(mouse_, nullptr);
        std::vector<Touch> copy = touches;
        for (const Touch& t : copy)
            ProcessTouch(t);
    } else {
        // The mouse has not moved since the probe: its hits stand.
        ProcessMouseHover(hits);
    }
}

void EventSystem::ProcessTouch(const Touch& t) {
    bool created = pointers_.find(t.fingerId) == pointers_.end();
    PointerEventData& d = pointers_[t.fingerId];
    d.Reset();
    d.pointerId = t.fingerId;
    // A new finger has no earlier position: landing at (500, 300) would otherwise count as a move
    // of that size from the origin.
    if (created || t.phase == TouchPhase::Began) {
        d.delta = {};
    } else {
        d.delta = t.position - d.position;
    }
    d.position = t.position;
    d.button = PointerButton::Left;
    FillRaycast(d);
    bool pressed = t.phase == TouchPhase::Began;
    bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    ProcessPress(d, pressed, released);
    if (!released) {
        HandleEnterExit(d, d.pointerCurrentRaycast.gameObject.get());
        ProcessDrag(d);
    } else {
        // Erased last, because d refers to this entry throughout ProcessPress.
        pointers_.erase(t.fingerId);
    }
}

void EventSystem::ProcessMouseHover(const std::vector<RaycastResult>& hits) {
    Vec3 mp = Input::mousePosition();
    Vec2 pos{mp.x, mp.y};
    mouse_.delta = pos - mouse_.position;
    mouse_.position = pos;
    mouse_.pointerId = PointerEventData::kMousePointerId;
    mouse_.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    HandleEnterExit(mouse_, mouse_.pointerCurrentRaycast.gameObject.get());
}

// Moves the pointer's hover to target, or ends it for null. Only the branches that differ hear of
// it: going from one button to another in the same panel sends exit to the first and enter to the
// second, and nothing to the panel.
void EventSystem::HandleEnterExit(PointerEventData& d, GameObject* target) {
    if (!target || !d.pointerEnter) {
        auto hovered = d.hovered;
        for (auto& h : hovered)
            ExecuteEvents::Execute<IPointerExitHandler>(
                h.get(), [&](IPointerExitHandler& x) { x.OnPointerExit(d); });
        d.hovered.clear();
        if (!target) {
            d.pointerEnter = nullptr;
            return;
        }
    }
    if (d.pointerEnter.get() == target) return;
    GameObject* common = CommonRoot(d.pointerEnter.get(), target);
    if (GameObject* old = d.pointerEnter.get()) {
        for (Transform* t = old->transform(); t; t = t->parent()) {
            // Moving into a child stops here at once, since the parent is still hovered.
            if (common && common->transform() == t) break;
            GameObject* g = t->gameObject();
            ExecuteEvents::Execute<IPointerExitHandler>(
                g, [&](IPointerExitHandler& x) { x.OnPointerExit(d); });
            std::erase_if(d.hovered, [&](const Ref<GameObject>& r) { return r.get() == g; });
        }
    }
    d.pointerEnter = Ref<GameObject>(target);
    // Gathered before any enter handler runs, since one may reparent or destroy objects on the
    // path.
    std::vector<Ref<GameObject>> chain;
    for (Transform* t = target->transform(); t && t->gameObject() != common; t = t->parent())
        chain.push_back(Ref<GameObject>(t->gameObject()));
    for (auto& r : chain) {
        if (GameObject* g = r.get()) {
            ExecuteEvents::Execute<IPointerEnterHandler>(
                g, [&](IPointerEnterHandler& x) { x.OnPointerEnter(d); });
            d.hovered.push_back(r);
        }
    }
}

void EventSystem::ProcessPress(PointerEventData& d, bool pressed, bool released) {
    GameObject* over = d.pointerCurrentRaycast.gameObject.get();
    if (pressed) {
        d.eligibleForClick = true;
        d.delta = {};
        d.dragging = false;
        d.useDragThreshold = true;
        d.pressPosition = d.position;
        d.pointerPressRaycast = d.pointerCurrentRaycast;
        // Enter has to come before down; its handlers can destroy the target, hence the second
        // read of over.
        if (d.pointerEnter.get() != over) HandleEnterExit(d, over);
        over = d.pointerCurrentRaycast.gameObject.get();
        GameObject* newPressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
            over, [&](IPointerDownHandler& x) { x.OnPointerDown(d); });
        // An object that handles only clicks still has to be remembered, or the release would find
        // no pressed object to click.
        if (!newPressed) newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        float now = Time::unscaledTime();
        if (newPressed && newPressed == d.lastPress.get() && now - d.clickTime < kDoubleClickTime) {
            ++d.clickCount;
        } else {
            d.clickCount = 1;
        }
        d.clickTime = now;
        d.pointerPress = Ref<GameObject>(newPressed);
        d.rawPointerPress = Ref<GameObject>(over);
        d.pointerDrag = Ref<GameObject>(ExecuteEvents::GetEventHandler<IDragHandler>(over));
        // The drag handler may clear useDragThreshold here, so that the first movement starts the
        // drag.
        if (GameObject* drag = d.pointerDrag.get())
            ExecuteEvents::Execute<IInitializePotentialDragHandler>(
                drag, [&](IInitializePotentialDragHandler& x) { x.OnInitializePotentialDrag(d); });
    }
    if (released) {
        over = d.pointerCurrentRaycast.gameObject.get();
        if (GameObject* p = d.pointerPress.get())
            ExecuteEvents::Execute<IPointerUpHandler>(
                p, [&](IPointerUpHandler& x) { x.OnPointerUp(d); });
        GameObject* upHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        GameObject* p = d.pointerPress.get();
        // A click needs the handler found under the release to be the pressed object. Sliding from
        // one button to another before lifting gives no click.
        if (p && p == upHandler && d.eligibleForClick) {
            ExecuteEvents::Execute<IPointerClickHandler>(
                p, [&](IPointerClickHandler& x) { x.OnPointerClick(d); });
        } else if (d.pointerDrag && d.dragging) {
            ExecuteEvents::ExecuteHierarchy<IDropHandler>(over,
                                                          [&](IDropHandler& x) { x.OnDrop(d); });
        }
        d.eligibleForClick = false;
        d.lastPress = d.pointerPress;
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
        // OnEndDrag follows OnDrop, and is sent only if the drag began, so it pairs with
        // OnBeginDrag.
        if (GameObject* drag = d.pointerDrag.get(); drag && d.dragging)
            ExecuteEvents::Execute<IEndDragHandler>(drag,
                                                    [&](IEndDragHandler& x) { x.OnEndDrag(d); });
        d.dragging = false;
        d.pointerDrag = nullptr;
        HandleEnterExit(d, nullptr);
    }
}

void EventSystem::ProcessDrag(PointerEventData& d) {
    GameObject* drag = d.pointerDrag.get();
    if (!drag || !d.IsPointerMoving()) return;
    if (!d.dragging) {
        float th = float(dragThreshold_);
        // Compared as squares to spare a square root: with a threshold of 10, a move of (6, 8)
        // gives 36 + 64 = 100 and starts the drag.
        if (!d.useDragThreshold || (d.pressPosition - d.position).SqrLength() >= th * th) {
            ExecuteEvents::Execute<IBeginDragHandler>(
                drag, [&](IBeginDragHandler& x) { x.OnBeginDrag(d); });
            d.dragging = true;
        }
    }
    if (!d.dragging) return;
    // Once another object takes the drag, as when a list scrolls under a pressed button, the
    // pressed one gets its up early and loses its click. An object that handles both keeps its
    // press.
    if (GameObject* p = d.pointerPress.get(); p && p != d.pointerDrag.get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(p,
                                                  [&](IPointerUpHandler& x) { x.OnPointerUp(d); });
        d.eligibleForClick = false;
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    if (GameObject* g = d.pointerDrag.get())
        ExecuteEvents::Execute<IDragHandler>(g, [&](IDragHandler& x) { x.OnDrag(d); });
}

}  // namespace engine
