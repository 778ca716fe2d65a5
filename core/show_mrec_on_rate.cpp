/*
 * Swaps the banner for the MREC while its object is enabled and swaps them back on disable, doing
 * nothing without an ads manager.
 */
#include "core/show_mrec_on_rate.h"

#include "services/ads_manager.h"

void ShowMrecOnRate::OnEnable() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    ads->ShowMRec(AdsManager::Position::BottomCenter);
    ads->HideBanner();
}

void ShowMrecOnRate::OnDisable() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    ads->HideMRec();
    ads->ShowBanner();
}
