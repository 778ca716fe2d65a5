#pragma once
// Runs the interface every frame: places root canvases, settles layout top-down, and builds the
// drawing lists (hierarchy order, canvas-group alpha, mask clipping) that drawing and hit tests
// share. Created by the first canvas.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/render_service.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace engine::ui {

class Graphic;

struct UiEntry {
    Graphic* graphic = nullptr;
    float alpha = 1;
    bool visible = true;                // false: a mask's hidden graphic (still hit-tested)
    bool blocksRaycasts = true;         // canvas groups
    Canvas* raycasterCanvas = nullptr;  // the nearest canvas with a graphic raycaster
    std::vector<RectTransform*> clips;  // masks above it
    int depth = 0;
};

// The elements of one sorting canvas (a root canvas or a nested one with overrideSorting).
class UiBatch : public Drawable {
  public:
    Canvas* canvas = nullptr;  // the sorting canvas
    Canvas* root = nullptr;
    std::vector<UiEntry> entries;
    void Draw(RenderContext& ctx) override;
};

class UiService : public EngineService, public CanvasSource {
  public:
    UiService();
    static UiService& Get();
    static UiService* Find();
    int Order() const override { return 150; }
    void Layout() override;
    void Shutdown() override;

    void AddCanvas(Canvas* c);
    void RemoveCanvas(Canvas* c);
    const std::vector<Canvas*>& canvases() const { return canvases_; }
    // Batches from the last layout, in drawing order (overlays last).
    const std::vector<std::unique_ptr<UiBatch>>& batches() const { return batches_; }

    // CanvasSource.
    void EnsureLayout() override { Layout(); }
    void CollectCameraCanvases(Camera* cam, std::vector<DrawItem>& out) override;
    void DrawOverlayCanvases(RenderContext& ctx) override;

    // Screen-pixel clip of an entry (false when fully clipped away).
    static bool ClipContains(const UiEntry& e, Vec2 screen, const Camera* cam);

  private:
    void LayoutTree(GameObject* g);
    void Collect(GameObject* g, UiBatch* batch, float alpha, bool blocks, Canvas* rc,
                 std::vector<RectTransform*>& clips);

    std::vector<Canvas*> canvases_;
    std::vector<std::unique_ptr<UiBatch>> batches_;
    // The root canvases and the change count the last pass started from.
    std::vector<Canvas*> roots_;
    uint64_t settled_ = ~uint64_t(0);
};

}  // namespace engine::ui
