/*
 * Converts world positions and interface elements to screen pixels through the main camera;
 * without a camera, points come back unchanged and the scale is 1.
 */
#include "music_mode/tutorial/screen_point.h"

#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

using namespace engine;

namespace BobzyMode {

Vec3 ScreenOfWorld(Vec3 world) {
    Camera* cam = Camera::main();
    return cam ? cam->WorldToScreenPoint(world) : world;
}

Vec3 ScreenCentreOf(Component* c) {
    auto* rt = c->gameObject()->GetComponent<RectTransform>();
    if (!rt) return ScreenOfWorld(c->transform()->position());
    Vec3 corners[4];
    rt->GetWorldCorners(corners);
    // Corners 0 and 2 are diagonal opposites, so their average is the centre wherever the pivot
    // lies.
    return (corners[0] + corners[2]) * 0.5f;
}

float PixelsPerUnit() {
    Camera* cam = Camera::main();
    if (!cam) return 1;
    // Subtracting two projected points cancels the camera's position and leaves only the scale.
    return cam->WorldToScreenPoint({0, 1, 0}).y - cam->WorldToScreenPoint({0, 0, 0}).y;
}

}  // namespace BobzyMode
