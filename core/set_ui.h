#pragma once
// Moves a scene object and an interface element to other heights in the list and event modes,
// where the list menu takes more room at the top than the core menu.
#include "engine/engine.h"
#include "engine/ui/rect_transform.h"

class SetUI : public engine::Component {
  public:
    engine::Ref<engine::Transform> objTranfSet;
    engine::Ref<engine::RectTransform> rectTranfSet;
    float yPosSet = 0, yRectPosSet = 0;

    void Start() override;
};
