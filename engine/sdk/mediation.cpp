/*
 * Simulates an ad mediation SDK: loading and showing full-screen ads, and keeping banner and MREC
 * views. The public calls are mostly thin wrappers that pass a format and a call name to shared
 * functions, which log the call, check it and update a Unit. Units, listeners and scripted
 * behaviour sit in one State reached through S(). Results come back as events through SdkClock,
 * and loads are refused until InitializeSdk has completed.
 */
#include "engine/sdk/mediation.h"

#include <algorithm>
#include <map>
#include <optional>

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/core/stand_in.h"
#include "engine/sdk/answer.h"
#include "engine/sdk/call_log.h"
#include "engine/sdk/overlay_sources.h"
#include "engine/sdk/sdk.h"
#include "engine/sdk/sdk_clock.h"
#include "engine/sdk/settings.h"

namespace engine::sdk {
namespace {
using Format = Mediation::Format;
using Position = Mediation::Position;
using ErrorCode = Mediation::ErrorCode;

constexpr const char* kSdk = "mediation";
// In density-independent units; ViewRect multiplies by the density, so at density 2 an MREC is 600
// by 500 pixels.
constexpr float kBannerHeightDp = 50, kMrecWidthDp = 300, kMrecHeightDp = 250;

// Per-unit behaviour set by MediationScript. A field stays unset until its setter is called, which
// keeps "not scripted" apart from false or zero.
struct Script {
    std::optional<bool> fill, displayFails, reward;
    std::optional<double> latency, revenue;
};

// A load goes from Empty through Loading to Ready, or back to Empty without fill. Showing a
// full-screen ad returns it to Empty, while an ad view stays Ready when shown or hidden.
enum class LoadState { Empty, Loading, Ready };

struct Unit {
    LoadState state = LoadState::Empty;
    // Number of the latest load; an answer carrying an older number is dropped.
    unsigned loadToken = 0;
    // Ad views only.
    bool created = false, shown = false, revenuePaid = false;
    Position position = Position::BottomCenter;
    bool customPosition = false;
    // widthDp of 0 means the full screen width. xDp and yDp count only while customPosition is
    // set.
    float xDp = 0, yDp = 0, widthDp = 0;
    Color background = Color::White();
    std::map<std::string, std::string> extras;
};

struct State {
    std::string sdkKey, userId;
    bool initializing = false, initialized = false;
    // Keyed by format as well as id, so one id used for a banner and an MREC has two separate
    // units. A map also keeps pointers to a Unit valid while others are added.
    std::map<std::pair<Format, std::string>, Unit> units;
    UnitScripts<Script> scripts;
    Event<const Mediation::SdkConfiguration&> onInitialized;
    Mediation::FullscreenEvents interstitial, rewarded;
    Mediation::AdViewEvents banner, mrec;
};
// A function pointer, so S() looks the state up at each use; delayed callbacks call it again
// instead of holding a reference.
constexpr auto S = &StandIn<State>::Get;

// These names become part of the settings keys, so changing one changes which settings are read.
constexpr auto kFormats = NamesOf<Format>({{Format::Interstitial, "interstitial"},
                                           {Format::Rewarded, "rewarded"},
                                           {Format::Banner, "banner"},
                                           {Format::Mrec, "mrec"}});
constexpr auto kPositions = NamesOf<Position>({{Position::TopLeft, "TopLeft"},
                                               {Position::TopCenter, "TopCenter"},
                                               {Position::TopRight, "TopRight"},
                                               {Position::Centered, "Centered"},
                                               {Position::CenterLeft, "CenterLeft"},
                                               {Position::CenterRight, "CenterRight"},
                                               {Position::BottomLeft, "BottomLeft"},
                                               {Position::BottomCenter, "BottomCenter"},
                                               {Position::BottomRight, "BottomRight"}});

std::string FormatKey(Format f) {
    return kFormats.Name(f);
}
const char* PositionName(Position p) {
    return kPositions.Name(p);
}

// The member pointer picks the scripted field, and the key is built from the format: Rewarded with
// "load_latency" asks for "mediation.rewarded.load_latency". T is deduced from both the field and
// the fallback, so a double field needs 0.0, not 0.
template <class T>
T Behaviour(Format f, const std::string& unit, std::optional<T> Script::*field, const char* key,
            T fallback) {
    return S().scripts.Get(unit, field, "mediation." + FormatKey(f) + "." + key, fallback);
}
bool Fill(Format f, const std::string& u) {
    return Behaviour(f, u, &Script::fill, "fill", true);
}
// A negative latency counts as none.
double Latency(Format f, const std::string& u) {
    return std::max(0.0, Behaviour(f, u, &Script::latency, "load_latency", 0.0));
}
bool DisplayFails(Format f, const std::string& u) {
    return Behaviour(f, u, &Script::displayFails, "display_fails", false);
}
bool GivesReward(const std::string& u) {
    return Behaviour(Format::Rewarded, u, &Script::reward, "reward", true);
}
double Revenue(Format f, const std::string& u) {
    return Behaviour(f, u, &Script::revenue, "revenue", 0.0);
}

// Takes a snapshot: revenue and network names are read now, so an event that should describe the
// moment of the call must build its info then, not on delivery.
Mediation::AdInfo Info(Format f, const std::string& unit, const std::string& placement = "") {
    Mediation::AdInfo info;
    info.adUnitIdentifier = unit;
    info.adFormat = Mediation::FormatLabel(f);
    info.networkName = Settings::Text("mediation.network_name", "TestNetwork");
    info.networkPlacement = Settings::Text("mediation." + FormatKey(f) + ".network_placement");
    info.placement = placement;
    info.revenue = Revenue(f, unit);
    info.revenuePrecision = "estimated";
    return info;
}

Mediation::ErrorInfo Error(ErrorCode c) {
    return {c, Mediation::ErrorText(c)};
}

// Every format but Rewarded gets the interstitial events, so callers must have ruled out ad views
// first, as IsView does.
Mediation::FullscreenEvents& FullscreenOf(Format f) {
    return f == Format::Rewarded ? S().rewarded : S().interstitial;
}
Mediation::AdViewEvents& ViewOf(Format f) {
    return f == Format::Mrec ? S().mrec : S().banner;
}
bool IsView(Format f) {
    return f == Format::Banner || f == Format::Mrec;
}

// Looks up without creating, unlike units[...], so a query leaves no empty unit behind.
Unit* Find(Format f, const std::string& unit) {
    auto it = S().units.find({f, unit});
    return it == S().units.end() ? nullptr : &it->second;
}

// Needs no unit to exist, so a refused call can be reported without creating one.
void PostLoadFailed(Format f, const std::string& unit, ErrorCode code) {
    SdkClock::Post([f, unit, code] {
        if (IsView(f))
            ViewOf(f).OnAdLoadFailed.Invoke(unit, Error(code));
        else
            FullscreenOf(f).OnAdLoadFailed.Invoke(unit, Error(code));
    });
}

// Checks shared by every load and ad-view call; false when the call cannot go on.
bool CanLoad(Format f, const std::string& unit, const char* call) {
    // Checked before the id, so an empty id before initialization is reported as NotInitialized.
    if (!S().initialized) {
        Log::Errorf("mediation: ", call, " before InitializeSdk (", unit, ")");
        PostLoadFailed(f, unit, ErrorCode::NotInitialized);
        return false;
    }
    if (unit.empty()) {
        Log::Errorf("mediation: ", call, " with an empty ad unit id");
        PostLoadFailed(f, unit, ErrorCode::InvalidAdUnit);
        return false;
    }
    return true;
}

// Pays once per loaded ad. Both ShowView and a finished load call this, so payment comes when the
// view is both shown and loaded, in whichever order that happens. StartLoad clears the flag when a
// new ad arrives.
void PayViewRevenue(Format f, const std::string& unit) {
    Unit* u = Find(f, unit);
    if (!u || u->revenuePaid) return;
    // Set before the event is posted, so a second show cannot queue another payment.
    u->revenuePaid = true;
    SdkClock::Post(
        [f, unit, info = Info(f, unit)] { ViewOf(f).OnAdRevenuePaid.Invoke(unit, info); });
}

void StartLoad(Format f, const std::string& unit) {
    Unit& u = S().units[{f, unit}];
    u.state = LoadState::Loading;
    // Marks this load as the newest; the callback compares its copy with the unit's.
    unsigned token = ++u.loadToken;
    // Fixed at the start of the load, so scripting the fill afterwards affects only the next one.
    bool fill = Fill(f, unit);
    SdkClock::After(Latency(f, unit), [f, unit, token, fill] {
        // Looked up again by key, since the unit may be gone by the time the latency has passed.
        Unit* live = Find(f, unit);
        if (!live || live->loadToken != token) return;
        // Updated before any event, so a handler that asks for readiness or starts another load
        // sees the finished state.
        live->state = fill ? LoadState::Ready : LoadState::Empty;
        if (!fill) {
            if (IsView(f))
                ViewOf(f).OnAdLoadFailed.Invoke(unit, Error(ErrorCode::NoFill));
            else
                FullscreenOf(f).OnAdLoadFailed.Invoke(unit, Error(ErrorCode::NoFill));
            return;
        }
        if (IsView(f)) {
            live->revenuePaid = false;
            ViewOf(f).OnAdLoaded.Invoke(unit, Info(f, unit));
            // Checked after the handlers have run. If one of them showed the view, ShowView has
            // already paid and the flag stops a second payment.
            if (live->shown) PayViewRevenue(f, unit);
        } else {
            FullscreenOf(f).OnAdLoaded.Invoke(unit, Info(f, unit));
        }
    });
}

// Three outcomes: a load under way is left to answer once for both calls, a ready ad is announced
// again without a new load, and an empty unit starts loading.
void LoadFullscreen(Format f, const std::string& unit, const char* call) {
    CallLog::Record(kSdk, call, {unit});
    if (!CanLoad(f, unit, call)) return;
    Unit& u = S().units[{f, unit}];
    if (u.state == LoadState::Loading) return;  // its answer is still on the way
    if (u.state == LoadState::Ready) {
        SdkClock::Post(
            [f, unit, info = Info(f, unit)] { FullscreenOf(f).OnAdLoaded.Invoke(unit, info); });
        return;
    }
    StartLoad(f, unit);
}

// Does not create a unit or report an error; an unknown id is simply not ready.
bool IsReady(Format f, const std::string& unit, const char* call) {
    CallLog::Record(kSdk, call, {unit});
    Unit* u = Find(f, unit);
    return S().initialized && u && u->state == LoadState::Ready;
}

// Checks run in a fixed order: initialized, ready, no other ad up, display works. A refusal is
// logged or not, but each one ends in OnAdDisplayFailed; a success opens the overlay and reports
// its progress through later events.
void ShowFullscreen(Format f, const std::string& unit, const std::string& placement,
                    const std::string& customData, const char* call) {
    CallLog::Record(kSdk, call, {unit, placement, customData});
    // Taken once, so every event of this show carries the same revenue and placement.
    auto info = Info(f, unit, placement);
    auto fail = [&](ErrorCode code) {
        // The posted callback copies what it needs, because the references that fail holds end
        // when ShowFullscreen returns.
        SdkClock::Post([f, unit, code, info] {
            FullscreenOf(f).OnAdDisplayFailed.Invoke(unit, Error(code), info);
        });
    };
    if (!S().initialized) {
        Log::Errorf("mediation: ", call, " before InitializeSdk (", unit, ")");
        return fail(ErrorCode::NotInitialized);
    }
    Unit* u = Find(f, unit);
    if (!u || u->state != LoadState::Ready) return fail(ErrorCode::NotReady);
    // Comes before the ad is used up, so the unit stays Ready and can be shown once the other ad
    // has closed.
    if (AdOverlay::FullscreenShowing()) return fail(ErrorCode::AlreadyShowing);
    u->state = LoadState::Empty;  // an ad is used up by its show, shown or failed
    if (DisplayFails(f, unit)) return fail(ErrorCode::DisplayFailed);

    // Decided at show time; later scripting does not change what this ad grants.
    bool reward = f == Format::Rewarded && GivesReward(unit);
    detail::FullscreenSpec request;
    request.sdk = kSdk;
    request.unitId = unit;
    request.detail = f == Format::Rewarded ? "Rewarded" : "Interstitial";
    request.closeDelay = Settings::Seconds("mediation.close_delay", 5);
    request.onClicked = [f, unit, info] {
        SdkClock::Post([f, unit, info] { FullscreenOf(f).OnAdClicked.Invoke(unit, info); });
    };
    request.onClosed = [f, unit, info, reward] {
        SdkClock::Post([f, unit, info, reward] {
            // The game is back in front before the ad's own callbacks arrive, so its resume
            // handler still sees the ad as on screen.
            Sdk::RaiseAppPause(false);
            // The reward is announced before the ad is reported hidden, so a listener for
            // OnAdHidden can already know whether it was earned. Label and amount are read only
            // now.
            if (reward) {
                Mediation::Reward r{Settings::Text("mediation.rewarded.reward_label", "reward"),
                                    Settings::Integer("mediation.rewarded.reward_amount", 1)};
                FullscreenOf(f).OnAdReceivedReward.Invoke(unit, r, info);
            }
            FullscreenOf(f).OnAdHidden.Invoke(unit, info);
        });
    };
    detail::OpenFullscreen(std::move(request));
    // On opening, the application pause comes first, then the displayed event, then the revenue.
    SdkClock::Post([f, unit, info] {
        Sdk::RaiseAppPause(true);
        FullscreenOf(f).OnAdDisplayed.Invoke(unit, info);
        FullscreenOf(f).OnAdRevenuePaid.Invoke(unit, info);
    });
}

// Creating does not show: the view stays hidden until ShowView. Calling it again moves the view
// back to an anchor and keeps a loaded or loading ad, but tries again after a load that failed.
void CreateView(Format f, const std::string& unit, Position pos, const char* call) {
    CallLog::Record(kSdk, call, {unit, PositionName(pos)});
    if (!CanLoad(f, unit, call)) return;
    Unit& u = S().units[{f, unit}];
    u.created = true;
    u.position = pos;
    u.customPosition = false;
    if (u.state == LoadState::Empty) StartLoad(f, unit);
}

// The ad view of a call that needs one; logs and gives null when it was never created.
Unit* View(Format f, const std::string& unit, const char* call) {
    Unit* u = Find(f, unit);
    if (u && u->created) return u;
    Log::Warningf("mediation: ", call, " for ", unit.empty() ? "an empty unit id" : unit,
                  ", which was never created");
    return nullptr;
}

// When the ad is not loaded yet, only the wish to show is kept, and StartLoad pays once the ad
// arrives. Showing the same ad again after hiding it pays nothing more.
void ShowView(Format f, const std::string& unit, const char* call) {
    CallLog::Record(kSdk, call, {unit});
    Unit* u = View(f, unit, call);
    if (!u) return;
    u->shown = true;
    if (u->state == LoadState::Ready) PayViewRevenue(f, unit);
}

// Only the flag changes; the ad stays loaded, so a later show needs no new load.
void HideView(Format f, const std::string& unit, const char* call) {
    CallLog::Record(kSdk, call, {unit});
    if (Unit* u = View(f, unit, call)) u->shown = false;
}

void MoveView(Format f, const std::string& unit, Position pos, const char* call) {
    CallLog::Record(kSdk, call, {unit, PositionName(pos)});
    if (Unit* u = View(f, unit, call)) {
        u->position = pos;
        // An anchor replaces any earlier coordinates, which ViewRect would otherwise prefer.
        u->customPosition = false;
    }
}

// Coordinates are in density-independent units. They override the anchor until a position is set
// again.
void MoveView(Format f, const std::string& unit, float x, float y, const char* call) {
    CallLog::Record(kSdk, call, {unit, std::to_string(x), std::to_string(y)});
    if (Unit* u = View(f, unit, call)) {
        u->customPosition = true;
        u->xDp = x;
        u->yDp = y;
    }
}

// Gives pixels. At density 2 a banner with widthDp 320 is 640 wide, or as wide as the screen if
// that is less, and 100 high; without a set width it spans the screen. An MREC has a fixed size.
Rect ViewRect(Format f, const Unit& u) {
    float d = detail::Density();
    float w = f == Format::Mrec ? kMrecWidthDp * d
              : u.widthDp > 0   ? std::min(u.widthDp * d, detail::ScreenWidth())
                                : detail::ScreenWidth();
    float h = (f == Format::Mrec ? kMrecHeightDp : kBannerHeightDp) * d;
    if (u.customPosition) return detail::PlaceTopLeftDp(u.xDp, u.yDp, w, h);
    int p = int(u.position);
    // Both tables are indexed by the numeric value of Position, so a change to that enum's order
    // must be matched here. In the order of kPositions, entry 0 is (-1, 1) for TopLeft and entry 7
    // is (0, -1) for BottomCenter.
    static const int hAlign[] = {-1, 0, 1, 0, -1, 1, -1, 0, 1};
    static const int vAlign[] = {1, 1, 1, 0, 0, 0, -1, -1, -1};
    return detail::Place(w, h, hAlign[p], vAlign[p]);
}

// All three are needed: a view shown while its ad is still loading is not drawn yet.
bool Drawn(const Unit& u) {
    return u.created && u.shown && u.state == LoadState::Ready;
}
}  // namespace

const char* Mediation::FormatLabel(Format f) {
    switch (f) {
        case Format::Interstitial:
            return "INTER";
        case Format::Rewarded:
            return "REWARDED";
        case Format::Banner:
            return "BANNER";
        case Format::Mrec:
            return "MREC";
    }
    // Reached only by a value outside the enum. Leaving out a default case lets compilers warn
    // when a new format has no label.
    return "";
}

const char* Mediation::ErrorText(ErrorCode c) {
    switch (c) {
        case ErrorCode::NoFill:
            return "No fill";
        case ErrorCode::NotInitialized:
            return "The SDK is not initialized";
        case ErrorCode::NotReady:
            return "The ad is not ready";
        case ErrorCode::DisplayFailed:
            return "The ad failed to display";
        case ErrorCode::AlreadyShowing:
            return "Another full-screen ad is showing";
        case ErrorCode::InvalidAdUnit:
            return "Invalid ad unit id";
    }
    return "";
}

void Mediation::SetSdkKey(const std::string& key) {
    // Logs a placeholder for a key that is set, so the log tells set from empty without holding
    // the key.
    CallLog::Record(kSdk, "SetSdkKey", {key.empty() ? "" : "<key>"});
    S().sdkKey = key;
}

void Mediation::SetUserId(const std::string& userId) {
    CallLog::Record(kSdk, "SetUserId", {userId});
    S().userId = userId;
}

// The key must be set first; without it the call logs an error and raises no event. On success the
// event comes after the configured latency.
void Mediation::InitializeSdk() {
    CallLog::Record(kSdk, "InitializeSdk");
    auto& s = S();
    if (s.sdkKey.empty()) {
        Log::Error("mediation: InitializeSdk without an SDK key (SetSdkKey first)");
        return;
    }
    // A call during initialization adds nothing; the event already on its way serves both.
    if (s.initializing) return;
    auto config = [] {
        return SdkConfiguration{true, Settings::Text("mediation.country_code", "US")};
    };
    // A repeated call announces again, so a listener added late can still get the configuration.
    if (s.initialized) {
        SdkClock::Post([config] { S().onInitialized.Invoke(config()); });
        return;
    }
    s.initializing = true;
    SdkClock::After(Settings::Seconds("mediation.init_latency", 0), [config] {
        // Both flags change before the event, so its handlers may start loading at once.
        S().initializing = false;
        S().initialized = true;
        S().onInitialized.Invoke(config());
    });
}

bool Mediation::IsInitialized() {
    CallLog::Record(kSdk, "IsInitialized");
    return S().initialized;
}

Event<const Mediation::SdkConfiguration&>& Mediation::OnSdkInitialized() {
    return S().onInitialized;
}

float Mediation::GetScreenDensity() {
    CallLog::Record(kSdk, "GetScreenDensity");
    return detail::Density();
}

void Mediation::LoadInterstitial(const std::string& unit) {
    LoadFullscreen(Format::Interstitial, unit, "LoadInterstitial");
}
bool Mediation::IsInterstitialReady(const std::string& unit) {
    return IsReady(Format::Interstitial, unit, "IsInterstitialReady");
}
void Mediation::ShowInterstitial(const std::string& unit, const std::string& placement,
                                 const std::string& customData) {
    ShowFullscreen(Format::Interstitial, unit, placement, customData, "ShowInterstitial");
}
void Mediation::LoadRewardedAd(const std::string& unit) {
    LoadFullscreen(Format::Rewarded, unit, "LoadRewardedAd");
}
bool Mediation::IsRewardedAdReady(const std::string& unit) {
    return IsReady(Format::Rewarded, unit, "IsRewardedAdReady");
}
void Mediation::ShowRewardedAd(const std::string& unit, const std::string& placement,
                               const std::string& customData) {
    ShowFullscreen(Format::Rewarded, unit, placement, customData, "ShowRewardedAd");
}

void Mediation::CreateBanner(const std::string& unit, Position position) {
    CreateView(Format::Banner, unit, position, "CreateBanner");
}
void Mediation::SetBannerExtraParameter(const std::string& unit, const std::string& key,
                                        const std::string& value) {
    CallLog::Record(kSdk, "SetBannerExtraParameter", {unit, key, value});
    if (Unit* u = View(Format::Banner, unit, "SetBannerExtraParameter")) u->extras[key] = value;
}
void Mediation::SetBannerBackgroundColor(const std::string& unit, Color c) {
    CallLog::Record(
        kSdk, "SetBannerBackgroundColor",
        {unit, std::to_string(c.r), std::to_string(c.g), std::to_string(c.b), std::to_string(c.a)});
    if (Unit* u = View(Format::Banner, unit, "SetBannerBackgroundColor")) u->background = c;
}
// A negative width becomes 0, which ViewRect reads as the full screen width.
void Mediation::SetBannerWidth(const std::string& unit, float widthDp) {
    CallLog::Record(kSdk, "SetBannerWidth", {unit, std::to_string(widthDp)});
    if (Unit* u = View(Format::Banner, unit, "SetBannerWidth"))
        u->widthDp = std::max(0.0f, widthDp);
}
void Mediation::ShowBanner(const std::string& unit) {
    ShowView(Format::Banner, unit, "ShowBanner");
}
void Mediation::HideBanner(const std::string& unit) {
    HideView(Format::Banner, unit, "HideBanner");
}
void Mediation::UpdateBannerPosition(const std::string& unit, Position position) {
    MoveView(Format::Banner, unit, position, "UpdateBannerPosition");
}
void Mediation::UpdateBannerPosition(const std::string& unit, float xDp, float yDp) {
    MoveView(Format::Banner, unit, xDp, yDp, "UpdateBannerPosition");
}

void Mediation::CreateMRec(const std::string& unit, Position position) {
    CreateView(Format::Mrec, unit, position, "CreateMRec");
}
void Mediation::ShowMRec(const std::string& unit) {
    ShowView(Format::Mrec, unit, "ShowMRec");
}
void Mediation::HideMRec(const std::string& unit) {
    HideView(Format::Mrec, unit, "HideMRec");
}
void Mediation::UpdateMRecPosition(const std::string& unit, Position position) {
    MoveView(Format::Mrec, unit, position, "UpdateMRecPosition");
}
void Mediation::UpdateMRecPosition(const std::string& unit, float xDp, float yDp) {
    MoveView(Format::Mrec, unit, xDp, yDp, "UpdateMRecPosition");
}

Mediation::FullscreenEvents& Mediation::InterstitialEvents() {
    return S().interstitial;
}
Mediation::FullscreenEvents& Mediation::RewardedEvents() {
    return S().rewarded;
}
Mediation::AdViewEvents& Mediation::BannerEvents() {
    return S().banner;
}
Mediation::AdViewEvents& Mediation::MRecEvents() {
    return S().mrec;
}

// Acts on the whole State, which holds the SDK key and the listeners as well as the units and
// scripts.
void Mediation::Reset() {
    StandIn<State>::Reset();
}

// Scripts are kept by id alone, so one id used in two formats shares them. Fill and latency are
// read when a load starts, so set them before it.
void MediationScript::SetFill(const std::string& unit, bool fill) {
    S().scripts[unit].fill = fill;
}
void MediationScript::SetLoadLatency(const std::string& unit, double seconds) {
    S().scripts[unit].latency = seconds;
}
// Read during the show, after the ad has been used up, so a scripted failure still costs the
// loaded ad.
void MediationScript::SetDisplayFails(const std::string& unit, bool fails) {
    S().scripts[unit].displayFails = fails;
}
void MediationScript::SetReward(const std::string& unit, bool grantsReward) {
    S().scripts[unit].reward = grantsReward;
}
// Read whenever an Info is built, so events built before and after a change may report different
// revenue.
void MediationScript::SetRevenue(const std::string& unit, double revenue) {
    S().scripts[unit].revenue = revenue;
}
// Checks both view formats, since the id alone does not say which one it belongs to. Unlike the
// Mediation calls, it is not recorded in the call log.
bool MediationScript::IsAdViewVisible(const std::string& unit) {
    for (Format f : {Format::Banner, Format::Mrec})
        if (Unit* u = Find(f, unit); u && Drawn(*u)) return true;
    return false;
}

void detail::CollectMediationViews(std::vector<OverlayItem>& out) {
    // The outer loop fixes the order of the output: all banners first, then all MRECs.
    for (Format f : {Format::Banner, Format::Mrec}) {
        for (auto& [key, u] : S().units) {
            if (key.first != f || !Drawn(u)) continue;
            OverlayItem item;
            item.ad.kind = f == Format::Mrec ? OverlayKind::Mrec : OverlayKind::Banner;
            item.ad.sdk = kSdk;
            item.ad.unitId = key.second;
            item.ad.rect = ViewRect(f, u);
            item.ad.label = AdOverlay::kTestAdLabel;
            item.ad.detail = f == Format::Mrec ? "MREC" : "Banner";
            item.ad.background = u.background;
            // The id is copied into the handler, which may run after this loop and its references
            // are gone. The info is built when the click is delivered.
            item.onTap = [f, unit = key.second](bool) {
                SdkClock::Post([f, unit] { ViewOf(f).OnAdClicked.Invoke(unit, Info(f, unit)); });
            };
            out.push_back(std::move(item));
        }
    }
}

}  // namespace engine::sdk
