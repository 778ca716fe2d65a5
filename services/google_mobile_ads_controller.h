#pragma once
// Starts both ad services once consent allows it, and holds game time at zero from its first
// frame until then, for at most 30 seconds of real time.
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "services/google_mobile_ads_consent_controller.h"

class GoogleMobileAdsController : public engine::Component {
  public:
    static constexpr float kResumeSafetySeconds = 30;

    static GoogleMobileAdsController* Instance() { return instance_.get(); }
    // The emulator token and the build's hashed test device (a setting).
    static std::vector<std::string> TestDeviceIds();
    // Empty: AdMob not started; false: start requested; true: start complete.
    static inline std::optional<bool> _isInitialized;

    bool _isDidResumeGame = false;
    engine::Ref<GoogleMobileAdsConsentController> _consentController;

    // True while this controller keeps game time at zero.
    static constexpr const char* kPauseHolder = "Consent";
    bool IsHoldingGameTime() const { return !_isDidResumeGame && holding_; }

    void OpenPrivacyOptions();
    void OpenAdInspector();
    void TestConsentForm();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void InitializeGoogleMobileAds();
    void ResumeGame();
    engine::Routine ResumeSafety();
    bool holding_ = false;
    static inline engine::Ref<GoogleMobileAdsController> instance_;
};
