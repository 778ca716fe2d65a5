/*
 * Prepares the services for a test through settings that put the listed latencies at zero. The
 * functions don't call each other: a test passes the settings to the writer itself, then
 * instantiates the services object.
 */
#include "support/instant_services.h"

#include <fstream>

#include "engine/sdk/settings.h"
#include "services/services_object.h"

namespace testing_support {

nlohmann::json InstantSdkSettings() {
    return {
        {"mediation",
         {{"init_latency", 0},
          {"interstitial", {{"load_latency", 0}}},
          {"rewarded", {{"load_latency", 0}}},
          {"banner", {{"load_latency", 0}}},
          {"mrec", {{"load_latency", 0}}}}},
        {"analytics", {{"check_latency", 0}}},
        {"remote_config", {{"fetch_latency", 0}}},
        {"attribution", {{"conversion_latency", 0}}},
        // A returning player: consent known, so the ads start-up releases game time at once.
        {"consent", {{"scenario", "already_known"}, {"latency", 0}}},
        {"ad_network", {{"init_latency", 0}, {"app_open", {{"load_latency", 0}}}}},
    };
}

void UseSdkSettings(const std::filesystem::path& dataDir, const nlohmann::json& settings) {
    // The temporary stream closes at the end of this statement, so the text is written out before
    // Reload runs. Truncation replaces the whole file; keys absent from `settings` don't survive
    // from an earlier write.
    std::ofstream(dataDir / engine::sdk::Settings::kFileName, std::ios::trunc) << settings.dump(2);
    engine::sdk::Settings::Reload();
}

engine::GameObject* InstantiateServices() {
    // Built on the first call and reused afterwards, while every call instantiates anew.
    static const engine::PrefabRef prefab =
        engine::MakePrefab(services::kServicesResource, services::BuildServicesObject);
    return engine::Instantiate(prefab);
}

}  // namespace testing_support
