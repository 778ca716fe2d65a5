#pragma once
// Drives the engine's two tween domains in frame phase 6: the main one (game objects,
// default ease OutQuad) and the popup one (the popups' and button effects' own library, default
// ease Linear). Each has its own kill-all. Both live and die with the Engine.
#include "engine/core/engine.h"
#include "engine/tween/tween_domain.h"

namespace engine {

class TweenService : public EngineService {
  public:
    static constexpr uint8_t kMain = 0;
    static constexpr uint8_t kPopup = 1;

    TweenService();
    ~TweenService() override;

    void Animate(float dt, float unscaledDt) override;
    void Shutdown() override;

    TweenDomain& main() { return main_; }
    TweenDomain& popup() { return popup_; }
    TweenDomain& domain(uint8_t i) { return i == kPopup ? popup_ : main_; }

    // The running engine's service, or nullptr when none was made yet.
    static TweenService* Current();

  private:
    TweenPass pass_;
    TweenDomain main_;
    TweenDomain popup_;
};

struct Tweens {
    static TweenDomain& Main();
    static TweenDomain& Popup();
};

}  // namespace engine
