#pragma once
// Starts the social SDK and activates the app; while the SDK's own screens hide the game, game
// time is held, and only that hold is given back when the game shows again.
#include "engine/engine.h"

class FacebookManager : public engine::Component {
  public:
    static constexpr const char* kInitFailed = "Failed to Initialize the Facebook SDK";

    void Awake() override;
    void OnHideUnity(bool isGameShown);

  private:
    void InitCallback();
    bool heldTime_ = false;
};
