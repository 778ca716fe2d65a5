/*
 * Initialises the social SDK, or just activates the app when that is already done, and stops game
 * time while the SDK reports the game hidden.
 */
#include "services/facebook_manager.h"

#include "engine/sdk/social.h"

namespace sdk = engine::sdk;

void FacebookManager::Awake() {
    if (sdk::Social::IsInitialized()) {
        sdk::Social::ActivateApp();
        return;
    }
    engine::Ref<FacebookManager> self(this);
    sdk::Social::Init(
        [self] {
            if (FacebookManager* f = self.get()) f->InitCallback();
        },
        [self](bool shown) {
            if (FacebookManager* f = self.get()) f->OnHideUnity(shown);
        });
}

void FacebookManager::InitCallback() {
    // Being called back does not prove success, so the SDK's state is asked again.
    if (sdk::Social::IsInitialized())
        sdk::Social::ActivateApp();
    else
        engine::Log::Info(kInitFailed);
}

void FacebookManager::OnHideUnity(bool isGameShown) {
    if (!isGameShown) {
        // If time already stands still, heldTime_ stays false and the return to the game leaves
        // that other pause alone.
        if (engine::Time::timeScale() != 0) {
            heldTime_ = true;
            engine::Time::SetTimeScale(0);
        }
        return;
    }
    if (heldTime_) {
        heldTime_ = false;
        engine::Time::SetTimeScale(1);
    }
}
