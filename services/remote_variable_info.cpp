/*
 * Moves one remote key's value between its default, its saved copy and the service, and builds the
 * game's list of default records. TypeVariable, set by the constructor, picks which of the four
 * value fields is loaded, set, saved and returned; the others keep their initial values. A record
 * starts at its default, LoadData puts the saved copy in its place and SetValue takes the
 * service's value. SetValue does not save, so SaveData has to follow for the next launch to see
 * the change. Whole numbers pass a sign check from both sources.
 */
#include "services/remote_variable_info.h"

#include "engine/core/log.h"
#include "engine/sdk/settings.h"
#include "engine/storage/save_store.h"

using engine::SaveStore;
using K = EnumRemoteVarible;

namespace {
const char* TypeText(EnumVariable t) {
    switch (t) {
        case EnumVariable::BooleanValue:
            return "a bool";
        case EnumVariable::DoubleValue:
            return "a double";
        case EnumVariable::LongValue:
            return "a 64-bit integer";
        case EnumVariable::StringValue:
            return "a string";
    }
    return "";
}

}  // namespace

RemoteVariableInfo::RemoteVariableInfo(EnumRemoteVarible type, bool def)
    : Name(RemoteVaribleName(type)),
      Type(type),
      TypeVariable(EnumVariable::BooleanValue),
      DefaultValueBoolean(def),
      ValueBoolean(def) {}
// With bool, int64_t and double overloads a bare int such as 5 is ambiguous, so callers cast it or
// go through Seconds.
RemoteVariableInfo::RemoteVariableInfo(EnumRemoteVarible type, int64_t def)
    : Name(RemoteVaribleName(type)),
      Type(type),
      TypeVariable(EnumVariable::LongValue),
      DefaultValueLong(def),
      ValueLong(def) {}
RemoteVariableInfo::RemoteVariableInfo(EnumRemoteVarible type, double def)
    : Name(RemoteVaribleName(type)),
      Type(type),
      TypeVariable(EnumVariable::DoubleValue),
      DefaultValueDouble(def),
      ValueDouble(def) {}
// Members initialise in declaration order, so def is copied into the default before it is moved
// into the value. A string literal would choose the bool overload; pass a std::string.
RemoteVariableInfo::RemoteVariableInfo(EnumRemoteVarible type, std::string def)
    : Name(RemoteVaribleName(type)),
      Type(type),
      TypeVariable(EnumVariable::StringValue),
      DefaultValueString(def),
      ValueString(std::move(def)) {}

// Applies to every LongValue record, not only to times: with a default of 30, 0 stays 0 and -5
// becomes 30.
int64_t RemoteVariableInfo::Checked(int64_t v, const char* from) const {
    // Zero is an operator's "no capping"; only a negative count or time cannot be meant.
    if (v >= 0) return v;
    engine::Log::Warningf("RemoteConfig: ", Name, " = ", v, " from ", from,
                          " is out of range; using ", DefaultValueLong);
    return DefaultValueLong;
}

// The default is passed as the fallback for a key with nothing saved. A negative saved number is
// replaced in memory only; the stored copy stays as it is until SaveData.
void RemoteVariableInfo::LoadData() {
    const std::string key = SaveKey();
    switch (TypeVariable) {
        case EnumVariable::BooleanValue:
            ValueBoolean = SaveStore::Load<bool>(key, DefaultValueBoolean);
            break;
        case EnumVariable::DoubleValue:
            ValueDouble = SaveStore::Load<double>(key, DefaultValueDouble);
            break;
        case EnumVariable::LongValue:
            ValueLong = Checked(SaveStore::Load<int64_t>(key, DefaultValueLong), "the saved copy");
            break;
        case EnumVariable::StringValue:
            ValueString = SaveStore::Load<std::string>(key, DefaultValueString);
            break;
    }
}

// When the value does not read as the record's type, the field is not written. A negative whole
// number does read, so it returns true and sets the default, not the previous value: default 30,
// current 45, server -1 gives 30.
bool RemoteVariableInfo::SetValue(const engine::sdk::ConfigValue& value) {
    bool ok = true;
    switch (TypeVariable) {
        case EnumVariable::BooleanValue:
            if (auto v = value.BooleanValue())
                ValueBoolean = *v;
            else
                ok = false;
            break;
        case EnumVariable::DoubleValue:
            if (auto v = value.DoubleValue())
                ValueDouble = *v;
            else
                ok = false;
            break;
        case EnumVariable::LongValue:
            if (auto v = value.LongValue())
                ValueLong = Checked(*v, "the server");
            else
                ok = false;
            break;
        // Any text is a valid string, so this case cannot fail.
        case EnumVariable::StringValue:
            ValueString = value.StringValue();
            break;
    }
    // Runs after the switch, so GetValue here shows the value that was kept.
    if (!ok)
        engine::Log::Warningf("RemoteConfig: \"", value.StringValue(), "\" for ", Name, " is not ",
                              TypeText(TypeVariable), "; keeping ", GetValue().AsString());
    return ok;
}

