#pragma once
// Stand-in for the consent SDK: a consent-information update, the consent status, whether ads
// may be requested, the privacy-options requirement, and the consent and privacy-options
// forms, which stay up until the player (or a test) closes them. The answer is remembered in
// the data folder, as a device remembers it between runs. Steered by the "consent" settings
// and ConsentScript.
#include <functional>
#include <string>
#include <vector>

namespace engine::sdk {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
enum class PrivacyOptionsRequirementStatus { Unknown, NotRequired, Required };
enum class DebugGeography { Disabled, EEA, NotEEA };

struct ConsentDebugSettings {
    DebugGeography debugGeography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    ConsentDebugSettings consentDebugSettings;
};

struct FormError {
    int errorCode = 0;
    std::string message;
};

// Callbacks get null on success.
using ConsentCallback = std::function<void(const FormError*)>;

class Consent {
  public:
    static constexpr const char* kFormTitle = "Consent form";
    static constexpr const char* kPrivacyFormTitle = "Privacy options";
    static constexpr const char* kConsentButton = "Consent";

    static void Update(const ConsentRequestParameters& params, ConsentCallback onComplete);
    static ConsentStatus Status();
    static bool CanRequestAds();
    static PrivacyOptionsRequirementStatus PrivacyOptionsStatus();
    static void ResetInformation();  // forgets the answer, as the SDK's reset does

    static void LoadAndShowConsentFormIfRequired(ConsentCallback onDismissed);
    static void ShowPrivacyOptionsForm(ConsentCallback onDismissed);
    static bool IsFormShowing();

    static const char* StatusName(ConsentStatus s);  // "Unknown", "NotRequired", ...

    static void Reset();  // see Sdk::Reset
};

enum class ConsentScenario {
    Required,      // a new player in a region that needs consent: the form shows
    AlreadyKnown,  // consent was given in an earlier run: ads may be requested at once
    NotRequired,   // a region without consent rules
    Error,         // the update fails
    NoAnswer       // the update never completes
};

class ConsentScript {
  public:
    static void SetScenario(ConsentScenario scenario);
    static void SetLatency(double seconds);
    static void SetPrivacyOptionsRequired(bool required);
    // Closes the form that is up, as its button does; false when none is up.
    static bool CloseForm();
};

}  // namespace engine::sdk
