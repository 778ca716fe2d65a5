/*
 * Takes the game from start-up through consent to running ad services. Start holds game time, arms
 * a real-time fallback, configures the ad network and gathers consent. The paths that start ads
 * meet in InitializeGoogleMobileAds, which frees game time, then initialises AdsManager and
 * requests the network's start. The static _isInitialized keeps overlapping paths from starting
 * the services twice. The privacy, inspector and test entry points stand apart from this sequence.
 */
#include "services/google_mobile_ads_controller.h"

#include "engine/sdk/ad_network.h"
#include "engine/sdk/consent.h"
#include "engine/sdk/settings.h"
#include "foundation/holds.h"
#include "services/admob_manager.h"
#include "services/ads_manager.h"

namespace sdk = engine::sdk;
using engine::Log;
using engine::Time;

namespace {
constexpr const char* kSimulator = "SIMULATOR";
constexpr const char* kGathering = "Google Mobile Ads gathering consent.";
constexpr const char* kGatherFailed = "Failed to gather consent with error: ";
constexpr const char* kConsentUpdated = "Google Mobile Ads consent updated: ";
constexpr const char* kInitializing = "Google Mobile Ads Initializing.";
constexpr const char* kInitFailed = "Google Mobile Ads initialization failed.";
constexpr const char* kInitComplete = "Google Mobile Ads initialization complete.";
constexpr const char* kConsentErrorNoAds =
    "Consent could not be settled and none is known from earlier; ads stay off for this run.";
constexpr const char* kSafetyRelease =
    "Consent was not settled within 30 s of real time; game time runs again, ads wait for it.";
constexpr const char* kPrivacyOpened = "Privacy form opened successfully.";
constexpr const char* kPrivacyFailed = "Failed to show consent privacy form with error: ";
constexpr const char* kOpeningInspector = "Opening ad Inspector.";
constexpr const char* kInspectorOpened = "Ad Inspector opened successfully.";
constexpr const char* kInspectorFailed = "Ad Inspector failed to open with error: ";
constexpr const char* kConsentFormError = "Consent form error: ";
}  // namespace

std::vector<std::string> GoogleMobileAdsController::TestDeviceIds() {
    std::vector<std::string> ids = {kSimulator};
    const std::string& hash = sdk::Settings::Ids().adNetworkTestDeviceHash;
    if (!hash.empty()) ids.push_back(hash);
    return ids;
}

void GoogleMobileAdsController::Awake() {
    instance_ = this;
    // The flag is static and outlives the component; a value left over would make
    // InitializeGoogleMobileAds return early for the new object.
    _isInitialized.reset();  // a new services object is a new run
}

void GoogleMobileAdsController::OnDestroy() {
    if (instance_.get() == this) instance_.reset();
}

void GoogleMobileAdsController::Start() {
    holding_ = true;
    // A named hold: the other pauses (the offline overlay, the settings) give back only theirs.
    foundation::GamePause().Hold(kPauseHolder);
    // Armed before any consent call, so the hold ends even if no callback arrives.
    StartCoroutine(ResumeSafety());

    // The network is configured here because the paths below may initialise it at once.
    sdk::AdNetwork::SetiOSAppPauseOnBackground(true);
    sdk::AdNetwork::SetRaiseAdEventsOnMainThread(true);
    sdk::AdNetwork::SetRequestConfiguration({TestDeviceIds()});

    // A controller assigned to the field wins; the shared instance is the fallback.
    GoogleMobileAdsConsentController* consent = _consentController.get();
    if (!consent) consent = GoogleMobileAdsConsentController::Instance();
    if (!consent) {
        Log::Error("GoogleMobileAds: no consent controller; starting ads with the known consent");
        // Without a controller the consent SDK is asked directly. ResumeGame still follows for the
        // case where ads may not start; after a start it does nothing.
        if (sdk::Consent::CanRequestAds()) InitializeGoogleMobileAds();
        ResumeGame();
        return;
    }
    // Consent known from earlier starts the ads without waiting for the update. The callback below
    // may call the same method again, which is harmless: it returns while a start is pending or
    // complete.
    if (consent->CanRequestAds()) InitializeGoogleMobileAds();

    Log::Info(kGathering);
    engine::Ref<GoogleMobileAdsController> self(this);
    consent->GatherConsent([self](const std::string* error) {
        GoogleMobileAdsController* c = self.get();
        if (!c) return;
        if (error) {
            Log::Error(kGatherFailed + *error);
            // Ads start only with consent known from an earlier run; game time runs anyway.
            if (sdk::Consent::CanRequestAds()) {
                // This releases game time by itself, which is why only the other branch calls
                // ResumeGame.
                c->InitializeGoogleMobileAds();
            } else {
                Log::Warning(kConsentErrorNoAds);
                c->ResumeGame();
            }
            return;
        }
        Log::Info(kConsentUpdated + std::string(sdk::Consent::StatusName(sdk::Consent::Status())));
        c->InitializeGoogleMobileAds();
    });
}

