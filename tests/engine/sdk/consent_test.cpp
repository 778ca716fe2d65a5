/*
 * Walks the consent flow from the information update to the form and the remembered answer, under
 * scripted scenarios and latency. An update comes first and settles the status; the form call then
 * either opens an overlay that stays until it is closed or answers without one. Callbacks are
 * collected in small answer records, which the tests read after letting time pass or draining the
 * queue. Simulated restarts show what is kept between runs.
 */
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/sdk/ad_overlay.h"
#include "engine/sdk/consent.h"
#include "engine/sdk/sdk_state.h"
#include "sdk_fixture.h"

namespace {
using engine::sdk::AdOverlay;
using engine::sdk::Consent;
using engine::sdk::ConsentRequestParameters;
using engine::sdk::ConsentScenario;
using engine::sdk::ConsentScript;
using engine::sdk::ConsentStatus;
using engine::sdk::DebugGeography;
using engine::sdk::FormError;
using engine::sdk::OverlayKind;
using engine::sdk::PrivacyOptionsRequirementStatus;

// What a consent callback reported: nothing yet, success, or an error text.
struct Answer {
    bool called = false;
    std::optional<std::string> error;
    // The callback holds a pointer to this object, so the object must stay in place until the
    // answer has come. A null error means success; otherwise the text is copied, and the FormError
    // is not needed afterwards. Nothing resets the record, so use a new one for each request.
    engine::sdk::ConsentCallback Callback() {
        return [this](const FormError* e) {
            called = true;
            if (e) error = e->message;
        };
    }
};

class SdkConsent : public sdk_test::SdkTest {
  protected:
    void SetUp() override {
        SdkTest::SetUp();
        // Shorter than the 0.4 s that Update runs, so the answer is in when that helper checks for
        // it.
        ConsentScript::SetLatency(0.3);
    }
    void Update(Answer& a, DebugGeography geo = DebugGeography::Disabled) {
        ConsentRequestParameters params;
        params.consentDebugSettings.debugGeography = geo;
        Consent::Update(params, a.Callback());
        Run(0.4);
        // A failing ASSERT leaves this helper but not the test that called it, which goes on with
        // its next line.
        ASSERT_TRUE(a.called);
    }
};

TEST_F(SdkConsent, FormStaysOpenUntilClosedAndTheAnswerIsRemembered) {
    ConsentScript::SetScenario(ConsentScenario::Required);
    EXPECT_FALSE(Consent::CanRequestAds());
    Answer update;
    Update(update);
    EXPECT_FALSE(update.error);
    EXPECT_EQ(Consent::Status(), ConsentStatus::Required);
    EXPECT_FALSE(Consent::CanRequestAds());

    Answer form;
    Consent::LoadAndShowConsentFormIfRequired(form.Callback());
    Run(0.4);
    ASSERT_TRUE(Consent::IsFormShowing());
    Run(60);  // a player who leaves it open
    EXPECT_TRUE(Consent::IsFormShowing());
    EXPECT_FALSE(form.called);

    auto visible = AdOverlay::Visible();
    ASSERT_EQ(visible.size(), 1u);
    EXPECT_EQ(visible[0].kind, OverlayKind::ConsentForm);
    EXPECT_EQ(visible[0].label, Consent::kFormTitle);
    // The point lies away from the close button: the tap is swallowed, yet the form stays open.
    EXPECT_TRUE(AdOverlay::Tap({10, 10})) << "the form takes every tap";
    EXPECT_TRUE(Consent::IsFormShowing());
    EXPECT_TRUE(AdOverlay::Tap(visible[0].closeButton.Center()));
    // Closing takes effect within the tap itself, while the callback waits for the next Drain.
    EXPECT_FALSE(Consent::IsFormShowing());
    EXPECT_FALSE(form.called) << "the answer comes on the main thread";
    Drain();
    EXPECT_TRUE(form.called);
    EXPECT_FALSE(form.error);
    EXPECT_EQ(Consent::Status(), ConsentStatus::Obtained);
    EXPECT_TRUE(Consent::CanRequestAds());

    NewRun();
    // Asked before this run's first update, so the answer can come from nowhere but the stored
    // state.
    EXPECT_TRUE(Consent::CanRequestAds()) << "a returning player's consent is known at once";
    Answer again;
    Update(again);
    Answer noForm;
    Consent::LoadAndShowConsentFormIfRequired(noForm.Callback());
    // With consent already obtained there is no form to wait for, so draining is enough to get the
    // answer.
    Drain();
    EXPECT_TRUE(noForm.called);
    EXPECT_FALSE(Consent::IsFormShowing());
}

TEST_F(SdkConsent, ScenariosAnswerAsScripted) {
    struct Case {
        const char* name;
        ConsentScenario scenario;
        bool canRequestBeforeUpdate;
        bool updateFails;
        ConsentStatus after;
    };
    const Case cases[] = {
        {"already known", ConsentScenario::AlreadyKnown, true, false, ConsentStatus::Obtained},
        {"not required", ConsentScenario::NotRequired, false, false, ConsentStatus::NotRequired},
        {"required", ConsentScenario::Required, false, false, ConsentStatus::Required},
        {"error", ConsentScenario::Error, false, true, ConsentStatus::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Consent is remembered across NewRun, so an answer stored by one row could change the
        // starting state of the next. The file goes before NewRun, so that the new run starts
        // without it.
        std::filesystem::remove(Data() / engine::sdk::SdkState::kFileName);  // a fresh device
        NewRun();
        ConsentScript::SetScenario(c.scenario);
        ConsentScript::SetLatency(0.3);
        EXPECT_EQ(Consent::CanRequestAds(), c.canRequestBeforeUpdate);
        Answer update;
        Consent::Update({}, update.Callback());
        // 0.2 s is short of the 0.3 s latency; the second 0.2 s takes it past.
        Run(0.2);
        EXPECT_FALSE(update.called) << "the update takes its latency";
        Run(0.2);
        EXPECT_TRUE(update.called);
        EXPECT_EQ(update.error.has_value(), c.updateFails);
        EXPECT_EQ(Consent::Status(), c.after);
        Answer form;
        Consent::LoadAndShowConsentFormIfRequired(form.Callback());
        Run(0.4);
        // Just the Required row opens a form and leaves its callback waiting. The other rows are
        // answered without one, and the error row gets an error because its update failed.
        EXPECT_EQ(Consent::IsFormShowing(), c.after == ConsentStatus::Required);
        EXPECT_EQ(form.called, c.after != ConsentStatus::Required);
        EXPECT_EQ(form.error.has_value(), c.updateFails) << "no form before a successful update";
        // Takes down the form of the Required row before the next one starts. The result is
        // ignored because the other rows have none open.
        ConsentScript::CloseForm();
    }
}

TEST_F(SdkConsent, DebugGeographyDecidesWhetherConsentIsNeeded) {
    ConsentScript::SetScenario(ConsentScenario::NotRequired);
    Answer eea;
    // The debug geography outranks the scenario in both directions: EEA turns NotRequired into
    // Required, and NotEEA below turns Required into NotRequired.
    Update(eea, DebugGeography::EEA);
    EXPECT_EQ(Consent::Status(), ConsentStatus::Required);

    NewRun();
    ConsentScript::SetScenario(ConsentScenario::Required);
    ConsentScript::SetLatency(0.3);
    Answer outside;
    Update(outside, DebugGeography::NotEEA);
    EXPECT_EQ(Consent::Status(), ConsentStatus::NotRequired);
    EXPECT_TRUE(Consent::CanRequestAds());
}

TEST_F(SdkConsent, PrivacyOptionsFormFollowsItsRequirement) {
    ConsentScript::SetScenario(ConsentScenario::Required);
    ConsentScript::SetPrivacyOptionsRequired(true);
    // Unknown until an update has run, even though the script has already set the requirement.
    EXPECT_EQ(Consent::PrivacyOptionsStatus(), PrivacyOptionsRequirementStatus::Unknown);
    Answer update;
    Update(update);
    EXPECT_EQ(Consent::PrivacyOptionsStatus(), PrivacyOptionsRequirementStatus::Required);

    Answer privacy;
    Consent::ShowPrivacyOptionsForm(privacy.Callback());
    Run(0.4);
    // Must hold before the next line, where at(0) throws on an empty list.
    ASSERT_TRUE(Consent::IsFormShowing());
    // The title is what tells this form from the ordinary consent form.
    EXPECT_EQ(AdOverlay::Visible().at(0).label, Consent::kPrivacyFormTitle);
    ASSERT_TRUE(ConsentScript::CloseForm());
    Drain();
    EXPECT_TRUE(privacy.called);
    EXPECT_FALSE(privacy.error);

    NewRun();
    ConsentScript::SetScenario(ConsentScenario::NotRequired);
    ConsentScript::SetLatency(0.3);
    Answer update2;
    Update(update2);
    EXPECT_EQ(Consent::PrivacyOptionsStatus(), PrivacyOptionsRequirementStatus::NotRequired);
    Answer refused;
    Consent::ShowPrivacyOptionsForm(refused.Callback());
    // A refusal needs no latency. It arrives as an error through the callback, and no form opens.
    Drain();
    EXPECT_TRUE(refused.called);
    EXPECT_TRUE(refused.error);
    EXPECT_FALSE(Consent::IsFormShowing());
}

TEST_F(SdkConsent, ResetForgetsTheRememberedAnswer) {
    ConsentScript::SetScenario(ConsentScenario::AlreadyKnown);
    // This scenario grants consent before any update, which gives the reset something to forget.
    EXPECT_TRUE(Consent::CanRequestAds());
    Consent::ResetInformation();
    EXPECT_EQ(Consent::Status(), ConsentStatus::Unknown);
    EXPECT_FALSE(Consent::CanRequestAds());
    Answer form;
    Consent::LoadAndShowConsentFormIfRequired(form.Callback());
    Drain();
    EXPECT_TRUE(form.error) << "the form needs an update first";
}

}  // namespace
