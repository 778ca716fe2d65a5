/*
 * Ties the banner to this component's enabled state; with no AdsManager instance both handlers do
 * nothing.
 */
#include "services/banner_ads_loader.h"

#include "services/ads_manager.h"

void BannerAdsLoader::OnEnable() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
}

void BannerAdsLoader::OnDisable() {
    if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
}
