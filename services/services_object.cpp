#include "services/services_object.h"

#include "services/ads_manager.h"
#include "services/analytics_manager.h"
#include "services/apps_flyer_manager.h"
#include "services/firebase_manager.h"
#include "services/native_full_controller.h"
#include "services/remote_config_control.h"

namespace services {
namespace {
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
    ads->_btnCloseMrecFake = Child(*fake, "BtnCloseMrecFake", false);
}

}  // namespace services
