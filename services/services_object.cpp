/*
 * Assembles the services object in code: adds the managers to the root, creates their child
 * objects and wires the pointers between them. The order of the AddComponent calls matters, with
 * remote values first and the consent pair last. Panels start inactive, while the two banner
 * loaders sit on active children.
 */
#include "services/services_object.h"

#include "services/admob_aoa_manager.h"
#include "services/admob_banner_loader.h"
#include "services/admob_manager.h"
#include "services/ads_manager.h"
#include "services/analytics_manager.h"
#include "services/apps_flyer_manager.h"
#include "services/facebook_manager.h"
#include "services/firebase_manager.h"
#include "services/google_mobile_ads_consent_controller.h"
#include "services/google_mobile_ads_controller.h"
#include "services/native_full_controller.h"
#include "services/remote_config_control.h"

namespace services {
namespace {
// The active state is set before the caller can add a component, so a component added to the child
// finds it already in that state.
engine::GameObject* Child(engine::GameObject& parent, const char* name, bool active) {
    engine::GameObject* g = engine::GameObject::Create(name, parent.transform());
    g->SetActive(active);
    return g;
}
}  // namespace

void BuildServicesObject(engine::GameObject& root) {
    root.name = kServicesResource;
    // Remote values first: the other managers read them from their first frame.
    root.AddComponent<RemoteConfigControl>();
    root.AddComponent<FirebaseManager>();
    root.AddComponent<AnalyticsManager>();
    root.AddComponent<AppsFlyerManager>();

    auto* native = root.AddComponent<NativeFullController>();
    native->_nativeFull = Child(root, "NativeFull", false);
    native->_blockClick = Child(root, "BlockClick", false);

    auto* ads = root.AddComponent<AdsManager>();
    engine::GameObject* fake = Child(root, "PanelIntersFake", false);
    ads->_panelIntersFake = fake;
    // Made under the fake panel and inactive in its own right, so activating the panel alone does
    // not show the button.
    ads->_btnCloseMrecFake = Child(*fake, "BtnCloseMrecFake", false);

    auto* admob = root.AddComponent<AdmobManager>();
    auto* collapsible = Child(root, "BannerCollapsible", true)->AddComponent<AdmobBannerLoader>();
    // Both banners use the same loader class; only this one gets the flag.
    collapsible->_isCollapsible = true;
    admob->_bannerCollapsible = collapsible;
    admob->_bannerNormal = Child(root, "BannerNormal", true)->AddComponent<AdmobBannerLoader>();
    root.AddComponent<AdmobAOAManager>();
    root.AddComponent<FacebookManager>();

    // Last: its first frame holds game time and starts the ad services once consent allows.
    auto* consent = root.AddComponent<GoogleMobileAdsConsentController>();
    // Needs the consent controller to exist already, as its pointer is handed over here.
    root.AddComponent<GoogleMobileAdsController>()->_consentController = consent;
}

}  // namespace services
