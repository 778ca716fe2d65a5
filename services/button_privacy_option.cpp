/*
 * Connects two components to the consent flow: one forwards clicks on its button to the ads
 * controller, the other shows or hides that button's object. The checker listens for status
 * changes while it is enabled and reads the status afresh each time, since the event carries no
 * value.
 */
#include "services/button_privacy_option.h"

#include "services/google_mobile_ads_consent_controller.h"
#include "services/google_mobile_ads_controller.h"

void ButtonPrivacyOption::Awake() {
    _btn = GetComponent<engine::ui::Button>();
    if (!_btn) return;
    _btn->onClick.AddListener([] {
        if (GoogleMobileAdsController* c = GoogleMobileAdsController::Instance())
            c->OpenPrivacyOptions();
    });
}

void ButtonPrivacyOptionChecker::Awake() {
    // Sets the state once up front, as the subscription made in OnEnable brings only later
    // changes.
    Refresh();
}

void ButtonPrivacyOptionChecker::OnEnable() {
    engine::Ref<ButtonPrivacyOptionChecker> self(this);
    token_ = GoogleMobileAdsConsentController::OnChangePrivacyButtonStatus().Add([self] {
        if (ButtonPrivacyOptionChecker* c = self.get()) c->Refresh();
    });
}

void ButtonPrivacyOptionChecker::OnDisable() {
    GoogleMobileAdsConsentController::OnChangePrivacyButtonStatus().Remove(token_);
    token_ = 0;
}

void ButtonPrivacyOptionChecker::Refresh() {
    GoogleMobileAdsConsentController* consent = GoogleMobileAdsConsentController::Instance();
    // A missing consent controller counts as "not required": the button is hidden and the off
    // callback runs.
    const bool on = consent && consent->PrivacyButtonStatus();
    if (_buttonPrivacyOption) _buttonPrivacyOption->gameObject()->SetActive(on);
    const auto& action = on ? _onButtonStatusOn : _onButtonStatusOff;
    if (action) action();
}
