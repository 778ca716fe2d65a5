/*
 * Keeps the lists of cameras and renderers and turns them into a finished frame. Drawing is
 * recorded into a queue first and reaches the pixels when the queue is played. A frame fills the
 * background, runs the screen cameras from low to high depth, then adds the overlay canvases.
 * Within a camera, solid 3D comes first under the depth test, then a sorted list drawn back to
 * front.
 */
#include "engine/render/render_service.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/device/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sorting_layer.h"

namespace engine {

RenderService& RenderService::Get() {
    Engine& e = Engine::Get();
    if (!e.FindService<RenderService>()) e.AssembleServices();
    return e.Service<RenderService>();
}
RenderService* RenderService::Find() {
    Engine* e = Engine::Current();
    return e ? e->FindService<RenderService>() : nullptr;
}

// The lists hold plain pointers, so clearing them destroys no component.
void RenderService::Shutdown() {
    cameras_.clear();
    renderers_.clear();
    canvases_ = nullptr;
}

void RenderService::AddCamera(Camera* c) {
    // A repeated add is ignored. Registration order matters, as it settles ties between cameras of
    // equal depth.
    if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) cameras_.push_back(c);
}
void RenderService::RemoveCamera(Camera* c) {
    std::erase(cameras_, c);
}

void RenderService::AddRenderer(Renderer* r) {
    // Zero means no number yet. The number survives removal, so a renderer switched off and on
    // keeps its place among ties.
    if (r->sortSeq == 0) r->sortSeq = ++seq_;
    if (std::find(renderers_.begin(), renderers_.end(), r) == renderers_.end())
        renderers_.push_back(r);
}
void RenderService::RemoveRenderer(Renderer* r) {
    std::erase(renderers_, r);
}

std::vector<Renderer*> RenderService::masks() const {
    std::vector<Renderer*> out;
    for (Renderer* r : renderers_)
        if (r->isMask()) out.push_back(r);
    return out;
}

void RenderService::SetScreenSurfaceSize(int w, int h) {
    if (screen_.width() != w || screen_.height() != h) screen_.Resize(w, h);
}

void RenderService::Render() {
    if (!everyFrame_) return;
    // A width of zero means no size was set, and half the logical screen is used: 1280 wide gives
    // 640, hence a scale of 0.5.
    if (screen_.width() == 0) SetScreenSurfaceSize(Screen::Width() / 2, Screen::Height() / 2);
    // The frame's layout pass has just run, with nothing in between.
    DrawFrame(screen_);
}

template <class F>
void RenderService::Recorded(Surface& s, F draw) {
    // A render texture drawn while the frame records is drawn at once.
    if (s.queue || queue_.recording()) {
        // There is one queue, and Begin empties it, so starting again here would lose the commands
        // already recorded.
        draw();
        return;
    }
    queue_.Begin(s);
    draw();
    // The recorded pixels are written here, so the surface must not be read before this returns.
    queue_.Play(threads_);
}

void RenderService::RenderFrame(Surface& s) {
    if (canvases_) canvases_->EnsureLayout();
    DrawFrame(s);
}

