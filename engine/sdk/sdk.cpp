#include "engine/sdk/sdk.h"

#include "engine/core/stand_in.h"
#include "engine/sdk/ad_network.h"
#include "engine/sdk/analytics.h"
#include "engine/sdk/attribution.h"
#include "engine/sdk/call_log.h"
#include "engine/sdk/consent.h"
#include "engine/sdk/mediation.h"
#include "engine/sdk/native_holder.h"
#include "engine/sdk/overlay_sources.h"
#include "engine/sdk/remote_config.h"
#include "engine/sdk/sdk_clock.h"
#include "engine/sdk/sdk_state.h"
#include "engine/sdk/settings.h"
#include "engine/sdk/social.h"

namespace engine::sdk {
namespace {
struct World {
    std::function<double()> gameTime;
};
constexpr auto W = &StandIn<World>::Get;
}  // namespace

std::function<void(bool paused)> Sdk::onAppPause;

void Sdk::Tick(float realDt) {
    SdkClock::Advance(realDt);
}
double Sdk::RealTime() {
    return SdkClock::Now();
}

void Sdk::SetGameTimeProvider(std::function<double()> provider) {
    W().gameTime = std::move(provider);
}
double Sdk::GameTime() {
    return W().gameTime ? W().gameTime() : 0.0;
}

void Sdk::RaiseAppPause(bool paused) {
    if (onAppPause) onAppPause(paused);
}

void Sdk::Reset() {
    // Besides dropping waiting answers, this starts a new clock generation, so callbacks already
    // posted to the main thread are skipped instead of touching the fresh state.
    SdkClock::Reset();
    CallLog::Clear();
    Settings::Reload();
    SdkState::Reload();
    detail::ResetOverlay();
    Mediation::Reset();
    AdNetwork::Reset();
    Consent::Reset();
    Analytics::Reset();
    RemoteConfig::Reset();
    Attribution::Reset();
    Social::Reset();
    NativeHolderScript::Reset();
    // A static member outside World, so resetting World below would not clear it.
    onAppPause = nullptr;
    StandIn<World>::Reset();
}

}  // namespace engine::sdk
