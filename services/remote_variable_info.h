#pragma once
// One remote key's record: its type, designer default, current value and saved copy; and the
// asset that lists the records.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/remote_config.h"
#include "services/remote_value.h"
#include "services/remote_varible.h"

class RemoteVariableInfo {
  public:
    static constexpr const char* kSavePrefix = "RemoteVariable_";

    RemoteVariableInfo() = default;
    RemoteVariableInfo(EnumRemoteVarible type, bool def);
    RemoteVariableInfo(EnumRemoteVarible type, int64_t def);
    RemoteVariableInfo(EnumRemoteVarible type, double def);
    RemoteVariableInfo(EnumRemoteVarible type, std::string def);

    std::string Name;
    EnumRemoteVarible Type = EnumRemoteVarible::open_ad_on_off;
    EnumVariable TypeVariable = EnumVariable::BooleanValue;
    bool DefaultValueBoolean = false;
    double DefaultValueDouble = 0;
    int64_t DefaultValueLong = 0;
    std::string DefaultValueString;
    bool ValueBoolean = false;
    double ValueDouble = 0;
    int64_t ValueLong = 0;
    std::string ValueString;

    std::string SaveKey() const { return kSavePrefix + Name; }
    // Current value = the saved copy, else the default.
    void LoadData();
    // Current value = the service's value read as this record's type. False (value kept, one
    // log line) when it does not read as that type.
    bool SetValue(const engine::sdk::ConfigValue& value);
    void SaveData() const;
    RemoteValue GetValue() const;
    RemoteValue DefaultValue() const;

  private:
    // Numbers the game cannot work with (a capping time of zero) fall back to the default.
    int64_t Checked(int64_t v, const char* from) const;
};

// The designer's list of records.
struct RemoteVariableInfoSO {
    std::vector<RemoteVariableInfo> _remoteVariableInfos;
    const std::vector<RemoteVariableInfo>& RemoteVariableInfos() const {
        return _remoteVariableInfos;
    }

    // The game's records: every key with its type and default (unit ids from the SDK settings).
    static std::shared_ptr<const RemoteVariableInfoSO> Default();
    // The default record of a key, if the game's asset has one.
    static std::optional<RemoteVariableInfo> DefaultRecord(EnumRemoteVarible key);
};
