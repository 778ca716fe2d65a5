#pragma once
// What a drawable gets when it is drawn: the target surface, the camera (null for screen-overlay
// interface canvases, whose world units are logical screen pixels) and the mapping to pixels.
#include <span>
#include <vector>

#include "engine/render/raster.h"

namespace engine {

class Camera;

class RenderContext {
  public:
    RenderContext(Surface& s, Camera* cam, float pixelScale, PixelRect viewport);

    Surface& surface() { return surface_; }
    Camera* camera() const { return camera_; }
    // Surface pixels per target pixel (the window may show the logical screen smaller).
    float pixelScale() const { return scale_; }
    PixelRect viewport() const { return viewport_; }

    // World point to surface pixels (x, y) and view depth (z); z <= 0 is behind the camera.
    Vec3 Project(Vec3 world) const;
    // Target pixels (logical screen for the screen) to surface pixels.
    Vec2 TargetToSurface(Vec2 p) const { return p * scale_; }
    PixelRect TargetRectToSurface(const Rect& r) const;
    // Whether what lies within these world corners is surely outside the view (a corner behind
    // a perspective camera's near plane never is).
    bool OutsideView(std::span<const Vec3> world) const;

    // A textured or solid quad given by its world corners (bottom-left, bottom-right, top-right,
    // top-left) and UVs in the same order.
    void DrawQuad(const Vec3 world[4], const Vec2 uv[4], const Texture2D* tex, Color color);
    void DrawQuad(const Vec3 world[4], const Vec2 uv[4], const Texture2D* tex,
                  const Color colors[4]);
    void DrawTriangle(const Vec3 world[3], const Color colors[3], float depthBias = 0);
    void DrawTexturedTriangle(const Vec3 world[3], const Vec2 uv[3], const Texture2D* tex,
                              Color color);

    // Clipping (intersected with the current clip); pop restores the previous one.
    void PushClip(PixelRect r);
    void PopClip();

    // Ids of the sprite masks currently written into the stencil (rebuilt when it changes).
    std::vector<uint64_t> stencilMasks;
    bool stencilValid = false;

  private:
    Surface& surface_;
    Camera* camera_;
    float scale_;
    PixelRect viewport_;
    std::vector<PixelRect> clips_;
    // Cached camera frame.
    Vec3 camPos_, right_, up_, fwd_;
    float tanHalf_ = 0, halfH_ = 0, aspect_ = 1;
    bool ortho_ = true;
    Rect pixelRect_;
};

}  // namespace engine
