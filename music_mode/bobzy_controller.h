#pragma once
// Fits the music stage into the core game as its special level: the list-mode HUD's camera
// control is hidden, and the core music stays silent while the stage is up.
#include "engine/engine.h"

namespace BobzyMode {

class BobzyController : public engine::Component {
  public:
    void Awake() override;
    void OnDisable() override;
};

}  // namespace BobzyMode
