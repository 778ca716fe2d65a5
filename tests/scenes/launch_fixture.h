#pragma once
// The game started headless as the executable starts it, on a test data folder whose sdk.json
// a test may patch; helpers to answer the consent form, accept the terms and find the screens.
#include <string>

#include <nlohmann/json.hpp>

#include "core/panel_loading.h"
#include "support/game_driver.h"

class LaunchTest : public GameDriver {
  protected:
    static constexpr float kDt = 1.0f / 30.0f;

    void SetUp() override;
    void TearDown() override;

    // Overlays the data folder's sdk.json (merged over what earlier calls wrote).
    void Settings(const nlohmann::json& patch);
    // Registers the game and starts it: services object, then "Boot".
    void Launch();
    // A new run on the same data folder (not started yet): stand-ins forgotten, saves and the
    // consent answer kept.
    void Relaunch();
    void Run(float seconds) { Seconds(seconds, kDt); }
    bool RunUntil(const std::function<bool()>& pred, float maxSeconds) {
        return eng().StepUntil(pred, maxSeconds, kDt);
    }

    static PanelLoading* Panel();
    static bool PanelShown();
    static bool TermsShown();
    static bool HomeShown();
    static bool ConsentFormShown();
    // Taps the consent form's button, as the player does; false when no form is up.
    static bool AnswerConsentForm();
    // Taps the terms page's Continue button.
    void AcceptTerms();

    static int Calls(const char* sdk, const char* name);
    // Position in the stand-ins' call log of the first such call, or -1.
    static int FirstCall(const char* sdk, const char* name);

    nlohmann::json settings_ = nlohmann::json::object();
};
