#pragma once
// Shows and hides a scene's native banner object.
#include "engine/engine.h"

// Gives callers the current controller through I(): the latest Awake takes the slot, and OnDestroy
// empties it only if this controller still holds it.
class NativeBannerController : public engine::Component {
  public:
    static NativeBannerController* I() { return instance_.get(); }
    engine::Ref<engine::GameObject> _nativeBanner;

    void ShowNativeBanner();
    void HideNativeBanner();

    void Awake() override { instance_ = this; }
    void OnDestroy() override {
        if (instance_.get() == this) instance_.reset();
    }

  private:
    static inline engine::Ref<NativeBannerController> instance_;
};
