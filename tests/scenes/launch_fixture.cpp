#include "launch_fixture.h"

#include <fstream>

#include "core/home_panel.h"
#include "core/manager_game.h"
#include "engine/sdk/ad_overlay.h"
#include "engine/sdk/call_log.h"
#include "engine/sdk/consent.h"
#include "engine/sdk/sdk.h"
#include "engine/sdk/settings.h"
#include "scenes/register.h"
#include "services/ads_manager.h"

using namespace engine;

void LaunchTest::SetUp() {
    GameDriver::SetUp();
    Settings(nlohmann::json::object());
}

void LaunchTest::TearDown() {
    GameDriver::TearDown();
    sdk::Sdk::Reset();
}

void LaunchTest::Settings(const nlohmann::json& patch) {
    // In a JSON merge patch a null removes its key, and an array replaces the old one whole.
    settings_.merge_patch(patch);
    // The stream is a temporary, closed when this statement ends, so the file is complete before
    // Reload reads it.
    std::ofstream(dir_->path() / sdk::Settings::kFileName, std::ios::trunc) << settings_.dump(2);
    sdk::Settings::Reload();
}

void LaunchTest::Launch() {
    RegisterGameContent();
    StartGame();
}

// settings_ is not cleared, so earlier patches also hold for the next run unless the test empties
// it.
void LaunchTest::Relaunch() {
    sdk::Sdk::Reset();
    RestartEngine();
    sdk::Settings::Reload();
}

PanelLoading* LaunchTest::Panel() {
    return FindObjectOfType<PanelLoading>(true);
}

bool LaunchTest::PanelShown() {
    PanelLoading* p = Panel();
    return p && p->gameObject()->activeInHierarchy();
}

bool LaunchTest::TermsShown() {
    PanelLoading* p = Panel();
    return p && p->termsAndPrivacy && p->termsAndPrivacy->activeInHierarchy();
}

bool LaunchTest::HomeShown() {
    ManagerGame* hub = ManagerGame::Existing();
    return hub && hub->homePanel && hub->homePanel->gameObject()->activeInHierarchy();
}

bool LaunchTest::ConsentFormShown() {
    for (const sdk::VisibleAd& ad : sdk::AdOverlay::Visible())
        if (ad.label == sdk::Consent::kFormTitle) return true;
    return false;
}

bool LaunchTest::AnswerConsentForm() {
    for (const sdk::VisibleAd& ad : sdk::AdOverlay::Visible())
        if (ad.label == sdk::Consent::kFormTitle)
            return sdk::AdOverlay::Tap(ad.closeButton.Center());
    return false;
}

void LaunchTest::AcceptTerms() {
    PanelLoading* p = Panel();
    ASSERT_TRUE(p && p->btnContiue);
    Run(0.5f);  // the page's opening animation
    TapOn(p->btnContiue.get());
}

int LaunchTest::Calls(const char* sdk, const char* name) {
    return sdk::CallLog::Count(sdk, name);
}

// The index runs over the calls of all SDKs together, so two results compare as order in time. The
// -1 of an absent call is below each real position.
int LaunchTest::FirstCall(const char* sdkName, const char* name) {
    auto all = sdk::CallLog::All();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].sdk == sdkName && all[i].name == name) return int(i);
    return -1;
}
