#pragma once
// Put on a camera: lets the event system send pointer events (down, click, drag...) to objects
// whose 2D collider is under the pointer, in front-to-back order of their renderers' sorting.
#include "engine/core/component.h"
#include "engine/events/base_raycaster.h"

namespace engine {

class Physics2DRaycaster : public Component, public BaseRaycaster {
  public:
    int eventMask = ~0;

    void Raycast(const PointerEventData& e, std::vector<RaycastResult>& out) override;
    Camera* eventCamera() const override;
    GameObject* raycasterObject() const override { return gameObject(); }
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
