/*
 * Maps the remote keys to their names and back, and lists them. One table holds a pair per key,
 * written through a macro that takes the enumerator and its text from the same word, so the two
 * cannot differ. Both lookups scan that table, and the key list is derived from it at compile
 * time.
 */
#include "services/remote_varible.h"

#include <array>
#include <utility>

namespace {
using K = EnumRemoteVarible;
#define KEY(k)                     \
    std::pair {                    \
        K::k, std::string_view(#k) \
    }
// Keep this in the enum's order, which AllRemoteVaribles promises. An enumerator left out still
// compiles, but its name comes back empty.
constexpr std::array kNames = {
    KEY(open_ad_on_off),
    KEY(inter_ad_on_off),
    KEY(mrec_ad_on_off),
    KEY(banner_ad_on_off),
    KEY(native_ad_on_off),
    KEY(offline_play_on_off),
    KEY(inter_ad_capping_time),
    KEY(open_ad_capping_time),
    KEY(time_pause_to_show_AOA),
    KEY(level_show_rate),
    KEY(time_refresh_banner),
    KEY(OPEN_AD_UNIT_ID),
    KEY(OPEN_AD_UNIT_ID_IOS),
    KEY(NATIVE_AD_UNIT_ID),
    KEY(NATIVE_AD_UNIT_ID_IOS),
    KEY(MREC_AD_UNIT_ID),
    KEY(MREC_AD_UNIT_ID_IOS),
    KEY(INTER_IMAGE_AD_UNIT_ID),
    KEY(BANNER_AD_UNIT_ID_COLLAPSIBLE),
    KEY(BANNER_AD_UNIT_ID_NORMAL),
    KEY(mrec_banner_on_off),
    KEY(time_refresh_mrec_banner),
    KEY(time_auto_close_mrec_banner),
    KEY(native_full_on_off),
    KEY(native_full_refresh_time),
    KEY(NATIVE_FULL_AD_UNIT_ID),
    KEY(banner_native_on_off),
    KEY(banner_native_size),
    KEY(banner_native_refresh_time),
    KEY(banner_native_time_capping),
    KEY(BANNER_NATIVE_AD_UNIT_ID),
};
#undef KEY

constexpr std::array<K, kNames.size()> MakeKeys() {
    std::array<K, kNames.size()> out{};
    for (size_t i = 0; i < kNames.size(); ++i)
        out[i] = kNames[i].first;
    return out;
}
constexpr auto kKeys = MakeKeys();
}  // namespace

// The enum's values have gaps (5 is followed by 100), so they cannot index the table. The returned
// views point at literals and stay valid.
std::string_view RemoteVaribleName(EnumRemoteVarible key) {
    for (auto& [k, n] : kNames)
        if (k == key) return n;
    return {};
}

std::optional<EnumRemoteVarible> RemoteVaribleFromName(std::string_view name) {
    for (auto& [k, n] : kNames)
        if (n == name) return k;
    return std::nullopt;
}

std::span<const EnumRemoteVarible> AllRemoteVaribles() {
    return kKeys;
}
