/*
 * Asks the event system about the pointer and, while a finger is down, about that finger's id as
 * well; with no event system the answer is false.
 */
#include "minigames/kit/pointer.h"

#include "engine/events/event_system.h"
#include "engine/input/input.h"

using namespace engine;

namespace level_kit {

bool PointerOverInterface() {
    EventSystem* es = EventSystem::current();
    if (!es) return false;
    bool over = es->IsPointerOverGameObject();
    if (Input::touchCount() > 0)
        over = over || es->IsPointerOverGameObject(Input::GetTouch(0).fingerId);
    return over;
}

}  // namespace level_kit
