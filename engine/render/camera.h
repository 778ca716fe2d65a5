#pragma once
// Cameras: orthographic (size 5) or perspective, drawn in depth order onto the screen or into a
// render texture, and the screen / viewport / world conversions.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/geometry.h"
#include "engine/render/texture.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
  public:
    // Rect is the normalised viewport; the target texture, when set, replaces the screen.
    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool v) { orthographic_ = v; }
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float v) { orthographicSize_ = v; }
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float v) { fieldOfView_ = v; }
    float nearClipPlane() const { return nearClipPlane_; }
    void SetNearClipPlane(float v) { nearClipPlane_ = v; }
    float farClipPlane() const { return farClipPlane_; }
    void SetFarClipPlane(float v) { farClipPlane_ = v; }
    float depth() const { return depth_; }
    void SetDepth(float v) { depth_ = v; }
    Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color v) { backgroundColor_ = v; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags v) { clearFlags_ = v; }
    Rect rect() const { return rect_; }
    void SetRect(Rect v) { rect_ = v; }
    int cullingMask() const { return cullingMask_; }
    void SetCullingMask(int v) { cullingMask_ = v; }
    RenderTexturePtr targetTexture() const { return targetTexture_; }
    void SetTargetTexture(RenderTexturePtr v) { targetTexture_ = v; }

    // The first enabled camera tagged "MainCamera"; null when there is none.
    static Camera* main();
    static std::vector<Camera*> allCameras();
    static int allCamerasCount() { return int(allCameras().size()); }

    // Size of what the camera draws into (the logical screen or its target), and its viewport.
    int targetWidth() const;
    int targetHeight() const;
    Rect pixelRect() const;
    int pixelWidth() const { return int(pixelRect().width); }
    int pixelHeight() const { return int(pixelRect().height); }
    float aspect() const;

    // Screen points are target pixels from the bottom-left; z is the distance along the view.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    Ray ScreenPointToRay(Vec3 screen) const;
    Ray ViewportPointToRay(Vec3 viewport) const;

    // View-space coordinates (x right, y up, z forward) of a world point.
    Vec3 WorldToView(Vec3 world) const;
    // World units per target pixel at a view distance.
    float UnitsPerPixel(float distance) const;

    // Draws this camera now into its target texture, or onto the screen frame.
    void Render();

    void OnEnable() override;
    void OnDisable() override;

  private:
    bool orthographic_ = true;
    float orthographicSize_ = 5;
    float fieldOfView_ = 60;
    float nearClipPlane_ = 0.3f;
    float farClipPlane_ = 1000;
    float depth_ = 0;
    Color backgroundColor_ = {0.19f, 0.30f, 0.47f, 1};
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    Rect rect_ = {0, 0, 1, 1};
    int cullingMask_ = ~0;
    RenderTexturePtr targetTexture_ = nullptr;
};

}  // namespace engine
