#pragma once
// Hit tests the graphics of its canvas (raycast targets, not under a canvas group that stops
// raycasts, inside their masks), top-most first. Put it on a canvas to make it interactive.
#include "engine/core/component.h"
#include "engine/events/base_raycaster.h"

namespace engine {

class Canvas;

class GraphicRaycaster : public Component, public BaseRaycaster {
  public:
    bool ignoreReversedGraphics = true;

    void Raycast(const PointerEventData& e, std::vector<RaycastResult>& out) override;
    Camera* eventCamera() const override;
    int sortOrderPriority() const override;
    int renderOrderPriority() const override;
    GameObject* raycasterObject() const override { return gameObject(); }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
