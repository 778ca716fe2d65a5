/*
 * Registers enabled renderers with the render service, maps sorting layer names to the stored id,
 * copies a shared material on first private use, and carries local rectangles into world space.
 */
#include "engine/render/renderer.h"

#include "engine/core/transform.h"
#include "engine/render/render_service.h"
#include "engine/render/sorting_layer.h"

namespace engine {

std::string Renderer::sortingLayerName() const {
    return SortingLayer::IDToName(sortingLayerID_);
}
void Renderer::SetSortingLayerName(const std::string& layerName) {
    sortingLayerID_ = SortingLayer::NameToID(layerName);
}

Material* Renderer::material() {
    if (!material_) {
        material_ = std::make_shared<Material>("Default");
        ownMaterial_ = true;
    } else if (!ownMaterial_) {
        // Copying first keeps edits through the returned pointer from reaching other holders of
        // the shared material; SetSharedMaterial clears the flag, so the next call copies again.
        material_ = std::make_shared<Material>(*material_);
        material_->name += " (Instance)";
        ownMaterial_ = true;
    }
    return material_.get();
}

void Renderer::OnEnable() {
    RenderService::Get().AddRenderer(this);
}
void Renderer::OnDisable() {
    if (auto* rs = RenderService::Find()) rs->RemoveRenderer(this);
}

void LocalRectToWorld(const Transform* t, Rect r, Vec3 out[4], float z) {
    // Four transformed points give the origin and axes, so each corner is only sums; corners go
    // round from (x, y), first along the width.
    Vec3 o = t->TransformPoint({0, 0, 0});
    Vec3 ex = t->TransformPoint({1, 0, 0}) - o;
    Vec3 ey = t->TransformPoint({0, 1, 0}) - o;
    Vec3 ez = t->TransformPoint({0, 0, 1}) - o;
    auto at = [&](float x, float y) { return o + ex * x + ey * y + ez * z; };
    out[0] = at(r.x, r.y);
    out[1] = at(r.x + r.width, r.y);
    out[2] = at(r.x + r.width, r.y + r.height);
    out[3] = at(r.x, r.y + r.height);
}

Bounds LocalRectBounds(const Transform* t, Rect local) {
    Vec3 c[4];
    LocalRectToWorld(t, local, c);
    Bounds b(c[0], {});
    for (int i = 1; i < 4; ++i)
        b.Encapsulate(c[i]);
    return b;
}

}  // namespace engine
