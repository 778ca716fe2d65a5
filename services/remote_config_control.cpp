/*
 * Keeps typed remote settings as records under their names and brings them up to date. Awake fills
 * the records from the asset and the local save; the end of Firebase's init leads to Init, which
 * sets the defaults and calls Fetch. After a successful fetch the values are activated, copied
 * into the records and saved, and then OnFetchDone fires. It also fires after a failed or pending
 * fetch, with the records unchanged, so it tells listeners that an attempt ended, not that it
 * worked.
 */
#include "services/remote_config_control.h"

#include "services/firebase_manager.h"

using engine::Log;
namespace sdk = engine::sdk;

namespace {
constexpr const char* kReady = "RemoteConfig configured and ready!";
constexpr const char* kFetching = "Fetching data...";
constexpr const char* kCanceled = "Fetch canceled.";
constexpr const char* kFaulted = "Fetch encountered an error.";
constexpr const char* kCompleted = "Fetch completed successfully!";
constexpr const char* kLoaded = "Remote data loaded and ready (last fetch time {0}).";
constexpr const char* kThrottled = "Fetch throttled until ";
constexpr const char* kFailed = "Fetch failed for unknown reason";
constexpr const char* kPending = "Latest Fetch call still pending.";

std::string Format0(const std::string& pattern, const std::string& value) {
    std::string out = pattern;
    // Only the first {0} is replaced; a pattern without one comes back unchanged.
    if (auto p = out.find("{0}"); p != std::string::npos) out.replace(p, 3, value);
    return out;
}

sdk::RemoteConfig::DefaultValue DefaultFor(const RemoteVariableInfo& r) {
    switch (r.TypeVariable) {
        case EnumVariable::BooleanValue:
            return r.DefaultValueBoolean;
        case EnumVariable::DoubleValue:
            return r.DefaultValueDouble;
        case EnumVariable::LongValue:
            return r.DefaultValueLong;
        case EnumVariable::StringValue:
            return r.DefaultValueString;
    }
    // Reached only when TypeVariable matches none of the cases above.
    return false;
}
}  // namespace

sdk::Event<>& RemoteConfigControl::OnFetchDone() {
    // Created on first use and shared by the whole class, so listeners can subscribe before a
    // control object exists.
    static sdk::Event<> e;
    return e;
}

RemoteValue RemoteConfigControl::DefaultOf(EnumRemoteVarible key) {
    if (auto r = RemoteVariableInfoSO::DefaultRecord(key)) return r->DefaultValue();
    return {};
}

RemoteValue RemoteConfigControl::ValueOrDefault(EnumRemoteVarible key) {
    if (RemoteConfigControl* c = Instance()) return c->GetValue(key);
    // No services object: the copy saved by the last fetch, else the default.
    if (auto r = RemoteVariableInfoSO::DefaultRecord(key)) {
        r->LoadData();
        return r->GetValue();
    }
    return {};
}

RemoteValue RemoteConfigControl::GetValue(EnumRemoteVarible key) const {
    auto it = _remoteVariables.find(std::string(RemoteVaribleName(key)));
    // Until a refresh succeeds, this is what Awake left in the record: the asset's value or the
    // one loaded from the save.
    if (it != _remoteVariables.end()) return it->second.GetValue();
    Log::Warningf("RemoteConfig: no record for ", RemoteVaribleName(key), "; using its default");
    return DefaultOf(key);
}

void RemoteConfigControl::Awake() {
    instance_ = this;
    // Both containers are filled in step, so each name in _order has its record. The at() calls in
    // Init and RefreshRecords throw if that ever stops being true.
    _remoteVariables.clear();
    _order.clear();
    if (!_remoteVariableInfoSO) return;
    for (const RemoteVariableInfo& source : _remoteVariableInfoSO->RemoteVariableInfos()) {
        RemoteVariableInfo r = source;
        // The name is derived from Type, replacing the asset's own, because GetValue looks records
        // up by the same derived name.
        r.Name = std::string(RemoteVaribleName(r.Type));
        if (_remoteVariables.count(r.Name)) {
            Log::Warningf("RemoteConfig: ", r.Name, " is listed twice; keeping the first record");
            continue;
        }
        r.LoadData();
        _order.push_back(r.Name);
        _remoteVariables.emplace(r.Name, std::move(r));
    }
}

