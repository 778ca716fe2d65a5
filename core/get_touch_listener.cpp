/*
 * Polls for a press each frame, filters it by the game's state and passes it to the touchable
 * objects near the finger. Update checks the flags, while Dispatch does the interface test and the
 * physics query, so calling Dispatch directly skips the flags.
 */
#include "core/get_touch_listener.h"

#include <vector>

#include "core/global_config.h"
#include "core/panel_rating.h"
#include "engine/events/event_system.h"
#include "engine/input/input.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

using namespace engine;

namespace {
bool Active(const Component* c) {
    return c && c->gameObject()->activeInHierarchy();
}
// A press on a button or panel belongs to it, not to the game objects drawn under it.
bool OverInterface(Vec2 screen) {
    EventSystem* es = EventSystem::current();
    if (!es) return false;
    // The ray may also report objects without a RectTransform; those are not interface and do not
    // block the press.
    for (const RaycastResult& r : es->RaycastAll(screen))
        if (r.gameObject && r.gameObject->GetComponent<RectTransform>()) return true;
    return false;
}
}  // namespace

void GetTouchListener::Update() {
    GlobalConfig* gc = GlobalConfig::Existing();
    if (!gc || gc->isPauseGame || Active(gc->panelRating.get()) || gc->isOpenSetting ||
        (gc->noInternet && gc->noInternet->activeInHierarchy()) || !Input::GetMouseButtonDown(0))
        return;
    const Vec3 p = Input::mousePosition();
    Dispatch({p.x, p.y});
}

void GetTouchListener::Dispatch(Vec2 screen) {
    Camera* cam = Camera::main();
    if (!cam || OverInterface(screen)) return;
    const Vec3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    // A touched object may destroy others under the finger: hold handles, not pointers.
    std::vector<Ref<GameObject>> hits;
    // A cast with zero direction does not travel: it is an overlap test at the finger.
    for (const RaycastHit2D& h : Physics2D::CircleCastAll({world.x, world.y}, kRadius, {0, 0}))
        if (h.collider) hits.emplace_back(h.collider->gameObject());
    for (const Ref<GameObject>& g : hits) {
        // Empty if an earlier TouchEvent destroyed this object.
        if (!g) continue;
        if (auto* touchable = g->GetComponent<IGetTouchEvent>()) touchable->TouchEvent();
    }
}
