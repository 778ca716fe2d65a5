/*
 * Converts points between world, viewport and screen, and keeps the camera listed with the render
 * service while it is enabled. Screen conversions go through viewport space, where 0 to 1 spans
 * the camera's rectangle, and share pixelRect for size and aspect. The world steps use the
 * transform's position and rotation but not its scale.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/device/screen.h"
#include "engine/render/render_service.h"

namespace engine {

Camera* Camera::main() {
    auto* rs = RenderService::Find();
    if (!rs) return nullptr;
    for (Camera* c : rs->cameras())
        if (c->gameObject()->CompareTag("MainCamera") && c->isActiveAndEnabled()) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    auto* rs = RenderService::Find();
    return rs ? rs->cameras() : std::vector<Camera*>{};
}

void Camera::OnEnable() {
    RenderService::Get().AddCamera(this);
}
void Camera::OnDisable() {
    if (auto* rs = RenderService::Find()) rs->RemoveCamera(this);
}

int Camera::targetWidth() const {
    return targetTexture_ ? targetTexture_->width() : Screen::Width();
}
int Camera::targetHeight() const {
    return targetTexture_ ? targetTexture_->height() : Screen::Height();
}

// Clamps the edges rather than the size: x 0.75 with width 0.5 on a target 800 wide gives 200
// pixels starting at 600. The minimum of 1 pixel keeps aspect and the conversions from dividing by
// zero.
Rect Camera::pixelRect() const {
    float w = float(targetWidth()), h = float(targetHeight());
    float x0 = Mathf::Clamp01(rect_.x), y0 = Mathf::Clamp01(rect_.y);
    float x1 = Mathf::Clamp01(rect_.x + rect_.width), y1 = Mathf::Clamp01(rect_.y + rect_.height);
    return {x0 * w, y0 * h, std::max(1.0f, (x1 - x0) * w), std::max(1.0f, (y1 - y0) * h)};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.width / r.height;
}

// Projects the offset from the camera onto its rotated axes, which undoes the rotation without a
// matrix.
Vec3 Camera::WorldToView(Vec3 p) const {
    Transform* t = transform();
    Quat q = t->rotation();
    Vec3 v = p - t->position();
    return {Vec3::Dot(v, q * Vec3::Right()), Vec3::Dot(v, q * Vec3::Up()),
            Vec3::Dot(v, q * Vec3::Forward())};
}

// The orthographic size is half the view height: size 5 over 500 pixels gives 0.02 units per
// pixel, whatever the distance.
float Camera::UnitsPerPixel(float distance) const {
    float h = pixelRect().height;
    if (orthographic_) return 2 * orthographicSize_ / h;
    return 2 * std::abs(distance) * std::tan(fieldOfView_ * 0.5f * kDeg2Rad) / h;
}

Vec3 Camera::WorldToViewportPoint(Vec3 p) const {
    Vec3 v = WorldToView(p);
    float halfH = orthographic_ ? orthographicSize_
                                : std::max(1e-6f, v.z) * std::tan(fieldOfView_ * 0.5f * kDeg2Rad);
    // At or behind the camera the depth is held at a tiny positive value, so the division stays
    // finite. The returned z keeps its real sign, by which callers can tell such points.
    if (!orthographic_ && v.z <= 1e-6f) halfH = 1e-6f * std::tan(fieldOfView_ * 0.5f * kDeg2Rad);
    float halfW = halfH * aspect();
    return {v.x / halfW * 0.5f + 0.5f, v.y / halfH * 0.5f + 0.5f, v.z};
}

// Here z is the view depth at which the point is placed; in perspective, depth 0 gives the
// camera's own position.
Vec3 Camera::ViewportToWorldPoint(Vec3 vp) const {
    float z = vp.z;
    float halfH = orthographic_ ? orthographicSize_ : z * std::tan(fieldOfView_ * 0.5f * kDeg2Rad);
    float halfW = halfH * aspect();
    float xv = (vp.x - 0.5f) * 2 * halfW, yv = (vp.y - 0.5f) * 2 * halfH;
    Transform* t = transform();
    Quat q = t->rotation();
    return t->position() + q * Vec3::Right() * xv + q * Vec3::Up() * yv + q * Vec3::Forward() * z;
}

Vec3 Camera::ViewportToScreenPoint(Vec3 vp) const {
    Rect r = pixelRect();
    return {r.x + vp.x * r.width, r.y + vp.y * r.height, vp.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
    Rect r = pixelRect();
    return {(s.x - r.x) / r.width, (s.y - r.y) / r.height, s.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 p) const {
    return ViewportToScreenPoint(WorldToViewportPoint(p));
}
Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(s));
}

Ray Camera::ViewportPointToRay(Vec3 vp) const {
    Transform* t = transform();
    if (orthographic_) {
        Vec3 o = ViewportToWorldPoint({vp.x, vp.y, nearClipPlane_});
        return Ray(o, t->forward());
    }
    // The ray starts on the near plane and points away from the camera, so the near distance must
    // not be 0 or the direction would have no length.
    Vec3 a = ViewportToWorldPoint({vp.x, vp.y, nearClipPlane_});
    return Ray(a, a - t->position());
}

Ray Camera::ScreenPointToRay(Vec3 s) const {
    return ViewportPointToRay(ScreenToViewportPoint(s));
}

void Camera::Render() {
    RenderService::Get().RenderCameraNow(this);
}

}  // namespace engine
