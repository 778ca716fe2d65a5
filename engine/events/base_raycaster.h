#pragma once
// A source of pointer hits for the event system: interface canvases (GraphicRaycaster) and, once
// 2D physics provides one, colliders seen through a camera. Raycasters register themselves with
// EventSystem::AddRaycaster while enabled.
#include <vector>

#include "engine/events/event_data.h"

namespace engine {

class Camera;

class BaseRaycaster {
  public:
    virtual ~BaseRaycaster() = default;
    virtual void Raycast(const PointerEventData& e, std::vector<RaycastResult>& out) = 0;
    virtual Camera* eventCamera() const = 0;
    // Higher first when results of two raycasters are compared (overlays use their sort order).
    virtual int sortOrderPriority() const;
    virtual int renderOrderPriority() const;
    // The object the raycaster lives on (null if none).
    virtual GameObject* raycasterObject() const { return nullptr; }
};

}  // namespace engine
