/*
 * Simulates the consent flow: an update settles whether consent is needed, a form goes up if it
 * is, and closing the form saves the answer. Start brings in what an earlier run remembered before
 * the status is first used. The consent form needs a successful Update first, while the privacy
 * form depends only on the privacy status. Both share one slot, are drawn through the overlay
 * collector and end in CloseForm, which posts the dismissal callback.
 */
#include "engine/sdk/consent.h"

#include <optional>

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/core/stand_in.h"
#include "engine/sdk/answer.h"
#include "engine/sdk/call_log.h"
#include "engine/sdk/overlay_sources.h"
#include "engine/sdk/sdk_clock.h"
#include "engine/sdk/sdk_state.h"
#include "engine/sdk/settings.h"

namespace engine::sdk {
namespace {
constexpr const char* kSdk = "consent";
constexpr const char* kStateKey = "consent";

enum FormErrorCode { kUpdateFailed = 1, kNotUpdated = 2, kFormUp = 3, kPrivacyNotRequired = 4 };

struct OpenForm {
    bool privacy = false;
    ConsentCallback onDismissed;
};

// These are the spellings that the "consent.scenario" setting accepts.
constexpr auto kScenarios =
    NamesOf<ConsentScenario>({{ConsentScenario::Required, "required"},
                              {ConsentScenario::AlreadyKnown, "already_known"},
                              {ConsentScenario::NotRequired, "not_required"},
                              {ConsentScenario::Error, "error"},
                              {ConsentScenario::NoAnswer, "no_answer"}});
// Remember also saves these names and Start compares against "Obtained", so renaming that entry
// would make saved answers go unrecognised.
constexpr auto kStatuses = NamesOf<ConsentStatus>({{ConsentStatus::Unknown, "Unknown"},
                                                   {ConsentStatus::NotRequired, "NotRequired"},
                                                   {ConsentStatus::Required, "Required"},
                                                   {ConsentStatus::Obtained, "Obtained"}});
constexpr auto kPrivacy = NamesOf<PrivacyOptionsRequirementStatus>(
    {{PrivacyOptionsRequirementStatus::Unknown, "Unknown"},
     {PrivacyOptionsRequirementStatus::NotRequired, "NotRequired"},
     {PrivacyOptionsRequirementStatus::Required, "Required"}});
constexpr auto kGeographies = NamesOf<DebugGeography>({{DebugGeography::Disabled, "Disabled"},
                                                       {DebugGeography::EEA, "EEA"},
                                                       {DebugGeography::NotEEA, "NotEEA"}});

struct State {
    // updated means an Update has succeeded since the last ResetInformation; formLoading covers
    // the latency before a requested form is up.
    bool started = false, updated = false, formLoading = false;
    ConsentStatus status = ConsentStatus::Unknown;
    PrivacyOptionsRequirementStatus privacy = PrivacyOptionsRequirementStatus::Unknown;
    Answer<ConsentScenario> scenario{"consent.scenario", ConsentScenario::Required,
                                     &Choice<kScenarios>};
    Answer<double> latency{"consent.latency", 0, &Settings::Seconds};
    Answer<bool> privacyRequired{"consent.privacy_options_required", true};
    // Holds a value exactly while a form is up, together with the callback owed to its caller.
    std::optional<OpenForm> form;
};
constexpr auto S = &StandIn<State>::Get;

void Remember() {
    SdkState::Set(kStateKey, {{"status", Consent::StatusName(S().status)},
                              {"privacy_options", kPrivacy.Name(S().privacy)}});
}

// What the device knew before this run: a remembered answer, or the scripted one.
void Start() {
    auto& s = S();
    // Runs once per state, so a scenario scripted after the first call no longer affects the
    // starting status.
    if (s.started) return;
    s.started = true;
    auto saved = SdkState::Get(kStateKey);
    // Only an obtained answer is restored, and it wins over the scenario. The object test comes
    // first because value throws on other JSON types.
    if (saved.is_object() && saved.value("status", "") == "Obtained") {
        s.status = ConsentStatus::Obtained;
        // A missing or different saved text counts as not required.
        s.privacy = saved.value("privacy_options", "") == "Required"
                        ? PrivacyOptionsRequirementStatus::Required
                        : PrivacyOptionsRequirementStatus::NotRequired;
    } else if (s.scenario() == ConsentScenario::AlreadyKnown) {
        s.status = ConsentStatus::Obtained;
        s.privacy = s.privacyRequired() ? PrivacyOptionsRequirementStatus::Required
                                        : PrivacyOptionsRequirementStatus::NotRequired;
    }
}

void PostError(const ConsentCallback& cb, int code, std::string message) {
    Log::Warningf("consent: ", message);
    // The closure owns the error, so the pointer handed to the callback is good only during that
    // call.
    SdkClock::Post([cb, err = FormError{code, std::move(message)}] {
        if (cb) cb(&err);
    });
}

void ShowFormLater(bool privacy, ConsentCallback cb) {
    // Set before the wait, so a second request during the latency is refused instead of opening
    // another form.
    S().formLoading = true;
    SdkClock::After(S().latency(), [privacy, cb] {
        S().formLoading = false;
        S().form = OpenForm{privacy, cb};
    });
}
}  // namespace

const char* Consent::StatusName(ConsentStatus s) {
    return kStatuses.Name(s);
}

void Consent::Update(const ConsentRequestParameters& params, ConsentCallback onComplete) {
    std::vector<std::string> args = {kGeographies.Name(params.consentDebugSettings.debugGeography),
                                     params.tagForUnderAgeOfConsent ? "under_age" : "adult"};
    for (auto& id : params.consentDebugSettings.testDeviceHashedIds)
        args.push_back(id);
    CallLog::Record(kSdk, "Update", std::move(args));
    Start();
    // Copied out because params is a reference that may no longer exist when the answer comes.
    DebugGeography geo = params.consentDebugSettings.debugGeography;
    SdkClock::After(S().latency(), [geo, onComplete] {
        auto& s = S();
        // Read when the answer is due, so a scenario changed during the latency still counts; the
        // latency itself was read at the request.
        ConsentScenario scenario = s.scenario();
        // This case and the error below leave the status untouched, so consent obtained earlier
        // still allows ads.
        if (scenario == ConsentScenario::NoAnswer) {
            Log::Warning("consent: the consent information update never answers (scripted)");
            return;
        }
        if (scenario == ConsentScenario::Error) {
            Log::Warning("consent: the consent information update failed (scripted)");
            FormError err{kUpdateFailed, "The consent information update failed."};
            if (onComplete) onComplete(&err);
            return;
        }
        // The debug geography outranks the scenario: EEA needs consent even under NotRequired, and
        // NotEEA needs none even under Required. When it is Disabled, AlreadyKnown counts as
        // needing consent too.
        bool needsConsent = geo == DebugGeography::EEA ? true
                            : geo == DebugGeography::NotEEA
                                ? false
                                : scenario != ConsentScenario::NotRequired;
        s.updated = true;
        // An answer already given is not downgraded, so the user is not asked again.
        if (s.status != ConsentStatus::Obtained)
            s.status = needsConsent ? ConsentStatus::Required : ConsentStatus::NotRequired;
        // Worked out anew even for a remembered answer: a saved "Required" turns into NotRequired
        // under NotEEA.
        s.privacy = needsConsent && s.privacyRequired()
                        ? PrivacyOptionsRequirementStatus::Required
                        : PrivacyOptionsRequirementStatus::NotRequired;
        // Saves the refreshed privacy status beside the answer; without an obtained answer nothing
        // is written here.
        if (s.status == ConsentStatus::Obtained) Remember();
        if (onComplete) onComplete(nullptr);
    });
}

ConsentStatus Consent::Status() {
    CallLog::Record(kSdk, "Status");
    Start();
    return S().status;
}

bool Consent::CanRequestAds() {
    CallLog::Record(kSdk, "CanRequestAds");
    Start();
    // Unknown and Required both hold ads back, so with nothing remembered an Update has to come
    // first.
    return S().status == ConsentStatus::Obtained || S().status == ConsentStatus::NotRequired;
}

PrivacyOptionsRequirementStatus Consent::PrivacyOptionsStatus() {
    CallLog::Record(kSdk, "PrivacyOptionsStatus");
    Start();
    return S().privacy;
}

void Consent::ResetInformation() {
    CallLog::Record(kSdk, "ResetInformation");
    // Needed before clearing: if the first Start came afterwards, the AlreadyKnown scenario could
    // set the status back to Obtained.
    Start();
    auto& s = S();
    s.status = ConsentStatus::Unknown;
    s.privacy = PrivacyOptionsRequirementStatus::Unknown;
    s.updated = false;
    SdkState::Erase(kStateKey);
}

void Consent::LoadAndShowConsentFormIfRequired(ConsentCallback onDismissed) {
    CallLog::Record(kSdk, "LoadAndShowConsentFormIfRequired");
    Start();
    auto& s = S();
    // Holds even when a remembered answer was restored: the update must have succeeded in this
    // run.
    if (!s.updated)
        return PostError(onDismissed, kNotUpdated,
                         "update the consent information before the form");
    // No form is needed, which is a success: the callback gets a null error, through the clock
    // like the other outcomes.
    if (s.status != ConsentStatus::Required) {
        SdkClock::Post([onDismissed] {
            if (onDismissed) onDismissed(nullptr);
        });
        return;
    }
    // The form may be up or still waiting out its latency, and a privacy form blocks this one as
    // well.
    if (s.form || s.formLoading)
        return PostError(onDismissed, kFormUp, "a consent form is already up");
    ShowFormLater(false, std::move(onDismissed));
}

void Consent::ShowPrivacyOptionsForm(ConsentCallback onDismissed) {
    CallLog::Record(kSdk, "ShowPrivacyOptionsForm");
    Start();
    auto& s = S();
    // There is no check of updated here, so a status restored from an earlier run is enough to
    // open the form.
    if (s.privacy != PrivacyOptionsRequirementStatus::Required)
        return PostError(onDismissed, kPrivacyNotRequired,
                         "the privacy options form is not required");
    if (s.form || s.formLoading)
        return PostError(onDismissed, kFormUp, "a consent form is already up");
    ShowFormLater(true, std::move(onDismissed));
}

bool Consent::IsFormShowing() {
    // Still false while a requested form is loading.
    return S().form.has_value();
}

void Consent::Reset() {
    StandIn<State>::Reset();
}

void ConsentScript::SetScenario(ConsentScenario scenario) {
    S().scenario.Script(scenario);
}
void ConsentScript::SetLatency(double seconds) {
    S().latency.Script(seconds);
}
void ConsentScript::SetPrivacyOptionsRequired(bool required) {
    S().privacyRequired.Script(required);
}

bool ConsentScript::CloseForm() {
    auto& s = S();
    if (!s.form) return false;
    // Taken out and the slot emptied before the callback is posted, so the callback can ask for
    // another form.
    OpenForm form = std::move(*s.form);
    s.form.reset();
    // Any choice on the consent form counts as an answer the device remembers.
    if (!form.privacy) s.status = ConsentStatus::Obtained;
    // Also runs for the privacy form, which leaves the consent status as it was.
    Remember();
    SdkClock::Post([cb = form.onDismissed] {
        if (cb) cb(nullptr);
    });
    return true;
}

void detail::CollectConsentViews(std::vector<OverlayItem>& out) {
    if (!S().form) return;
    OverlayItem item;
    auto& ad = item.ad;
    ad.kind = OverlayKind::ConsentForm;
    ad.sdk = kSdk;
    float w = ScreenWidth(), h = ScreenHeight();
    // Shares of the screen: at 1000 by 2000 the form starts at 80, 400 and measures 840 by 1200.
    // The button starts at 200, 440 and measures 600 by 140, so it lies within the form.
    ad.rect = {w * 0.08f, h * 0.2f, w * 0.84f, h * 0.6f};
    ad.label = S().form->privacy ? Consent::kPrivacyFormTitle : Consent::kFormTitle;
    ad.detail = Consent::kConsentButton;
    // The overlay's close button serves as the consent button here.
    ad.closeButtonShown = true;
    ad.closeButton = {w * 0.2f, h * 0.22f, w * 0.6f, h * 0.07f};
    item.onTap = [](bool onButton) {
        // A tap elsewhere on the form leaves it up; the button goes through the same CloseForm
        // that a test can call.
        if (onButton) ConsentScript::CloseForm();
    };
    out.push_back(std::move(item));
}

}  // namespace engine::sdk
