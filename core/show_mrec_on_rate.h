#pragma once
// On the rating prompt: the MREC at the bottom centre in place of the banner while it is up.
#include "engine/engine.h"

class ShowMrecOnRate : public engine::Component {
  public:
    void OnEnable() override;
    void OnDisable() override;
};
