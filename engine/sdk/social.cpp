/*
 * Simulates a social SDK's start-up and its hide-game callback. Init decides at once whether it
 * will succeed but publishes the result after the configured latency. The completion callback runs
 * on failure too, so callers learn the result from IsInitialized.
 */
#include "engine/sdk/social.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/core/stand_in.h"
#include "engine/sdk/answer.h"
#include "engine/sdk/call_log.h"
#include "engine/sdk/sdk_clock.h"
#include "engine/sdk/settings.h"

namespace engine::sdk {
namespace {
constexpr const char* kSdk = "social";

struct State {
    bool initialized = false, initializing = false;
    std::function<void(bool)> onHide;
    Answer<bool> initFails{"social.init_fails", false};
};
constexpr auto S = &StandIn<State>::Get;
}  // namespace

bool Social::IsInitialized() {
    CallLog::Record(kSdk, "IsInitialized");
    return S().initialized;
}

void Social::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) {
    CallLog::Record(kSdk, "Init");
    auto& s = S();
    s.onHide = std::move(onHideGame);
    // A call made while another is waiting replaces the hide handler and starts nothing more.
    if (s.initializing) return;
    s.initializing = true;
    // With no application id, initFails is not consulted at all.
    bool ok = !Settings::Ids().socialAppId.empty() && !s.initFails();
    if (Settings::Ids().socialAppId.empty())
        Log::Error("social: no application id in the settings");
    SdkClock::After(Settings::Seconds("social.init_latency", 0), [ok, onInitComplete] {
        S().initializing = false;
        // Once initialized, a later failed Init does not undo it.
        S().initialized = S().initialized || ok;
        if (onInitComplete) onInitComplete();
    });
}

void Social::ActivateApp() {
    CallLog::Record(kSdk, "ActivateApp");
    if (!S().initialized) Log::Error("social: ActivateApp before the SDK is initialised; ignored");
}

void Social::Reset() {
    StandIn<State>::Reset();
}

void SocialScript::SetInitFails(bool fails) {
    S().initFails.Script(fails);
}

void SocialScript::HideGame(bool shown) {
    // The handler is looked up when the post runs, so the one from the latest Init is used.
    SdkClock::Post([shown] {
        if (S().onHide) S().onHide(shown);
    });
}

}  // namespace engine::sdk
