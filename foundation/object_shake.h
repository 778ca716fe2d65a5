#pragma once
// Shakes an object back and forth along x until cancelled; the object stays where it stopped.
#include "engine/engine.h"

class ObjectShake : public engine::Component {
  public:
    float shakeStrength = 0.1f;  // seconds per leg
    float shakeDistance = 0.1f;  // world units
    engine::Vec3 originalPosition;

    void Shake();
    void CancalShake();
};
