#pragma once
// A frame's drawing recorded, then played back in horizontal bands of rows, on worker threads
// when asked. Every band runs every command clipped to its rows, and the rasteriser computes
// each row on its own, so the pixels are those of drawing in order on one thread. Where a fill
// of the whole surface or an opaque quad drawn later is proven to cover a whole band, the plain
// drawing under it is left out there.
#include <memory>
#include <span>
#include <vector>

#include "engine/render/raster_ops.h"

namespace engine {

class RasterQueue {
  public:
    RasterQueue();
    ~RasterQueue();
    RasterQueue(const RasterQueue&) = delete;
    RasterQueue& operator=(const RasterQueue&) = delete;

    // Records what the rasteriser is asked to draw into `s` until Play.
    void Begin(Surface& s);
    bool recording() const { return target_ != nullptr; }
    // Draws what was recorded with `threads` threads (1: on this one only) and stops recording.
    void Play(int threads);

    void AddTriangle(Surface& s, const raster::State& st, const RasterVertex& a,
                     const RasterVertex& b, const RasterVertex& c, const Texture2D* tex);
    void AddPolygon(const PixelRect& clip, std::span<const Vec2> points, uint32_t color);
    void AddFill(PixelRect r, uint32_t color);
    void AddClearDepth();
    void AddClearStencil(uint8_t v);

    // Commands left out under a cover in the last played frame, summed over bands.
    size_t skippedLastFrame() const { return skipped_; }

  private:
    enum class Kind { Triangle, Polygon, Fill, ClearDepth, ClearStencil };
    struct Command {
        Kind kind;
        raster::State st;
        RasterVertex v[3];
        raster::TexRef tex;
        uint32_t color = 0;           // polygon, fill; the stencil value of a clear
        size_t first = 0, count = 0;  // polygon points
    };
    class Workers;

    // A command that may hide what comes before it; quick: only rows whose drawing is worked
    // out without stepping along them are proven.
    struct Cover {
        int at = -1;
        bool quick = false;
    };

    int FindCover(int before) const;
    bool WorthStepping(int cover) const;
    bool Covers(int cover, int y0, int y1, bool quick) const;
    size_t PlayBand(int y0, int y1);

    Surface* target_ = nullptr;
    std::vector<Command> cmds_;
    std::vector<Vec2> points_;
    std::vector<std::shared_ptr<const Texture2D>> keep_;
    std::unique_ptr<Workers> workers_;
    size_t skipped_ = 0;
    Cover covers_[2];
};

}  // namespace engine
