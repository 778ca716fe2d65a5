#pragma once
// Sends the pointer handlers (OnMouseDown, OnMouseDrag, OnMouseUp, OnMouseUpAsButton,
// OnMouseEnter, OnMouseExit) to every component of the object whose 2D collider is under
// pointer 0, once per frame after input. Touch rules: the pointer is only over something while
// it is pressed (and on the frame it is released); exit follows on the next frame. A press is
// remembered by collider: drag goes to it every held frame after the press, up goes to it on
// release, and up-as-button too when the release is over the same collider. The interface does
// not block these (game code tests "over interface" itself).
#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace engine {

class Collider2D;

class ColliderPointerEvents : public EngineService {
  public:
    int Order() const override { return -150; }
    void BeginFrame() override;

  private:
    Ref<Collider2D> hover_;
    Ref<Collider2D> pressed_;
};

}  // namespace engine
