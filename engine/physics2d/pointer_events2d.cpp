/*
 * Turns the state and position of pointer 0 into handler calls on the collider under it, once per
 * frame. BeginFrame picks a collider only while the button is pressed, held or just released,
 * sends press, drag or release first and hover changes last. Send passes each message on to the
 * components, and the pressed and hovered colliders carry over from frame to frame.
 */
#include "engine/physics2d/pointer_events2d.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics2d/physics2d_internal.h"

namespace engine {
namespace {

enum class Msg { Down, Drag, Up, UpAsButton, Enter, Exit };

// Every component of the collider's object hears it, disabled ones too; a handler may destroy or
// deactivate anything, so each call re-checks.
void Send(const Ref<Collider2D>& target, Msg m) {
    Collider2D* c = target.get();
    if (!c || !c->gameObject()->activeInHierarchy() || IsDoomed(c)) return;
    // The ids are copied first because a handler may add or remove components, which would upset a
    // walk over the live list.
    std::vector<ObjectId> ids;
    for (auto& comp : c->gameObject()->components())
        ids.push_back(comp->id());
    for (ObjectId id : ids) {
        auto* comp = static_cast<Component*>(Object::Resolve(id));
        c = target.get();
        if (!c || !c->gameObject()->activeInHierarchy() || IsDoomed(c)) return;
        if (!comp || !comp->awoken() || comp->IsDestroyPending() || dynamic_cast<Transform*>(comp))
            continue;
        switch (m) {
            case Msg::Down:
                comp->OnMouseDown();
                break;
            case Msg::Drag:
                comp->OnMouseDrag();
                break;
            case Msg::Up:
                comp->OnMouseUp();
                break;
            case Msg::UpAsButton:
                comp->OnMouseUpAsButton();
                break;
            case Msg::Enter:
                comp->OnMouseEnter();
                break;
            case Msg::Exit:
                comp->OnMouseExit();
                break;
        }
    }
}

}  // namespace

void ColliderPointerEvents::BeginFrame() {
    bool down = Input::GetMouseButtonDown(0);
    bool held = Input::GetMouseButton(0);
    bool up = Input::GetMouseButtonUp(0);
    Ref<Collider2D> over;
    if (down || held || up) {
        Vec3 m = Input::mousePosition();
        over = Physics2D::PickTopmost(Physics2D::screenToWorld({m.x, m.y}));
    }
    if (down) {
        pressed_ = over;
        Send(pressed_, Msg::Down);
    } else if (up) {
        if (pressed_) {
            Ref<Collider2D> was = pressed_;
            // The press is forgotten before any handler runs; the local copy keeps the target for
            // both calls.
            pressed_.reset();
            if (over == was) Send(was, Msg::UpAsButton);
            Send(was, Msg::Up);
        }
    } else if (held && pressed_) {
        Send(pressed_, Msg::Drag);
    }
    // Hover comes after the press messages, so a press on a new collider gives Down, then Enter.
    // An empty Ref on either side makes Send return at once.
    if (!(over == hover_)) {
        Ref<Collider2D> old = hover_;
        hover_ = over;
        Send(old, Msg::Exit);
        Send(over, Msg::Enter);
    }
}

}  // namespace engine
