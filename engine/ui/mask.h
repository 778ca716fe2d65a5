#pragma once
// Clipping of a subtree to a rectangle: Mask (uses its own graphic's rectangle and may hide that
// graphic) and RectMask2D. Clipping is to the rectangle's screen-aligned bounds.
#include "engine/core/component.h"
#include "engine/core/layout_changes.h"

namespace engine::ui {

class Mask : public Component {
  public:
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool on) { LayoutChanges::Set(showMaskGraphic_, on); }

  private:
    bool showMaskGraphic_ = true;
};

class RectMask2D : public Component {};

}  // namespace engine::ui
