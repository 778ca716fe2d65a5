#pragma once
// The event system: each frame (right after input) it hit-tests every pointer through the
// registered raycasters (interface canvases; 2D colliders through a Physics2DRaycaster on a
// camera) and sends enter/exit/down/up/click/drag events, and answers "is the pointer over the
// interface". Created on first use. (The collider handlers OnMouseDown... are sent by 2D physics.)
#include <functional>
#include <map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/events/base_raycaster.h"
#include "engine/events/event_handlers.h"
#include "engine/input/input.h"

namespace engine {

class EventSystem : public EngineService {
  public:
    // The running engine's event system (created on first use); null without an engine.
    static EventSystem* current();
    int Order() const override { return 50; }
    void BeginFrame() override;
    void Shutdown() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on) { enabled_ = on; }
    int pixelDragThreshold() const { return dragThreshold_; }
    void SetPixelDragThreshold(int px) { dragThreshold_ = px; }

    // Over an interface element (a raycaster's hit): the mouse, or a finger that is down.
    bool IsPointerOverGameObject() const;
    bool IsPointerOverGameObject(int pointerId) const;
    // Every hit under the event's position, top-most first.
    void RaycastAll(const PointerEventData& e, std::vector<RaycastResult>& out);
    std::vector<RaycastResult> RaycastAll(Vec2 screen);

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* g) { selected_ = Ref<GameObject>(g); }

    void AddRaycaster(BaseRaycaster* r);
    void RemoveRaycaster(BaseRaycaster* r);
    const std::vector<BaseRaycaster*>& raycasters() const { return raycasters_; }

    // The last pointer data of a pointer (null when the pointer is not down / unknown).
    const PointerEventData* GetPointerData(int pointerId) const;

  private:
    void ProcessTouch(const Touch& t);
    // hits: what lies under the mouse now.
    void ProcessMouseHover(const std::vector<RaycastResult>& hits);
    void ProcessPress(PointerEventData& d, bool pressed, bool released);
    void ProcessDrag(PointerEventData& d);
    void HandleEnterExit(PointerEventData& d, GameObject* newEnter);
    void FillRaycast(PointerEventData& d);
    void Collect(const PointerEventData& e, std::vector<RaycastResult>& out);

    bool enabled_ = true;
    int dragThreshold_ = 10;
    std::vector<BaseRaycaster*> raycasters_;
    std::map<int, PointerEventData> pointers_;
    PointerEventData mouse_;
    Ref<GameObject> mouseOver_;
    Ref<GameObject> selected_;
};

}  // namespace engine
