#pragma once
// Turns each press into a call on every touchable object under the finger.
#include "engine/engine.h"

// An object that reacts to a dispatched tap.
class IGetTouchEvent {
  public:
    virtual ~IGetTouchEvent() = default;
    virtual void TouchEvent() = 0;
};

class GetTouchListener : public engine::Component {
  public:
    static constexpr float kRadius = 0.2f;  // world units around the finger

    void Update() override;
    // The press at `screen`: every touchable object the small circle overlaps, in the order the
    // physics query returns them.
    static void Dispatch(engine::Vec2 screen);
};
