#pragma once
// The drink's fizz: the foam rises out of the bottle, then bursts over its top.
#include <functional>

#include "engine/engine.h"
#include "engine/tween/ease.h"

class AirBubbleAnim : public engine::Component {
  public:
    engine::Ref<engine::Transform> airBubble;   // the rising foam (sprite)
    engine::Ref<engine::Transform> airBubble1;  // the foam burst on top (sprite)
    engine::Ease easeCurve = engine::Ease::Linear;
    engine::Ease easeCurve1 = engine::Ease::Linear;
    float duringTime = 0.3f;
    float duringTime1 = 0.3f;

    void Eruptions(std::function<void()> callBack);
};
