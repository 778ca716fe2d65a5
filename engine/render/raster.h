#pragma once
// Triangle rasteriser over a Surface: solid or textured, per-vertex colour, optional depth and
// stencil. Every drawable (sprites, interface quads, lines, particles, 3D faces) ends up here.
#include <span>

#include "engine/render/surface.h"
#include "engine/render/texture.h"

namespace engine {

struct RasterVertex {
    Vec2 pos;  // surface pixels, bottom-left origin
    Vec2 uv;   // 0..1, bottom-left origin
    Color color = Color::White();
    float depth = 0;  // only used when the surface's depthTest is on
};

class Raster {
  public:
    // tex may be null (solid colour). UVs outside 0..1 clamp or repeat by the texture's wrap mode.
    static void Triangle(Surface& s, const RasterVertex& a, const RasterVertex& b,
                         const RasterVertex& c, const Texture2D* tex = nullptr);
    // Corners in order around the quad; drawn as the triangles 0-1-2 and 0-2-3.
    static void Quad(Surface& s, const RasterVertex v[4], const Texture2D* tex = nullptr);
    // Solid fill of a simple polygon (convex or not), even-odd rule.
    static void Polygon(Surface& s, std::span<const Vec2> points, Color color);
    // A straight stroke of the given width in pixels between two points.
    static void Line(Surface& s, Vec2 a, Vec2 b, float width, Color ca, Color cb);
    // An opaque fill of a pixel rectangle (no clip, no blending), and the buffer clears.
    static void Fill(Surface& s, PixelRect r, Color c);
    static void ClearDepth(Surface& s);
    static void ClearStencil(Surface& s, uint8_t v = 0);
};

}  // namespace engine
