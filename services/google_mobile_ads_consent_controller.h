#pragma once
// The ad consent flow over the consent SDK: the information update, the consent form when it is
// required, the privacy-options form, and whether the privacy entry point must be offered.
#include <functional>
#include <string>

#include "engine/engine.h"
#include "engine/sdk/event.h"

class GoogleMobileAdsConsentController : public engine::Component {
  public:
    // Null on success, else the error text.
    using Done = std::function<void(const std::string* error)>;

    static GoogleMobileAdsConsentController* Instance() { return instance_.get(); }
    static engine::sdk::Event<>& OnChangePrivacyButtonStatus();

    bool PrivacyButtonStatus() const { return privacyButtonStatus_; }
    bool CanRequestAds() const;

    void GatherConsent(Done onComplete);
    void ShowPrivacyOptionsForm(Done onComplete);
    void ResetConsentInformation();
    void UpdatePrivacyButton();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    bool privacyButtonStatus_ = false;
    static inline engine::Ref<GoogleMobileAdsConsentController> instance_;
};
