/*
 * Hit-tests one canvas's graphics using the entries in the interface service's batches. The
 * raycaster registers with the event system while enabled; Raycast filters the entries by canvas,
 * flags, shape and clip, sorts the hits front to back and appends them to the caller's list.
 * Overlay canvases report real priorities, while others report INT_MIN.
 */
#include "engine/ui/graphic_raycaster.h"

#include <algorithm>
#include <climits>

#include "engine/core/transform.h"
#include "engine/events/event_system.h"
#include "engine/render/camera.h"
#include "engine/render/sorting_layer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_service.h"

namespace engine {

int BaseRaycaster::sortOrderPriority() const {
    return INT_MIN;
}
int BaseRaycaster::renderOrderPriority() const {
    return INT_MIN;
}

void GraphicRaycaster::OnEnable() {
    if (auto* es = EventSystem::current()) es->AddRaycaster(this);
}
void GraphicRaycaster::OnDisable() {
    // Both lookups may be null, so disabling with no engine or event system does nothing.
    if (Engine::Current())
        if (auto* es = Engine::Current()->FindService<EventSystem>()) es->RemoveRaycaster(this);
}

Camera* GraphicRaycaster::eventCamera() const {
    auto* c = GetComponent<Canvas>();
    return c ? c->eventCamera() : nullptr;
}

int GraphicRaycaster::sortOrderPriority() const {
    auto* c = GetComponent<Canvas>();
    return c && c->drawsAsOverlay() ? c->sortingOrder() : INT_MIN;
}

int GraphicRaycaster::renderOrderPriority() const {
    auto* c = GetComponent<Canvas>();
    return c && c->drawsAsOverlay() ? c->rootCanvas()->creationOrder() : INT_MIN;
}

void GraphicRaycaster::Raycast(const PointerEventData& e, std::vector<RaycastResult>& out) {
    auto* canvas = GetComponent<Canvas>();
    auto* ui = ui::UiService::Find();
    if (!canvas || !canvas->isActiveAndEnabled() || !ui) return;
    Camera* cam = canvas->eventCamera();
    // A camera that draws to part of the screen gets no hits outside that part.
    if (cam && !cam->pixelRect().Contains(e.position)) return;
    struct Hit {
        ui::Graphic* g;
        int depth, layer, order;
    };
    std::vector<Hit> hits;
    for (auto& b : ui->batches()) {
        for (auto& en : b->entries) {
            if (en.raycasterCanvas != canvas || !en.blocksRaycasts) continue;
            ui::Graphic* g = en.graphic;
            // Depth is -1 for a graphic that the last layout pass did not put in the drawing
            // order.
            if (!g->raycastTarget() || !g->isActiveAndEnabled() || g->depth() < 0) continue;
            if (!g->Raycast(e.position, cam) || !ui::UiService::ClipContains(en, e.position, cam))
                continue;
            hits.push_back({g, en.depth,
                            SortingLayer::GetLayerValueFromID(b->canvas->sortingLayerID()),
                            b->canvas->sortingOrder()});
        }
    }
    // Layer outranks order, and order outranks depth: within a layer, a graphic at order 1, depth
    // 0 comes before one at order 0, depth 50. Equal hits keep their batch order.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.layer != b.layer) return a.layer > b.layer;
        if (a.order != b.order) return a.order > b.order;
        return a.depth > b.depth;
    });
    for (auto& h : hits) {
        RaycastResult r;
        r.gameObject = Ref<GameObject>(h.g->gameObject());
        r.module = this;
        r.depth = h.depth;
        r.sortingLayer = h.layer;
        r.sortingOrder = h.order;
        r.screenPosition = e.position;
        Vec3 w;
        // If the point cannot be projected onto the rectangle's plane, worldPosition and distance
        // keep their initial values and the hit is still reported.
        if (RectTransformUtility::ScreenPointToWorldPointInRectangle(h.g->rectTransform(),
                                                                     e.position, cam, w)) {
            r.worldPosition = w;
            if (cam) r.distance = Vec3::Distance(cam->transform()->position(), w);
        }
        r.worldNormal = -h.g->transform()->forward();
        out.push_back(r);
    }
}

}  // namespace engine
