/*
 * Starts the attribution SDK with a developer key and an app id, and logs what its four callbacks
 * report. Awake publishes the instance and settles the key, so it has to run before Init, which
 * reads that key. The SDK callbacks reach the component through a Ref and forward to the member
 * handlers.
 */
#include "services/apps_flyer_manager.h"

#include "engine/sdk/attribution.h"
#include "engine/sdk/settings.h"

namespace sdk = engine::sdk;

void AppsFlyerManager::Awake() {
    instance_ = this;
    // A key already set on the component wins; the build settings fill in only an empty one.
    if (devKey.empty()) devKey = sdk::Settings::Ids().attributionDevKey;
}

void AppsFlyerManager::OnDestroy() {
    // Another instance may have taken the slot since, and its registration must survive this one's
    // destruction.
    if (instance_.get() == this) instance_.reset();
}

void AppsFlyerManager::Init() {
    if (started_) return;
    // Set before the SDK calls and not cleared afterwards, so a repeated Init on this component
    // returns at once.
    started_ = true;
    engine::Ref<AppsFlyerManager> self(this);
    sdk::Attribution::ConversionListener listener;
    listener.onConversionDataSuccess = [self](const std::string& s) {
        if (auto* m = self.get()) m->onConversionDataSuccess(s);
    };
    listener.onConversionDataFail = [self](const std::string& s) {
        if (auto* m = self.get()) m->onConversionDataFail(s);
    };
    listener.onAppOpenAttribution = [self](const std::string& s) {
        if (auto* m = self.get()) m->onAppOpenAttribution(s);
    };
    listener.onAppOpenAttributionFailure = [self](const std::string& s) {
        if (auto* m = self.get()) m->onAppOpenAttributionFailure(s);
    };
    sdk::Attribution::InitSdk(devKey, sdk::Settings::Ids().attributionAppId, listener);
    sdk::Attribution::StartSdk();
}

void AppsFlyerManager::onConversionDataSuccess(const std::string& conversionData) {
    sdk::Attribution::Log("onConversionDataSuccess", conversionData);
}
void AppsFlyerManager::onConversionDataFail(const std::string& error) {
    sdk::Attribution::Log("onConversionDataFail", error);
}
void AppsFlyerManager::onAppOpenAttribution(const std::string& attributionData) {
    sdk::Attribution::Log("onAppOpenAttribution", attributionData);
}
void AppsFlyerManager::onAppOpenAttributionFailure(const std::string& error) {
    sdk::Attribution::Log("onAppOpenAttributionFailure", error);
}