engine::Routine GoogleMobileAdsController::ResumeSafety() {
    // Has to be real time: the hold keeps game time at zero, so a wait on game time would not end.
    co_await engine::WaitForSecondsRealtime(kResumeSafetySeconds);
    // The warning is only for the case where the fallback frees the game; after a normal release
    // the call below returns at once.
    if (!_isDidResumeGame) Log::Warning(kSafetyRelease);
    ResumeGame();
}

void GoogleMobileAdsController::ResumeGame() {
    // Several paths end here, and this check lets the named hold be released only once.
    if (_isDidResumeGame) return;
    _isDidResumeGame = true;
    holding_ = false;
    foundation::GamePause().Release(kPauseHolder);
}

void GoogleMobileAdsController::InitializeGoogleMobileAds() {
    // Comes before the check below so that game time is freed even when the ads were started
    // earlier.
    ResumeGame();
    // Both false (requested) and true (complete) stop here; only an empty value lets a start
    // through. For example, the first call turns empty into false, and a second call from the
    // consent callback then returns.
    if (_isInitialized.has_value()) return;
    if (AdsManager* ads = AdsManager::Instance()) ads->Init();
    _isInitialized = false;
    Log::Info(kInitializing);
    // The callback captures nothing and uses only static state and instance lookups, so it does
    // not depend on this component still existing.
    sdk::AdNetwork::Initialize([](const sdk::AdNetwork::InitializationStatus* status) {
        if (!status) {
            Log::Error(kInitFailed);
            // Back to empty, so that a later call can try again.
            _isInitialized.reset();
            return;
        }
        // Adapter states are only logged; one that is not ready does not keep the start from
        // counting as complete.
        for (const auto& [adapterName, adapter] : status->adapters) {
            Log::Info("Adapter " + adapterName + " is " +
                      (adapter.state == sdk::AdNetwork::AdapterStatus::State::Ready ? "Ready"
                                                                                    : "NotReady"));
        }
        Log::Info(kInitComplete);
        _isInitialized = true;
        // AdmobManager waits for the network's completion, whereas AdsManager was initialised
        // before the request.
        if (AdmobManager* admob = AdmobManager::Instance()) admob->Init();
    });
}

void GoogleMobileAdsController::OpenPrivacyOptions() {
    GoogleMobileAdsConsentController* consent = _consentController.get();
    if (!consent) consent = GoogleMobileAdsConsentController::Instance();
    if (!consent) return;
    consent->ShowPrivacyOptionsForm([](const std::string* error) {
        // A null error means success.
        if (error)
            Log::Info(kPrivacyFailed + *error);
        else
            Log::Info(kPrivacyOpened);
    });
}

void GoogleMobileAdsController::OpenAdInspector() {
    Log::Info(kOpeningInspector);
    sdk::AdNetwork::OpenAdInspector([](const sdk::AdError* error) {
        if (error)
            Log::Info(kInspectorFailed + error->message);
        else
            Log::Info(kInspectorOpened);
    });
}

void GoogleMobileAdsController::TestConsentForm() {
    // Wipes the stored consent, then asks for an update with the debug geography set to the EEA.
    // It talks to the SDK directly, so the consent controller's cached flag is not refreshed here.
    sdk::Consent::ResetInformation();
    sdk::ConsentRequestParameters p;
    p.consentDebugSettings.debugGeography = sdk::DebugGeography::EEA;
    p.consentDebugSettings.testDeviceHashedIds = {sdk::Settings::Ids().adNetworkTestDeviceHash};
    sdk::Consent::Update(p, [](const sdk::FormError* error) {
        if (error) Log::Error(kConsentFormError + error->message);
    });
}
