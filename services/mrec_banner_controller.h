#pragma once
// The MREC zone of the home, list and home-building screens: for a remotely set time it puts a
// medium rectangle on a backdrop at the bottom centre in place of the banner, then closes and
// brings the banner back.
#include "engine/engine.h"
#include "engine/ui/rect_transform.h"

class MrecBannerController : public engine::Component {
  public:
    static constexpr const char* kHideBannerLog = "HideBanner MREC";
    static constexpr const char* kShowNoCappingLog = "ShowBannerNoCapping MREC";
    // Canvas units the backdrop stands above the MREC's own height.
    static constexpr float kBackdropMargin = 125;

    static MrecBannerController* I() { return instance_.get(); }

    engine::Ref<engine::GameObject> _mrecBannerZone;
    engine::Ref<engine::RectTransform> _nativeBannerRect;
    engine::Ref<engine::RectTransform> _canvasRect;
    // The zone is active; the facade ignores banner requests meanwhile.
    bool _isShow = false;

    void ShowBannerNoCapping();
    void ShowBanner();
    void HideBanner();
    void CloseMrecBanner();
    void ShowMREC();
    void HideMREC();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The zone with its backdrop over the bottom of `canvas` (hidden until it starts).
    static MrecBannerController* Build(engine::Transform* canvas);

  private:
    void ShowBannerCustomRefreshNoCapping();
    engine::Routine Zone();
    engine::Routine AutoClose();
    static inline engine::Ref<MrecBannerController> instance_;
};
