#pragma once
// The frame's drawing: cameras in depth order, each drawing solid 3D geometry, then sprites and
// camera-space canvases sorted by layer, order and distance; then the screen-overlay canvases.
// Headless, nothing is drawn unless a frame is asked for (screenshots, render textures) or
// SetRenderEveryFrame(true); the desktop window turns that on and shows screenSurface().
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/raster_queue.h"
#include "engine/render/renderer.h"
#include "engine/render/surface.h"

namespace engine {

class Camera;

// One entry of a camera's sorted draw list.
struct DrawItem {
    int layerValue = 0;
    int order = 0;
    float distance = 0;  // farther first
    uint64_t seq = 0;    // stable tie-break
    Drawable* drawable = nullptr;
    Renderer* renderer = nullptr;  // when the item is a world renderer
};

// Implemented by the interface module so canvases can join the frame.
class CanvasSource {
  public:
    virtual ~CanvasSource() = default;
    virtual void EnsureLayout() = 0;
    virtual void CollectCameraCanvases(Camera* cam, std::vector<DrawItem>& out) = 0;
    virtual void DrawOverlayCanvases(RenderContext& ctx) = 0;
};

class RenderService : public EngineService {
  public:
    static RenderService& Get();
    static RenderService* Find();
    int Order() const override { return 200; }
    void Render() override;
    void Shutdown() override;

    void SetRenderEveryFrame(bool on) { everyFrame_ = on; }
    bool renderEveryFrame() const { return everyFrame_; }
    // The screen frame (letterboxing is the window's business); its size may differ from the
    // logical screen: the logical screen is scaled to fit its width.
    void SetScreenSurfaceSize(int width, int height);
    Surface& screenSurface() { return screen_; }
    uint64_t framesRendered() const { return framesRendered_; }
    // Threads that draw a frame's bands (1: the calling thread alone; the pixels are the same).
    void SetRasterThreads(int n) { threads_ = std::max(1, n); }
    int rasterThreads() const { return threads_; }
    // Drawing left out under an opaque cover in the last frame (commands summed over bands).
    size_t coveredLastFrame() const { return queue_.skippedLastFrame(); }
    // World renderers drawn in the last frame, and those left out as showing nothing (fully
    // transparent, or wholly outside the camera's view).
    size_t drawnLastFrame() const { return drawn_; }
    size_t culledLastFrame() const { return culled_; }

    // Renders the whole frame now into `s` (its size picks the scale).
    void RenderFrame(Surface& s);
    // One camera now, into its target texture (or the screen frame).
    void RenderCameraNow(Camera* cam);

    void SetCanvasSource(CanvasSource* src) { canvases_ = src; }
    CanvasSource* canvasSource() const { return canvases_; }

    // Registries kept by the components' enable/disable handlers.
    void AddCamera(Camera* c);
    void RemoveCamera(Camera* c);
    const std::vector<Camera*>& cameras() const { return cameras_; }
    void AddRenderer(Renderer* r);
    void RemoveRenderer(Renderer* r);
    const std::vector<Renderer*>& renderers() const { return renderers_; }
    std::vector<Renderer*> masks() const;

    Color letterboxColor = Color::Black();

  private:
    void DrawFrame(Surface& s);  // RenderFrame without settling the layout first
    void RenderCamera(Camera* cam, Surface& s, float scale);
    void DrawSorted(Camera* cam, RenderContext& ctx);
    // Runs `draw` recording into `s`, then plays it back (or joins a recording under way).
    template <class F>
    void Recorded(Surface& s, F draw);

    bool everyFrame_ = false;
    Surface screen_;
    std::vector<Camera*> cameras_;
    std::vector<Renderer*> renderers_;
    CanvasSource* canvases_ = nullptr;
    uint64_t framesRendered_ = 0;
    uint64_t seq_ = 0;
    int threads_ = 1;
    size_t drawn_ = 0, culled_ = 0;
    RasterQueue queue_;
};

}  // namespace engine
