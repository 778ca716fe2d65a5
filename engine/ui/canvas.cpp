/*
 * Places screen-space root canvases over their screen or camera, and answers questions about
 * canvases and groups by walking up the parent chain. Render mode and camera are read from the
 * root, so a nested canvas follows the outermost enabled one. UpdateRootTransform sizes the
 * rectangle in canvas units, then scales it back to cover the screen. The group queries share one
 * upward walk that combines the enabled groups it meets.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/device/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sorting_layer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_service.h"

namespace engine {

namespace {
// Raised before use, so the first canvas to awake gets 1 and 0 means Awake has not run.
int g_canvasCounter = 0;
}

Camera* Canvas::worldCamera() const {
    return worldCamera_.get();
}
void Canvas::SetWorldCamera(Camera* c) {
    worldCamera_ = Ref<Camera>(c);
}
std::string Canvas::sortingLayerName() const {
    return SortingLayer::IDToName(sortingLayerID_);
}
void Canvas::SetSortingLayerName(const std::string& n) {
    sortingLayerID_ = SortingLayer::NameToID(n);
}

void Canvas::Awake() {
    creationOrder_ = ++g_canvasCounter;
    UiObject::Rect(gameObject());
}

void Canvas::OnEnable() {
    ui::UiService::Get().AddCanvas(this);
}
void Canvas::OnDisable() {
    if (auto* s = ui::UiService::Find()) s->RemoveCanvas(this);
}

bool Canvas::isRootCanvas() const {
    // Starts at the parent and skips disabled canvases, so a nested canvas counts as a root once
    // every canvas above it is disabled.
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    // Does not stop at the first hit: the last enabled canvas found is the outermost.
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) root = c;
    return root;
}

bool Canvas::drawsAsOverlay() const {
    const Canvas* r = rootCanvas();
    return r->renderMode_ == RenderMode::ScreenSpaceOverlay ||
           (r->renderMode_ == RenderMode::ScreenSpaceCamera && !r->worldCamera());
}

Camera* Canvas::eventCamera() const {
    const Canvas* r = rootCanvas();
    if (r->drawsAsOverlay()) return nullptr;
    if (r->renderMode_ == RenderMode::WorldSpace && !r->worldCamera()) return Camera::main();
    return r->worldCamera();
}

Vec2 Canvas::screenSize() const {
    const Canvas* r = rootCanvas();
    // For a camera-space root drawsAsOverlay is false only when its camera is set, so
    // worldCamera() is not null inside this branch.
    if (!r->drawsAsOverlay() && r->renderMode_ == RenderMode::ScreenSpaceCamera) {
        Rect pr = r->worldCamera()->pixelRect();
        return {pr.width, pr.height};
    }
    return {float(Screen::Width()), float(Screen::Height())};
}

void Canvas::UpdateRootTransform() {
    if (!isRootCanvas() || renderMode_ == RenderMode::WorldSpace) return;
    // The scaler must run before scaleFactor_ is read below, or the rectangle would be sized with
    // the previous factor.
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled()) scaler->Apply();
    RectTransform* rt = UiObject::Rect(gameObject());
    Vec2 screen = screenSize();
    float s = scaleFactor_;
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0.5f, 0.5f});
    // At scale 2 a 1920x1080 screen gives a 960x540 rectangle, which the local scale set below
    // brings back to full size.
    rt->SetSizeDelta({screen.x / s, screen.y / s});
    Transform* t = transform();
    Vec3 parentScale = t->parent() ? t->parent()->lossyScale() : Vec3::One();
    // Dividing by the parent's scale cancels it; a near-zero scale leaves the value undivided
    // instead of producing infinity.
    auto div = [](float a, float b) { return std::abs(b) > 1e-9f ? a / b : a; };
    float ws = s;
    if (drawsAsOverlay()) {
        t->SetPosition({screen.x / 2, screen.y / 2, 0});
        t->SetRotation(Quat::Identity());
    } else {
        Camera* cam = worldCamera();
        t->SetPosition(cam->ViewportToWorldPoint({0.5f, 0.5f, planeDistance_}));
        t->SetRotation(cam->transform()->rotation());
        ws = s * cam->UnitsPerPixel(planeDistance_);
    }
    Vec3 want{div(ws, parentScale.x), div(ws, parentScale.y), div(ws, parentScale.z)};
    if (!(t->localScale() == want)) t->SetLocalScale(want);
}

// ---- scaler ----

float CanvasScaler::ComputeScale(Vec2 screen) const {
    switch (mode_) {
        case ScaleMode::ConstantPixelSize:
            return constantScale_;
        case ScaleMode::ConstantPhysicalSize:
            return Screen::Dpi() / 96.0f;
        case ScaleMode::ScaleWithScreenSize:
            break;
    }
    if (reference_.x <= 0 || reference_.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    float kx = screen.x / reference_.x, ky = screen.y / reference_.y;
    switch (match_) {
        case ScreenMatchMode::Expand:
            return std::min(kx, ky);
        case ScreenMatchMode::Shrink:
            return std::max(kx, ky);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blending logarithms makes doubling and halving cancel: kx 2 and ky 0.5 at match 0.5 give lw
    // 1 and lh -1, so 2^0 = 1, where a plain average would give 1.25.
    float lw = std::log2(kx), lh = std::log2(ky);
    return std::pow(2.0f, lw + (lh - lw) * matchWidthOrHeight_);
}

void CanvasScaler::Apply() {
    auto* c = GetComponent<Canvas>();
    if (!c) return;
    c->SetScaleFactor(ComputeScale(c->screenSize()));
    c->SetReferencePixelsPerUnit(referencePixelsPerUnit_);
}

// ---- canvas group ----

namespace {
// A group is passed to fn before its ignoreParentGroups flag is tested, so it counts itself and
// cuts off only what comes after it. A null object has no groups, which leaves callers with their
// starting values.
template <class F>
void WalkGroups(const GameObject* g, F&& fn) {
    for (Transform* t = g ? g->transform() : nullptr; t; t = t->parent()) {
        // Buttons ask every frame: read the component list in place.
        for (auto& c : t->gameObject()->components()) {
            auto* cg = ComponentCast<CanvasGroup>(c.get());
            if (!cg || cg->IsDestroyPending() || !cg->enabled()) continue;
            if (!fn(cg)) return;
            if (cg->ignoreParentGroups()) return;
        }
    }
}
}  // namespace

float CanvasGroup::AlphaFor(const GameObject* g) {
    float a = 1;
    WalkGroups(g, [&](CanvasGroup* cg) {
        // Two nested groups at 0.5 give 0.25.
        a *= cg->alpha();
        return true;
    });
    return a;
}

bool CanvasGroup::InteractableFor(const GameObject* g) {
    bool on = true;
    WalkGroups(g, [&](CanvasGroup* cg) {
        on = on && cg->interactable();
        // Returning false ends the walk at the first group that says no.
        return on;
    });
    return on;
}

bool CanvasGroup::BlocksRaycastsFor(const GameObject* g) {
    bool on = true;
    WalkGroups(g, [&](CanvasGroup* cg) {
        on = on && cg->blocksRaycasts();
        return on;
    });
    return on;
}

}  // namespace engine
