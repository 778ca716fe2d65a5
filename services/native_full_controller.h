#pragma once
// The full-screen native-ad panel that follows every interstitial (or stands in for one that
// is not ready): game time stands still while it is open; closing it gives time back,
// restores the MREC that was up and runs the interstitial's waiting callback.
#include "engine/engine.h"

class NativeFullController : public engine::Component {
  public:
    static NativeFullController* I() { return instance_.get(); }
    static constexpr const char* kPauseHolder = "NativeFull";

    engine::Ref<engine::GameObject> _nativeFull;
    engine::Ref<engine::GameObject> _blockClick;
    bool IsShowMrec = false;
    bool IsShowCustomMrec = false;
    bool IsShowNative = false;

    void ShowNativeFull();
    // The panel's close button.
    void HideNativeFull();

    void Awake() override;
    void OnDestroy() override;

  private:
    static inline engine::Ref<NativeFullController> instance_;
};
