/*
 * Holds two independent scalers. ScalerRoom measures its sprite in Awake and in Start enlarges or
 * shrinks it to cover the camera's view; ScrollSnapScaler resizes list tiles on each update by
 * their distance from the viewport's centre.
 */
#include "home_build/scaler_room.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

using namespace engine;

void ScalerRoom::Awake() {
    // Measured at scale 1, or an earlier scale would be counted twice.
    transform()->SetLocalScale({1, 1, 1});
    if (auto* r = GetComponent<SpriteRenderer>()) {
        Bounds b = r->bounds();
        bgSizeX = 2 * b.extents.x;
        bgSizeY = 2 * b.extents.y;
    }
}

void ScalerRoom::Start() {
    SetScalerWithScreen();
}

void ScalerRoom::SetScalerWithScreen() {
    Camera* cam = Camera::main();
    if (!cam || bgSizeX <= 0 || bgSizeY <= 0) return;
    const float s = cam->orthographicSize();
    // The larger ratio covers both directions: a 5 by 10 view over a 6 by 8 sprite gives 0.83 and
    // 1.25, so 1.25.
    const float scale = std::max(2 * s * cam->aspect() / bgSizeX, 2 * s / bgSizeY);
    transform()->SetLocalScale({scale, scale, 1});
    Log::Infof(kSizeLog, bgSizeX);
}

void ScrollSnapScaler::Start() {
    RectTransform* view = scrollRect ? scrollRect->viewport() : nullptr;
    // Distances are measured in the viewport's own units, whatever the screen's pixels.
    if (view && screenFactor <= 0) screenFactor = view->size().x;
}

void ScrollSnapScaler::Update() {
    RectTransform* view = scrollRect ? scrollRect->viewport() : nullptr;
    if (!view || screenFactor <= 0) return;
    const Rect r = view->rect();
    const float centre = r.x + r.width / 2;
    for (auto& item : items) {
        if (!item) continue;
        const float dx =
            view->transform()->InverseTransformPoint(item->transform()->position()).x - centre;
        const float t = std::clamp(std::fabs(dx) / screenFactor, 0.0f, 1.0f);
        // With scales 1 and 2, a tile half a screenFactor away gets 1.5.
        const float k = maxScale + (minScale - maxScale) * t;
        item->transform()->SetLocalScale({k, k, k});
    }
}
