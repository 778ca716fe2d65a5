/*
 * Turns the active root canvases into batches of drawable entries and feeds them to the renderer.
 * Layout() places the roots and settles each tree from the top down, then Collect() walks it in
 * hierarchy order to fill batches_ with resolved alpha, raycast blocking and clips.
 * CollectCameraCanvases and DrawOverlayCanvases split those batches between cameras and the
 * overlay. Batches hold raw pointers, so canvases must be taken out through RemoveCanvas before
 * they go away.
 */
#include "engine/ui/ui_service.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/layout_changes.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/sorting_layer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/layout.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

UiService::UiService() = default;

UiService& UiService::Get() {
    Engine& e = Engine::Get();
    // Assembles the engine's services on demand; Find() instead returns null and creates nothing.
    if (!e.FindService<UiService>()) e.AssembleServices();
    return e.Service<UiService>();
}
UiService* UiService::Find() {
    Engine* e = Engine::Current();
    return e ? e->FindService<UiService>() : nullptr;
}

void UiService::Shutdown() {
    // Detaches only if the renderer still points here, so a source set by someone else stays in
    // place.
    if (auto* rs = RenderService::Find(); rs && rs->canvasSource() == this)
        rs->SetCanvasSource(nullptr);
    batches_.clear();
    canvases_.clear();
}

void UiService::AddCanvas(Canvas* c) {
    if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}
void UiService::RemoveCanvas(Canvas* c) {
    std::erase(canvases_, c);
    // Drop batches that point at it; they are rebuilt by the next layout.
    std::erase_if(batches_, [&](const std::unique_ptr<UiBatch>& b) {
        // A nested canvas's batch also names its root, so removing a root drops its nested batches
        // too, while removing a nested canvas drops only its own.
        return b->canvas == c || b->root == c;
    });
}

// Parents settle before children: the rectangle is synced, the fitter may resize it, and only then
// does the layout group arrange children inside the resulting size.
void UiService::LayoutTree(GameObject* g) {
    if (auto* rt = g->GetComponent<RectTransform>()) {
        rt->Sync();
        if (auto* f = g->GetComponent<ContentSizeFitter>(); f && f->enabled()) f->Fit();
        if (auto* lg = g->GetComponent<LayoutGroup>(); lg && lg->enabled()) {
            g->transform()->SetPlacesChildren();
            lg->Arrange();
        }
    }
    for (Transform* c : g->transform()->children())
        if (c->gameObject()->activeSelf()) LayoutTree(c->gameObject());
}

void UiService::Collect(GameObject* g, UiBatch* batch, float alpha, bool blocks, Canvas* rc,
                        std::vector<RectTransform*>& clips) {
    for (auto& comp : g->components()) {
        auto* cg = ComponentCast<CanvasGroup>(comp.get());
        if (!cg || cg->IsDestroyPending() || !cg->enabled()) continue;
        // Alpha multiplies down the tree: a group at 0.5 inside another at 0.5 gives 0.25. A group
        // that ignores its parents starts again from its own values, here 0.5.
        if (cg->ignoreParentGroups()) {
            alpha = cg->alpha();
            blocks = cg->blocksRaycasts();
        } else {
            alpha *= cg->alpha();
            blocks = blocks && cg->blocksRaycasts();
        }
    }
    // The root is skipped because Layout() has already made its batch and chosen its raycaster
    // canvas.
    if (auto* c = g->GetComponent<Canvas>(); c && c->enabled() && c != batch->root) {
        if (c->overrideSorting()) {
            auto nb = std::make_unique<UiBatch>();
            nb->canvas = c;
            nb->root = batch->root;
            // The raw pointer stays valid when batches_ grows, since only the owning unique_ptr
            // moves. From here on this object and its descendants are recorded in the new batch.
            batch = nb.get();
            batches_.push_back(std::move(nb));
        }
        if (auto* gr = g->GetComponent<GraphicRaycaster>(); gr && gr->enabled()) rc = c;
    }
    auto* mask = g->GetComponent<Mask>();
    bool masked = mask && mask->enabled();
    for (auto& comp : g->components()) {
        auto* gr = ComponentCast<Graphic>(comp.get());
        if (!gr || gr->IsDestroyPending() || !gr->enabled()) continue;
        UiEntry e;
        e.graphic = gr;
        e.alpha = alpha;
        e.visible = !(masked && !mask->showMaskGraphic());
        e.blocksRaycasts = blocks;
        e.raycasterCanvas = rc;
        e.clips = clips;
        // Depth restarts at 0 in each batch, so it is comparable only within one sorting canvas.
        e.depth = int(batch->entries.size());
        gr->SetDepth(e.depth);
        batch->entries.push_back(std::move(e));
    }
    auto* rm = g->GetComponent<RectMask2D>();
    bool clipsHere = masked || (rm && rm->enabled());
    // Pushed after the object's own graphics were recorded, so a mask clips its descendants but
    // not itself; the pop below keeps it off siblings.
    if (clipsHere) clips.push_back(g->GetComponent<RectTransform>());
    for (Transform* c : g->transform()->children())
        if (c->gameObject()->activeSelf())
            Collect(c->gameObject(), batch, alpha, blocks, rc, clips);
    if (clipsHere) clips.pop_back();
}

