#pragma once
// The full-screen native-ad panel that follows every interstitial (or stands in for one that
// is not ready): game time stands still while it is open; closing it gives time back,
// restores the MREC that was up and runs the interstitial's waiting callback.
#include "engine/engine.h"
#include "services/native_ads_banner_view.h"

class NativeFullController : public engine::Component {
  public:
    static NativeFullController* I() { return instance_.get(); }
    static constexpr const char* kPauseHolder = "NativeFull";

    engine::Ref<engine::GameObject> _nativeFull;
    engine::Ref<engine::GameObject> _blockClick;
    bool IsShowMrec = false;
    bool IsShowCustomMrec = false;
    bool IsShowNative = false;

    // The large view inside the panel (its countdown and close button).
    engine::Ref<NativeAdsBannerView> _view;

    // False when the panel stays shut (ads removed, remote "native_ad_on_off" off).
    bool ShowNativeFull();
    // The panel's close button.
    void HideNativeFull();
    // The back key: closes the panel once its close button shows; true when the panel is up.
    bool BackKey();

    void Awake() override;
    void OnDestroy() override;

  private:
    static inline engine::Ref<NativeFullController> instance_;
};