void RemoteConfigControl::OnEnable() {
    initDone_.Add(this, FirebaseManager::OnInitDone(), [](RemoteConfigControl& c) { c.Init(); });
}

void RemoteConfigControl::OnDisable() {
    // While disabled, the component no longer reacts to the end of Firebase's init; OnEnable
    // subscribes again.
    initDone_.Clear();
}

void RemoteConfigControl::OnDestroy() {
    if (instance_.get() == this) instance_.reset();
}

void RemoteConfigControl::Init() {
    std::vector<std::pair<std::string, sdk::RemoteConfig::DefaultValue>> defaults;
    for (const std::string& key : _order)
        defaults.emplace_back(key, DefaultFor(_remoteVariables.at(key)));
    Log::Info(kReady);
    // Defaults go in before the fetch, so a key the server does not supply still has a value to
    // read.
    sdk::RemoteConfig::SetDefaults(defaults);
    Fetch();
}

void RemoteConfigControl::Fetch() {
    Log::Info(kFetching);
    engine::Ref<RemoteConfigControl> self(this);
    sdk::RemoteConfig::Fetch(0, [self](sdk::TaskStatus task) {
        // The answer may come after this component is gone; then nothing runs and OnFetchDone
        // stays silent.
        if (RemoteConfigControl* c = self.get()) c->FetchComplete(task);
    });
}

void RemoteConfigControl::FetchComplete(sdk::TaskStatus task) {
    const sdk::ConfigInfo info = sdk::RemoteConfig::Info();
    const bool success = info.lastFetchStatus == sdk::LastFetchStatus::Success;
    // This chain only writes the log. What happens next depends on lastFetchStatus in the switch
    // below.
    if (task == sdk::TaskStatus::Canceled)
        Log::Info(kCanceled);
    else if (task == sdk::TaskStatus::Faulted)
        Log::Info(kFaulted);
    // A task can complete with a failed fetch; that is not a success.
    else if (success)
        Log::Info(kCompleted);

    switch (info.lastFetchStatus) {
        case sdk::LastFetchStatus::Success: {
            // Values are read once activation has finished, not while it is under way.
            engine::Ref<RemoteConfigControl> self(this);
            engine::DateTime fetchTime = info.fetchTime;
            sdk::RemoteConfig::Activate([self, fetchTime](bool) {
                RemoteConfigControl* c = self.get();
                if (!c) return;
                Log::Info(Format0(kLoaded, fetchTime.ToIso()));
                // The records are refreshed before the event, so a listener that calls GetValue
                // gets the new values.
                c->RefreshRecords();
                OnFetchDone().Invoke();
            });
            // Leaves before the shared Invoke below, so a successful fetch announces itself once,
            // from the activation callback, and not early with old values.
            return;
        }
        case sdk::LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == sdk::FetchFailureReason::Throttled)
                Log::Info(kThrottled + info.throttledEndTime.ToIso());
            else
                Log::Info(kFailed);
            break;
        case sdk::LastFetchStatus::Pending:
            Log::Info(kPending);
            break;
    }
    // Failure and pending come here, with no activation to wait for.
    OnFetchDone().Invoke();
}

void RemoteConfigControl::RefreshRecords() {
    // One value that does not read as its type is skipped; the others still refresh.
    for (const std::string& key : _order) {
        RemoteVariableInfo& r = _remoteVariables.at(key);
        if (!r.SetValue(sdk::RemoteConfig::GetValue(key))) continue;
        // Saved for the next run, where Awake loads it before any fetch; ValueOrDefault reads the
        // same save when there is no control object.
        r.SaveData();
    }
}
