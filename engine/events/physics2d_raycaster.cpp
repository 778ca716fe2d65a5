/*
 * Finds the 2D colliders under a pointer and lists them front to back for the event system. The
 * raycaster is registered with the EventSystem from OnEnable to OnDisable. Raycast turns the
 * pointer's screen position into a world point through the camera on the same object, queries the
 * physics there and appends its sorted hits to the caller's list.
 */
#include "engine/events/physics2d_raycaster.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/events/event_system.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_layer.h"

namespace engine {

void Physics2DRaycaster::OnEnable() {
    if (auto* es = EventSystem::current()) es->AddRaycaster(this);
}
void Physics2DRaycaster::OnDisable() {
    // FindService rather than EventSystem::current(), which would create an event system just to
    // unregister from it.
    if (Engine::Current())
        if (auto* es = Engine::Current()->FindService<EventSystem>()) es->RemoveRaycaster(this);
}

Camera* Physics2DRaycaster::eventCamera() const {
    return GetComponent<Camera>();
}

void Physics2DRaycaster::Raycast(const PointerEventData& e, std::vector<RaycastResult>& out) {
    Camera* cam = eventCamera();
    if (!cam || !cam->isActiveAndEnabled() || !cam->pixelRect().Contains(e.position)) return;
    // The depth reaches the z = 0 plane for a camera looking along z: at z = -10 it is 10.
    Vec3 w = cam->ScreenToWorldPoint({e.position.x, e.position.y, -cam->transform()->position().z});
    // A layer must be in both masks, so objects the camera doesn't draw get no events.
    auto hits = Physics2D::OverlapPointAll({w.x, w.y}, eventMask & cam->cullingMask());
    size_t first = out.size();
    for (Collider2D* c : hits) {
        GameObject* g = c->gameObject();
        RaycastResult r;
        r.gameObject = Ref<GameObject>(g);
        r.module = this;
        r.distance = cam->WorldToView(c->transform()->position()).z;
        r.worldPosition = {w.x, w.y, c->transform()->position().z};
        r.worldNormal = {0, 0, -1};
        r.screenPosition = e.position;
        if (auto* rend = g->GetComponent<Renderer>()) {
            r.sortingLayer = SortingLayer::GetLayerValueFromID(rend->sortingLayerID());
            r.sortingOrder = rend->sortingOrder();
        }
        out.push_back(r);
    }
    // Only the hits added here are sorted; what was in the list before stays in place. Full ties
    // keep the query's order.
    std::stable_sort(out.begin() + long(first), out.end(),
                     [](const RaycastResult& a, const RaycastResult& b) {
                         if (a.sortingLayer != b.sortingLayer)
                             return a.sortingLayer > b.sortingLayer;
                         if (a.sortingOrder != b.sortingOrder)
                             return a.sortingOrder > b.sortingOrder;
                         return a.distance < b.distance;
                     });
}

}  // namespace engine
