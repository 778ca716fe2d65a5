#pragma once
// The native-ad cards of the scene, and the switch that hides them all when native ads are off
// or ads are removed.
#include <vector>

#include "engine/engine.h"
#include "foundation/singleton.h"

class NativeAdsUI;

class NativeAdsController : public UIExample::Singleton<NativeAdsController> {
  public:
    std::vector<engine::Ref<NativeAdsUI>> listNatives;

    // Ads not removed and remote "native_ad_on_off" on.
    static bool CardsAllowed();
    void SetInteractiveNative(bool isActive);
    void Add(NativeAdsUI* card);
    void Remove(NativeAdsUI* card);

    void Start() override;
};
