#pragma once
// A sprite mask shapes the sprites that ask for it (mask interaction) within its sorting range.
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteMask : public Renderer {
  public:
    // With a custom range the mask affects renderers whose layer and order lie in
    // (back, front]; otherwise every renderer that asks.
    SpritePtr sprite() const { return sprite_; }
    void SetSprite(SpritePtr v) { sprite_ = v; }
    float alphaCutoff() const { return alphaCutoff_; }
    void SetAlphaCutoff(float v) { alphaCutoff_ = v; }
    bool isCustomRangeActive() const { return isCustomRangeActive_; }
    void SetIsCustomRangeActive(bool v) { isCustomRangeActive_ = v; }
    int frontSortingLayerID() const { return frontSortingLayerID_; }
    void SetFrontSortingLayerID(int v) { frontSortingLayerID_ = v; }
    int frontSortingOrder() const { return frontSortingOrder_; }
    void SetFrontSortingOrder(int v) { frontSortingOrder_ = v; }
    int backSortingLayerID() const { return backSortingLayerID_; }
    void SetBackSortingLayerID(int v) { backSortingLayerID_ = v; }
    int backSortingOrder() const { return backSortingOrder_; }
    void SetBackSortingOrder(int v) { backSortingOrder_ = v; }

    bool isMask() const override { return true; }
    Bounds bounds() const override;
    void Draw(RenderContext& ctx) override {}
    // Whether this mask applies to a renderer with the given sorting.
    bool Affects(int layerID, int order) const;
    // Writes the mask's shape into the stencil.
    void WriteStencil(RenderContext& ctx);

    // Makes the stencil hold the masks that apply to `r`; false when none applies.
    static bool PrepareFor(RenderContext& ctx, const Renderer& r);

  private:
    SpritePtr sprite_ = nullptr;
    float alphaCutoff_ = 0.2f;
    bool isCustomRangeActive_ = false;
    int frontSortingLayerID_ = 0;
    int frontSortingOrder_ = 0;
    int backSortingLayerID_ = 0;
    int backSortingOrder_ = 0;
};

}  // namespace engine
