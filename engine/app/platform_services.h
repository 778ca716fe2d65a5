#pragma once
// Drives the device services and the SDK stand-ins from the frame loop, and turns their
// application pause/resume (a full-screen ad, a permission prompt, the window losing focus)
// into the components' pause handlers.
#include "engine/core/engine.h"

namespace engine {

class PlatformServices : public EngineService {
  public:
    PlatformServices();
    ~PlatformServices() override;
    int Order() const override { return 100; }
    void BeginFrame() override;
    void EndFrame(float realDt) override;
    void Shutdown() override;

  private:
    int pauseListener_ = 0;
};

}  // namespace engine