void RenderService::DrawFrame(Surface& s) {
    drawn_ = culled_ = 0;
    Recorded(s, [&] {
        Raster::Fill(s, {0, 0, s.width(), s.height()}, letterboxColor);
        // Width alone sets the scale; the max guards against dividing by zero.
        float scale = float(s.width()) / float(std::max(1, Screen::Width()));
        std::vector<Camera*> cams;
        // Cameras with a target texture are left out of the screen frame; RenderCameraNow draws
        // those.
        for (Camera* c : cameras_)
            if (c->isActiveAndEnabled() && !c->targetTexture()) cams.push_back(c);
        std::stable_sort(cams.begin(), cams.end(),
                         [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
        for (Camera* c : cams)
            RenderCamera(c, s, scale);
        if (canvases_) {
            RenderContext ctx(s, nullptr, scale, {0, 0, s.width(), s.height()});
            canvases_->DrawOverlayCanvases(ctx);
        }
    });
    s.clip = {0, 0, s.width(), s.height()};
    ++framesRendered_;
}

void RenderService::RenderCameraNow(Camera* cam) {
    if (!cam) return;
    if (canvases_) canvases_->EnsureLayout();
    drawn_ = culled_ = 0;
    if (cam->targetTexture()) {
        Surface& t = cam->targetTexture()->surface();
        // A target texture is drawn at one surface pixel per target pixel, so the scale is 1.
        Recorded(t, [&] { RenderCamera(cam, t, 1.0f); });
        return;
    }
    // Unlike Render, an unset size becomes the full logical screen here.
    if (screen_.width() == 0) SetScreenSurfaceSize(Screen::Width(), Screen::Height());
    Recorded(screen_, [&] {
        RenderCamera(cam, screen_, float(screen_.width()) / float(std::max(1, Screen::Width())));
    });
}

void RenderService::RenderCamera(Camera* cam, Surface& s, float scale) {
    // This context exists only to map the camera's rect to surface pixels. The real one must be
    // built after it, since each constructor overwrites the surface's clip.
    RenderContext probe(s, cam, scale, {0, 0, s.width(), s.height()});
    PixelRect vp =
        probe.TargetRectToSurface(cam->pixelRect()).Intersect({0, 0, s.width(), s.height()});
    RenderContext ctx(s, cam, scale, vp);
    // Skybox is filled with the background colour just like SolidColor. With other flags, what
    // earlier cameras drew stays underneath.
    if (cam->clearFlags() == CameraClearFlags::SolidColor ||
        cam->clearFlags() == CameraClearFlags::Skybox)
        Raster::Fill(s, vp, cam->backgroundColor());
    int frame = Engine::Current() ? Engine::Get().clocks().frameCount : 0;

    // Solid 3D geometry with the depth buffer.
    bool any3D = false;
    for (Renderer* r : renderers_) {
        // The culling mask has one bit per layer: layer 3 is tested with 8.
        if (!r->isOpaque3D() || !(cam->cullingMask() & (1 << r->gameObject()->layer))) continue;
        // Depth is cleared at the first solid renderer, so a camera without any skips the cost,
        // and one camera's depth never hides another's geometry.
        if (!any3D) {
            Raster::ClearDepth(s);
            s.depthTest = true;
            any3D = true;
        }
        r->Draw(ctx);
        r->MarkDrawn(frame);
        ++drawn_;
    }
    // The sorted items rely on drawing order alone, so the depth test must be off before they
    // start.
    s.depthTest = false;
    DrawSorted(cam, ctx);
    s.stencilOp = Surface::StencilOp::None;
    s.clip = {0, 0, s.width(), s.height()};
}

void RenderService::DrawSorted(Camera* cam, RenderContext& ctx) {
    std::vector<DrawItem> items;
    items.reserve(renderers_.size());
    for (Renderer* r : renderers_) {
        // Runs before the filters, so masks, solid 3D and culled renderers get the frame number
        // too.
        r->SetFrame(Engine::Current() ? Engine::Get().clocks().frameCount : 0);
        if (r->isOpaque3D() || r->isMask() || !(cam->cullingMask() & (1 << r->gameObject()->layer)))
            continue;
        // Only renderers that passed the layer and kind filters count as culled.
        if (!r->MayShow(ctx)) {
            ++culled_;
            continue;
        }
        DrawItem it;
        it.layerValue = SortingLayer::GetLayerValueFromID(r->sortingLayerID());
        it.order = r->sortingOrder();
        it.distance = cam->WorldToView(r->transform()->position()).z;
        it.seq = r->sortSeq;
        it.drawable = r;
        it.renderer = r;
        items.push_back(it);
    }
    // Canvases join the list before the sort, so they can fall between sprites.
    if (canvases_) canvases_->CollectCameraCanvases(cam, items);
    // With equal layer and order, distance 12 is drawn before 5, so the nearer item ends up on
    // top. Equal distances fall back to the sequence number.
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.layerValue != b.layerValue) return a.layerValue < b.layerValue;
        if (a.order != b.order) return a.order < b.order;
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.seq < b.seq;
    });
    int frame = Engine::Current() ? Engine::Get().clocks().frameCount : 0;
    for (auto& it : items) {
        it.drawable->Draw(ctx);
        // Resets the stencil mode so that one item's masking does not carry over to the next.
        ctx.surface().stencilOp = Surface::StencilOp::None;
        if (it.renderer) {
            it.renderer->MarkDrawn(frame);
            ++drawn_;
        }
    }
}

}  // namespace engine