void UiService::Layout() {
    std::vector<Canvas*> roots;
    for (Canvas* c : canvases_)
        if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(),
                     [](Canvas* a, Canvas* b) { return a->creationOrder() < b->creationOrder(); });
    // Screens and cameras move on their own; a root that follows them marks a change.
    for (Canvas* c : roots)
        c->UpdateRootTransform();
    // Read after the roots are placed, so their moves count, but before the pass, so its own
    // changes are noticed next time. If the count is 7 here and the pass raises it to 9, settled_
    // becomes 7 and the next call runs again.
    const uint64_t changes = LayoutChanges::Count();
    if (changes == settled_ && roots == roots_) return;
    batches_.clear();
    for (Canvas* c : roots) {
        c->gameObject()->Walk(true, [](GameObject* g) {
            // Clears depths left from the last pass; graphics that Collect records get a new one,
            // while disabled ones keep -1.
            for (auto& comp : g->components())
                if (auto* gr = ComponentCast<Graphic>(comp.get()); gr && !gr->IsDestroyPending())
                    gr->SetDepth(-1);
            return true;
        });
        LayoutTree(c->gameObject());
        auto b = std::make_unique<UiBatch>();
        b->canvas = c;
        b->root = c;
        UiBatch* raw = b.get();
        batches_.push_back(std::move(b));
        std::vector<RectTransform*> clips;
        auto* gr = c->GetComponent<GraphicRaycaster>();
        Collect(c->gameObject(), raw, 1.0f, true, gr && gr->enabled() ? c : nullptr, clips);
    }
    // A pass that moved something runs again next time, until one changes nothing.
    settled_ = changes;
    roots_ = std::move(roots);
}

namespace {
int LayerValue(const Canvas* c) {
    return SortingLayer::GetLayerValueFromID(c->sortingLayerID());
}

// Screen-aligned bounds of a rectangle as drawn (surface pixels).
PixelRect ClipOf(RenderContext& ctx, RectTransform* rt) {
    Vec3 w[4];
    rt->GetWorldCorners(w);
    // The box starts inverted so that the first projected corner sets all four bounds. A rotated
    // rectangle yields its enclosing upright box, not its exact shape.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto& p : w) {
        Vec3 s = ctx.Project(p);
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
    }
    return {int(std::lround(x0)), int(std::lround(y0)), int(std::lround(x1)), int(std::lround(y1))};
}
}  // namespace

void UiBatch::Draw(RenderContext& ctx) {
    for (auto& e : entries) {
        if (!e.visible || e.alpha <= 0) continue;
        if (!e.graphic->isActiveAndEnabled()) continue;
        size_t pushed = 0;
        for (RectTransform* m : e.clips) {
            ctx.PushClip(ClipOf(ctx, m));
            ++pushed;
        }
        if (!ctx.surface().clip.empty()) e.graphic->DrawGraphic(ctx, e.alpha);
        // Pops as many clips as were pushed, even when nothing was drawn, so the next entry starts
        // from the same clip state.
        for (size_t i = 0; i < pushed; ++i)
            ctx.PopClip();
    }
}

void UiService::CollectCameraCanvases(Camera* cam, std::vector<DrawItem>& out) {
    uint64_t seq = uint64_t(1) << 62;
    for (auto& b : batches_) {
        Canvas* root = b->root;
        if (root->drawsAsOverlay()) continue;
        bool mine = root->renderMode() == RenderMode::ScreenSpaceCamera
                        ? root->worldCamera() == cam
                        : (cam->cullingMask() & (1 << root->gameObject()->layer)) != 0;
        if (!mine) continue;
        DrawItem it;
        it.layerValue = LayerValue(b->canvas);
        it.order = b->canvas->sortingOrder();
        // Nested batches share their root's distance and seq, so layer and sorting order are what
        // tell them apart.
        it.distance = root->renderMode() == RenderMode::ScreenSpaceCamera
                          ? root->planeDistance()
                          : cam->WorldToView(root->transform()->position()).z;
        it.seq = seq + uint64_t(root->creationOrder());
        it.drawable = b.get();
        out.push_back(it);
    }
}

void UiService::DrawOverlayCanvases(RenderContext& ctx) {
    std::vector<UiBatch*> list;
    for (auto& b : batches_)
        if (b->root->drawsAsOverlay()) list.push_back(b.get());
    // Compares layer, then sorting order, then the root's creation order. Batches equal in all
    // three keep the order in which Collect made them, parent before nested.
    std::stable_sort(list.begin(), list.end(), [](UiBatch* a, UiBatch* b) {
        if (LayerValue(a->canvas) != LayerValue(b->canvas))
            return LayerValue(a->canvas) < LayerValue(b->canvas);
        if (a->canvas->sortingOrder() != b->canvas->sortingOrder())
            return a->canvas->sortingOrder() < b->canvas->sortingOrder();
        return a->root->creationOrder() < b->root->creationOrder();
    });
    for (UiBatch* b : list)
        b->Draw(ctx);
}

bool UiService::ClipContains(const UiEntry& e, Vec2 screen, const Camera* cam) {
    // The point must lie inside each mask above the entry; an entry with no masks passes.
    for (RectTransform* m : e.clips)
        if (!RectTransformUtility::RectangleContainsScreenPoint(m, screen, cam)) return false;
    return true;
}

}  // namespace engine::ui
