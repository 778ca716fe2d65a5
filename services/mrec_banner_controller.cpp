#include "services/mrec_banner_controller.h"

#include "engine/sdk/mediation.h"
#include "services/ads_manager.h"

void MrecBannerController::Awake() {
    instance_ = this;
}

void MrecBannerController::OnDestroy() {
    if (instance_.get() == this) instance_.reset();
}

void MrecBannerController::ShowBanner() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
}

void MrecBannerController::HideBanner() {
    engine::Log::Info(kHideBannerLog);
    _isShow = false;
    StopAllCoroutines();
    HideMREC();
    if (engine::GameObject* zone = _mrecBannerZone.get()) zone->SetActive(false);
}

void MrecBannerController::HideMREC() {
    if (AdsManager* ads = AdsManager::Instance()) engine::sdk::Mediation::HideMRec(ads->MrecUnit());
}
