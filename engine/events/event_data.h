/*
 * Carries one pointer's state between the event system and its handlers. Handlers get the same
 * PointerEventData by reference, so what they change, such as useDragThreshold, affects the steps
 * after them; a RaycastResult records one hit within it.
 */
#pragma once
// What pointer event handlers receive: the pointer, its positions, and the objects it is over,
// pressed on and dragging.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class BaseRaycaster;

struct RaycastResult {
    Ref<GameObject> gameObject;
    BaseRaycaster* module = nullptr;
    float distance = 0;
    // Place in the hit list before sorting; it settles ties.
    int index = 0;
    int depth = 0;
    int sortingLayer = 0;  // layer value
    int sortingOrder = 0;
    Vec3 worldPosition;
    Vec3 worldNormal;
    Vec2 screenPosition;
    bool isValid() const { return module != nullptr && gameObject.get() != nullptr; }
    void Clear() { *this = RaycastResult{}; }
};

enum class PointerButton { Left, Right, Middle };

class PointerEventData {
  public:
    int pointerId = 0;  // finger id, or kMousePointerId for the mouse
    static constexpr int kMousePointerId = -1;
    Vec2 position;
    Vec2 delta;
    Vec2 pressPosition;
    Vec2 scrollDelta;
    PointerButton button = PointerButton::Left;
    int clickCount = 0;
    float clickTime = 0;
    bool dragging = false;
    bool useDragThreshold = true;
    bool eligibleForClick = false;

    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;
    // The object directly under the press, while pointerPress is that object or an ancestor that
    // handles the press.
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> lastPress;
    Ref<GameObject> pointerDrag;
    // Objects that were sent enter and are still owed an exit.
    std::vector<Ref<GameObject>> hovered;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    bool used() const { return used_; }
    void Use() { used_ = true; }
    void Reset() { used_ = false; }
    bool IsPointerMoving() const { return delta.SqrLength() > 0; }

  private:
    bool used_ = false;
};

}  // namespace engine