// Uses the same key and type per case as LoadData; change the two together, or copies already on
// devices will no longer load.
void RemoteVariableInfo::SaveData() const {
    const std::string key = SaveKey();
    switch (TypeVariable) {
        case EnumVariable::BooleanValue:
            SaveStore::Save<bool>(key, ValueBoolean);
            break;
        case EnumVariable::DoubleValue:
            SaveStore::Save<double>(key, ValueDouble);
            break;
        case EnumVariable::LongValue:
            SaveStore::Save<int64_t>(key, ValueLong);
            break;
        case EnumVariable::StringValue:
            SaveStore::Save<std::string>(key, ValueString);
            break;
    }
}

// Each return goes through the RemoteValue constructor of the field's own type, so a LongValue
// record answers IsLong and not IsDouble.
RemoteValue RemoteVariableInfo::GetValue() const {
    switch (TypeVariable) {
        case EnumVariable::BooleanValue:
            return ValueBoolean;
        case EnumVariable::DoubleValue:
            return ValueDouble;
        case EnumVariable::LongValue:
            return ValueLong;
        case EnumVariable::StringValue:
            return ValueString;
    }
    // Not reached for the four declared types; a TypeVariable outside them gives a boxed false.
    return {};
}

RemoteValue RemoteVariableInfo::DefaultValue() const {
    switch (TypeVariable) {
        case EnumVariable::BooleanValue:
            return DefaultValueBoolean;
        case EnumVariable::DoubleValue:
            return DefaultValueDouble;
        case EnumVariable::LongValue:
            return DefaultValueLong;
        case EnumVariable::StringValue:
            return DefaultValueString;
    }
    return {};
}

namespace {
// Unit ids are settings of the build, never literals here.
RemoteVariableInfo Unit(K k) {
    // The setting's key ends in the enumerator's own name, as in
    // "remote_config.defaults.OPEN_AD_UNIT_ID".
    std::string name(RemoteVaribleName(k));
    return RemoteVariableInfo(k, engine::sdk::Settings::Text("remote_config.defaults." + name));
}
RemoteVariableInfo Seconds(K k, int64_t s) {
    return RemoteVariableInfo(k, s);
}

// Built afresh on each call, so the unit ids are the settings' texts at that moment. There is one
// entry per enumerator; a new key needs a line here, or DefaultRecord finds nothing for it.
std::vector<RemoteVariableInfo> BuildDefaults() {
    return {
        RemoteVariableInfo(K::open_ad_on_off, true),
        RemoteVariableInfo(K::inter_ad_on_off, true),
        RemoteVariableInfo(K::mrec_ad_on_off, true),
        RemoteVariableInfo(K::banner_ad_on_off, true),
        RemoteVariableInfo(K::native_ad_on_off, true),
        RemoteVariableInfo(K::offline_play_on_off, true),
        Seconds(K::inter_ad_capping_time, 30),
        Seconds(K::open_ad_capping_time, 30),
        Seconds(K::time_pause_to_show_AOA, 30),
        RemoteVariableInfo(K::level_show_rate, int64_t(5)),
        Seconds(K::time_refresh_banner, 15),
        Unit(K::OPEN_AD_UNIT_ID),
        Unit(K::OPEN_AD_UNIT_ID_IOS),
        Unit(K::NATIVE_AD_UNIT_ID),
        Unit(K::NATIVE_AD_UNIT_ID_IOS),
        Unit(K::MREC_AD_UNIT_ID),
        Unit(K::MREC_AD_UNIT_ID_IOS),
        Unit(K::INTER_IMAGE_AD_UNIT_ID),
        Unit(K::BANNER_AD_UNIT_ID_COLLAPSIBLE),
        Unit(K::BANNER_AD_UNIT_ID_NORMAL),
        RemoteVariableInfo(K::mrec_banner_on_off, true),
        Seconds(K::time_refresh_mrec_banner, 30),
        Seconds(K::time_auto_close_mrec_banner, 10),
        RemoteVariableInfo(K::native_full_on_off, true),
        Seconds(K::native_full_refresh_time, 30),
        Unit(K::NATIVE_FULL_AD_UNIT_ID),
        RemoteVariableInfo(K::banner_native_on_off, false),
        RemoteVariableInfo(K::banner_native_size, int64_t(0)),
        Seconds(K::banner_native_refresh_time, 30),
        Seconds(K::banner_native_time_capping, 30),
        Unit(K::BANNER_NATIVE_AD_UNIT_ID),
    };
}
}  // namespace

// The list is handed out as const, so a record has to be copied before LoadData or SetValue can
// change it.
std::shared_ptr<const RemoteVariableInfoSO> RemoteVariableInfoSO::Default() {
    auto so = std::make_shared<RemoteVariableInfoSO>();
    so->_remoteVariableInfos = BuildDefaults();
    return so;
}

// Builds the whole list for one lookup and returns a copy, because the list is gone once the loop
// ends. The record's current value equals its default, as no saved copy is read.
std::optional<RemoteVariableInfo> RemoteVariableInfoSO::DefaultRecord(EnumRemoteVarible key) {
    for (auto& r : BuildDefaults())
        if (r.Type == key) return r;
    return std::nullopt;
}
