#pragma once
// A colour that animation clips tint, on components this layer does not know (the interface's
// graphics implement it).
#include "engine/core/math.h"

namespace engine {

class ColorTarget {
  public:
    virtual ~ColorTarget() = default;
    virtual Color targetColor() const = 0;
    virtual void SetTargetColor(Color c) = 0;
};

}  // namespace engine
