#pragma once
// The root of each music-mode scene: the back key closes the popup on top, else leaves for the
// scene given here.
#include <string>

#include "foundation/base_scene.h"

class ModeSceneRoot : public Karvex::BaseScene {
  public:
    std::string backScene;  // empty: the back key does nothing with no popup up
    float backMultiplier = 1;
    void OnBaseBack() override;
};

// A popup or dialog that the back key closes: its own close runs, and the stack entry goes.
void CloseWithBackKey(engine::GameObject* popup, std::function<void()> close, float closeTime);
