/*
 * Runs a screen's navigation behind an interstitial, and relates screen and world points to a
 * canvas. Navigate passes through InterThen, so its action waits for the ad, or runs within the
 * call when there is no ad manager.
 */
#include "home_build/build_actions.h"

#include <vector>

#include "core/panel_actions.h"
#include "engine/core/component.h"
#include "engine/events/event_data.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"
#include "services/ads_manager.h"

using namespace engine;

namespace build_actions {

void InterThen(std::function<void()> done) {
    if (AdsManager* ads = panel_actions::Ads()) {
        ads->ShowInterstitial(std::move(done), "", false, false);
        return;
    }
    if (done) done();
}

void Navigate(Component* owner, bool& busy, std::function<void()> act) {
    if (busy) return;
    busy = true;
    panel_actions::TapSound();
    Ref<Component> alive(owner);
    // The flag must live inside the owner or outlast it: it is kept as a raw pointer, so the
    // callback checks that the owner is alive before writing through it.
    bool* flag = &busy;
    InterThen([alive, flag, act = std::move(act)] {
        if (!alive) return;
        *flag = false;
        if (act) act();
    });
}

bool OverRaycaster(GraphicRaycaster* raycaster, Vec2 screen) {
    // A hidden or disabled raycaster blocks nothing.
    if (!raycaster || !raycaster->isActiveAndEnabled()) return false;
    PointerEventData e;
    e.position = screen;
    std::vector<RaycastResult> hits;
    raycaster->Raycast(e, hits);
    return !hits.empty();
}

Vec2 CanvasPointOf(RectTransform* canvas, Vec3 world) {
    Camera* cam = Camera::main();
    if (!canvas || !cam) return {};
    if (auto* c = canvas->GetComponent<Canvas>()) c->UpdateRootTransform();
    const Vec3 s = cam->WorldToScreenPoint(world);
    Vec2 local;
    RectTransformUtility::ScreenPointToLocalPointInRectangle(canvas, {s.x, s.y}, nullptr, local);
    return local;
}

}  // namespace build_actions
