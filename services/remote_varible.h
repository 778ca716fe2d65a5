#pragma once
// The remote-configuration keys; a key's text on the service is its member name.
#include <optional>
#include <span>
#include <string>
#include <string_view>

enum class EnumRemoteVarible {
    open_ad_on_off = 0,
    inter_ad_on_off = 1,
    mrec_ad_on_off = 2,
    banner_ad_on_off = 3,
    native_ad_on_off = 4,
    offline_play_on_off = 5,
    inter_ad_capping_time = 100,
    open_ad_capping_time = 101,
    time_pause_to_show_AOA = 102,
    level_show_rate = 103,
    time_refresh_banner = 104,
    OPEN_AD_UNIT_ID = 1000,
    OPEN_AD_UNIT_ID_IOS = 1001,
    NATIVE_AD_UNIT_ID = 1002,
    NATIVE_AD_UNIT_ID_IOS = 1003,
    MREC_AD_UNIT_ID = 1004,
    MREC_AD_UNIT_ID_IOS = 1005,
    INTER_IMAGE_AD_UNIT_ID = 1006,
    BANNER_AD_UNIT_ID_COLLAPSIBLE = 1007,
    BANNER_AD_UNIT_ID_NORMAL = 1008,
    mrec_banner_on_off = 1009,
    time_refresh_mrec_banner = 1010,
    time_auto_close_mrec_banner = 1011,
    native_full_on_off = 1012,
    native_full_refresh_time = 1013,
    NATIVE_FULL_AD_UNIT_ID = 1014,
    banner_native_on_off = 1015,
    banner_native_size = 1016,
    banner_native_refresh_time = 1017,
    banner_native_time_capping = 1018,
    BANNER_NATIVE_AD_UNIT_ID = 1019,
};

// Which value of a record is in use.
enum class EnumVariable { BooleanValue = 0, DoubleValue = 1, LongValue = 2, StringValue = 3 };

// The key's name as the service and the saved copies spell it.
std::string_view RemoteVaribleName(EnumRemoteVarible key);
std::optional<EnumRemoteVarible> RemoteVaribleFromName(std::string_view name);
// Every key, in declaration order.
std::span<const EnumRemoteVarible> AllRemoteVaribles();
