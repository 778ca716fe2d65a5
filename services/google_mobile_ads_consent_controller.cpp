/*
 * Gathers ad consent, shows the privacy form and caches whether privacy options must be offered.
 * Answers from the SDK refresh that cached flag and raise the static change event before the
 * caller's completion runs through Finish. The callbacks hold a Ref to the component, which may be
 * gone by the time the SDK answers.
 */
#include "services/google_mobile_ads_consent_controller.h"

#include "engine/sdk/consent.h"
#include "engine/sdk/settings.h"

namespace sdk = engine::sdk;
using engine::Log;

namespace {
constexpr const char* kGathering = "Gathering consent.";
constexpr const char* kShowingPrivacy = "Showing privacy options form.";

sdk::ConsentRequestParameters Parameters() {
    sdk::ConsentRequestParameters p;
    p.tagForUnderAgeOfConsent = false;
    p.consentDebugSettings.debugGeography = sdk::DebugGeography::Disabled;
    const std::string& hash = sdk::Settings::Ids().adNetworkTestDeviceHash;
    // With no hash set, the device list stays empty instead of holding a blank id.
    if (!hash.empty()) p.consentDebugSettings.testDeviceHashedIds.push_back(hash);
    return p;
}

// Runs the caller's completion with the error text, or null.
void Finish(const GoogleMobileAdsConsentController::Done& done, const sdk::FormError* error) {
    if (!done) return;
    if (error) {
        // The callee gets a pointer to this local copy, valid only during the call; it must copy
        // the text to keep it.
        std::string text = error->message;
        done(&text);
    } else {
        done(nullptr);
    }
}
}  // namespace

sdk::Event<>& GoogleMobileAdsConsentController::OnChangePrivacyButtonStatus() {
    static sdk::Event<> e;
    return e;
}

void GoogleMobileAdsConsentController::Awake() {
    instance_ = this;
}

void GoogleMobileAdsConsentController::Start() {
    // Puts listeners into a known state, with the privacy entry hidden, until an SDK answer says
    // otherwise.
    privacyButtonStatus_ = false;
    OnChangePrivacyButtonStatus().Invoke();
}

void GoogleMobileAdsConsentController::OnDestroy() {
    if (instance_.get() == this) instance_.reset();
}

bool GoogleMobileAdsConsentController::CanRequestAds() const {
    return sdk::Consent::CanRequestAds();
}

void GoogleMobileAdsConsentController::GatherConsent(Done onComplete) {
    Log::Info(kGathering);
    engine::Ref<GoogleMobileAdsConsentController> self(this);
    sdk::Consent::Update(Parameters(), [self, onComplete](const sdk::FormError* updateError) {
        GoogleMobileAdsConsentController* c = self.get();
        // With the component gone the flow ends here: no form is loaded and onComplete does not
        // run.
        if (!c) return;
        c->UpdatePrivacyButton();
        if (updateError) return Finish(onComplete, updateError);
        // Ads are already allowed, so the form step is skipped.
        if (sdk::Consent::CanRequestAds()) return Finish(onComplete, nullptr);
        sdk::Consent::LoadAndShowConsentFormIfRequired(
            [self, onComplete](const sdk::FormError* formError) {
                // The requirement may differ once the form is done, so the flag is read again
                // before the caller continues.
                if (GoogleMobileAdsConsentController* c2 = self.get()) c2->UpdatePrivacyButton();
                Finish(onComplete, formError);
            });
    });
}

void GoogleMobileAdsConsentController::ShowPrivacyOptionsForm(Done onComplete) {
    Log::Info(kShowingPrivacy);
    engine::Ref<GoogleMobileAdsConsentController> self(this);
    sdk::Consent::ShowPrivacyOptionsForm([self, onComplete](const sdk::FormError* error) {
        if (GoogleMobileAdsConsentController* c = self.get()) c->UpdatePrivacyButton();
        Finish(onComplete, error);
    });
}

void GoogleMobileAdsConsentController::ResetConsentInformation() {
    sdk::Consent::ResetInformation();
    // The cached flag would otherwise still describe the consent that was just wiped.
    UpdatePrivacyButton();
}

void GoogleMobileAdsConsentController::UpdatePrivacyButton() {
    privacyButtonStatus_ =
        sdk::Consent::PrivacyOptionsStatus() == sdk::PrivacyOptionsRequirementStatus::Required;
    // Raised on each refresh, even when the value is the same as before, so listeners must cope
    // with repeats.
    OnChangePrivacyButtonStatus().Invoke();
}
