#pragma once
// Base of everything drawn in the world: sorting (layer, order, then distance), material, bounds.
#include <string>

#include "engine/core/component.h"
#include "engine/render/geometry.h"
#include "engine/render/material.h"
#include "engine/render/render_context.h"

namespace engine {

// Anything the frame draws: world renderers, and camera-space interface canvases.
class Drawable {
  public:
    virtual ~Drawable() = default;
    virtual void Draw(RenderContext& ctx) = 0;
};

class Renderer : public Component, public Drawable {
  public:
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int v) { sortingOrder_ = v; }
    int sortingLayerID() const { return sortingLayerID_; }
    void SetSortingLayerID(int v) { sortingLayerID_ = v; }
    std::string sortingLayerName() const;
    void SetSortingLayerName(const std::string& name);

    // The renderer's own material (made from the shared one on first use), and the shared one.
    Material* material();
    void SetMaterial(MaterialPtr m) { material_ = std::move(m); }
    const MaterialPtr& sharedMaterial() const { return material_; }
    void SetSharedMaterial(MaterialPtr m) {
        material_ = std::move(m);
        ownMaterial_ = false;
    }
    Color materialColor() const { return material_ ? material_->color : Color::White(); }

    // World bounds of what is drawn.
    virtual Bounds bounds() const { return {}; }
    // Solid 3D geometry is drawn first, with the depth buffer.
    virtual bool isOpaque3D() const { return false; }
    // Sprite masks only shape other sprites.
    virtual bool isMask() const { return false; }
    // False only when Draw is sure to show nothing through ctx: nothing to draw, fully
    // transparent, or wholly outside the view. Partly visible counts as shown.
    virtual bool MayShow(const RenderContext&) const { return true; }
    bool isVisible() const { return visibleFrame_ >= 0 && visibleFrame_ + 1 >= lastFrame_; }

    void OnEnable() override;
    void OnDisable() override;

    // Internal: set by the frame when the renderer was drawn.
    void MarkDrawn(int frame) { visibleFrame_ = frame; }
    void SetFrame(int frame) { lastFrame_ = frame; }
    uint64_t sortSeq = 0;  // creation order, the last tie-break

  private:
    int sortingOrder_ = 0;
    int sortingLayerID_ = 0;
    MaterialPtr material_;
    bool ownMaterial_ = false;
    int visibleFrame_ = -10, lastFrame_ = 0;
};

// Corners of a local rectangle carried into world space through a transform.
void LocalRectToWorld(const Transform* t, Rect local, Vec3 out[4], float z = 0);
// World bounds of those corners.
Bounds LocalRectBounds(const Transform* t, Rect local);

}  // namespace engine
