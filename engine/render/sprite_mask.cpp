/*
 * Works out which masks apply to a renderer and draws their shapes into the surface's stencil.
 * PrepareFor collects the masks that pass the camera's culling mask and Affects, then redraws the
 * stencil only when that set differs from the one recorded in the context. Consecutive renderers
 * under the same masks therefore share one stencil.
 */
#include "engine/render/sprite_mask.h"

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/render_service.h"
#include "engine/render/sorting_layer.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

Bounds SpriteMask::bounds() const {
    if (!sprite_) return {transform()->position(), {}};
    return LocalRectBounds(transform(), sprite_->localBounds());
}

bool SpriteMask::Affects(int layerID, int order) const {
    if (!isCustomRangeActive_) return true;
    // The layer's drawing position fills the high 32 bits, so it outweighs any order: position 1
    // with order -5 gives 4294967291, still above position 0 with order 2147483647.
    auto key = [](int layer, int ord) {
        return int64_t(SortingLayer::GetLayerValueFromID(layer)) * (int64_t(1) << 32) + ord;
    };
    int64_t k = key(layerID, order);
    return k > key(backSortingLayerID_, backSortingOrder_) &&
           k <= key(frontSortingLayerID_, frontSortingOrder_);
}

void SpriteMask::WriteStencil(RenderContext& ctx) {
    if (!sprite_ || !sprite_->texture()) return;
    Surface& s = ctx.surface();
    s.stencilOp = Surface::StencilOp::Write;
    s.stencilRef = 1;
    DrawSpriteRect(ctx, transform(), *sprite_, sprite_->localBounds(), false, false, false,
                   Color::White());
    s.stencilOp = Surface::StencilOp::None;
}

bool SpriteMask::PrepareFor(RenderContext& ctx, const Renderer& r) {
    std::vector<SpriteMask*> apply;
    std::vector<uint64_t> ids;
    Camera* cam = ctx.camera();
    for (Renderer* m : RenderService::Get().masks()) {
        auto* sm = static_cast<SpriteMask*>(m);
        if (cam && !(cam->cullingMask() & (1 << sm->gameObject()->layer))) continue;
        if (!sm->Affects(r.sortingLayerID(), r.sortingOrder())) continue;
        apply.push_back(sm);
        ids.push_back(sm->GetInstanceID());
    }
    if (apply.empty()) return false;
    // Only the ids are compared, so a mask that moves or changes its sprite needs stencilValid
    // cleared to be redrawn.
    if (!ctx.stencilValid || ids != ctx.stencilMasks) {
        Raster::ClearStencil(ctx.surface(), 0);
        for (SpriteMask* m : apply)
            m->WriteStencil(ctx);
        ctx.stencilMasks = ids;
        ctx.stencilValid = true;
    }
    return true;
}

}  // namespace engine
