/*
 * Returns the object that carries the live AdsManager, or instantiates the services prefab and
 * marks it to survive scene loads.
 */
#include "services/bootstrapper_3rd.h"

#include "services/ads_manager.h"
#include "services/services_object.h"

engine::GameObject* Bootstrapper3rd::Execute() {
    // A live AdsManager stands for the whole services object, so no second copy is made beside it.
    if (AdsManager* ads = AdsManager::Instance()) return ads->gameObject();
    engine::PrefabRef prefab = engine::Resources::Load(services::kServicesResource);
    if (!prefab) {
        engine::Log::Errorf("Bootstrapper3rd: no \"", services::kServicesResource,
                            "\" template; the game runs without its services");
        return nullptr;
    }
    engine::GameObject* services = engine::Instantiate(prefab);
    engine::DontDestroyOnLoad(services);
    return services;
}
