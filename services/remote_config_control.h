#pragma once
// Remote configuration: one typed record per key, filled at once from its saved copy (or the
// default), refreshed from the service once it is ready and saved for the next launch.
#include <map>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/sdk/event.h"
#include "engine/sdk/remote_config.h"
#include "foundation/subscriptions.h"
#include "services/remote_value.h"
#include "services/remote_variable_info.h"
#include "services/remote_varible.h"

class RemoteConfigControl : public engine::Component {
  public:
    static RemoteConfigControl* Instance() { return instance_.get(); }
    // Raised at the end of every fetch, whatever its outcome.
    static engine::sdk::Event<>& OnFetchDone();

    // The key's current value; without the services object, its saved copy or default.
    static RemoteValue ValueOrDefault(EnumRemoteVarible key);
    // The default of the game's records (no saved copy, no fetch).
    static RemoteValue DefaultOf(EnumRemoteVarible key);

    // Designer-set; the game's records unless replaced before the component wakes.
    std::shared_ptr<const RemoteVariableInfoSO> _remoteVariableInfoSO =
        RemoteVariableInfoSO::Default();

    RemoteValue GetValue(EnumRemoteVarible key) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Firebase is ready: register the defaults and fetch.
    void Init();
    void Fetch();

  private:
    void FetchComplete(engine::sdk::TaskStatus task);
    void RefreshRecords();

    // The records, by key name (copies of the asset's records, owned here).
    std::map<std::string, RemoteVariableInfo> _remoteVariables;
    std::vector<std::string> _order;
    foundation::Subscriptions initDone_;
    static inline engine::Ref<RemoteConfigControl> instance_;
};
