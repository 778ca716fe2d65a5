#pragma once
// The MREC zone of the home, list and home-building screens. Only what the ad facade and the
// level manager use is here: the zone flag, the banner forward and closing the zone.
#include "engine/engine.h"

class MrecBannerController : public engine::Component {
  public:
    static constexpr const char* kHideBannerLog = "HideBanner MREC";

    static MrecBannerController* I() { return instance_.get(); }

    engine::Ref<engine::GameObject> _mrecBannerZone;
    // The zone is active; the facade ignores banner requests meanwhile.
    bool _isShow = false;

    void ShowBanner();
    void HideBanner();
    void HideMREC();

    void Awake() override;
    void OnDestroy() override;

  private:
    static inline engine::Ref<MrecBannerController> instance_;
};
