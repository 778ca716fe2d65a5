#include "engine/sdk/settings.h"

#include <optional>
#include <set>

#include "engine/core/data_file.h"
#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/stand_in.h"
#include "engine/device/network.h"
#include "engine/sdk/json_files.h"

namespace engine::sdk {
namespace {
struct World {
    std::optional<nlohmann::json> root;
    // Built once from root by Ids() and kept, so callers can hold the reference until Reload.
    std::optional<SdkIds> ids;
    // Shared by the three warning functions, so a path is logged once even if it is read again
    // with another type or range.
    std::set<std::string, std::less<>> warned;
};
constexpr auto W = &StandIn<World>::Get;

// At() returns a reference, so a missing value needs a null object that outlives the call.
const nlohmann::json& Null() {
    static const nlohmann::json null;
    return null;
}

void WarnType(std::string_view path, const char* want) {
    if (!W().warned.emplace(path).second) return;
    Log::Warningf("sdk settings: ", path, " should be ", want, "; using the built-in fallback");
}

template <class T>
void WarnRange(std::string_view path, const nlohmann::json& v, T min, T max) {
    if (!W().warned.emplace(path).second) return;
    Log::Warningf("sdk settings: ", path, " is ", v.get<double>(), ", outside ", min, " to ", max,
                  "; using the built-in fallback");
}

// "network.reachability" steers the device's answer: "system" (the default), "offline",
// "wifi" or "carrier". Without the key, an answer a test has set stays.
// Nothing for "system": the device's own answer.
constexpr auto kReachabilities = NamesOf<std::optional<NetworkReachability>>(
    {{std::nullopt, "system"},
     {NetworkReachability::NotReachable, "offline"},
     {NetworkReachability::ReachableViaLocalAreaNetwork, "wifi"},
     {NetworkReachability::ReachableViaCarrierDataNetwork, "carrier"}});

void ApplyReachability(const nlohmann::json& root) {
    auto net = root.find("network");
    if (net == root.end() || !net->is_object()) return;
    auto it = net->find("reachability");
    if (it == net->end()) return;
    auto named = kReachabilities.Find(it->is_string() ? it->get<std::string>() : "");
    if (!named) {
        Log::Warningf("sdk settings: network.reachability should be ", kReachabilities.List(),
                      "; keeping the device's own answer");
        return;
    }
    // There are two levels of optional here. An empty outer one meant an unknown name and was
    // handled above; an empty inner one is the valid choice "system".
    const std::optional<NetworkReachability>& forced = *named;
    if (forced)
        Network::SetReachability(*forced);
    else
        Network::UseSystem();
}
}  // namespace

const nlohmann::json& Settings::Root() {
    if (!W().root) {
        W().root = ReadLayeredJson(Paths::ShippedDir() / kFileName, Paths::DataDir() / kFileName,
                                   "sdk settings");
        // Runs once per load, so an answer set on Network afterwards is not overwritten by later
        // reads.
        ApplyReachability(*W().root);
    }
    return *W().root;
}

// Takes one key per step: for "mediation.interstitial.fill" it finds mediation in the root,
// interstitial in that, then fill. The reference points into the loaded document and must not be
// kept across Reload.
const nlohmann::json& Settings::At(std::string_view path) {
    const nlohmann::json* node = &Root();
    size_t start = 0;
    while (start <= path.size()) {
        size_t dot = path.find('.', start);
        std::string key(
            path.substr(start, dot == std::string_view::npos ? path.npos : dot - start));
        // A path that leads through a plain value counts as missing, so the typed reads fall back
        // without a warning.
        if (!node->is_object()) return Null();
        auto it = node->find(key);
        if (it == node->end()) return Null();
        node = &*it;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return *node;
}

bool Settings::Flag(std::string_view path, bool fallback) {
    const auto& v = At(path);
    // A key explicitly set to null is treated like an absent one.
    if (v.is_null()) return fallback;
    if (v.is_boolean()) return v.get<bool>();
    WarnType(path, "true or false");
    return fallback;
}

double Settings::Number(std::string_view path, double fallback, double min, double max) {
    const auto& v = At(path);
    if (v.is_null()) return fallback;
    if (!v.is_number()) {
        WarnType(path, "a number");
        return fallback;
    }
    // A number outside the range is not clamped: 1.5 with a maximum of 1 gives the fallback, not
    // 1.
    if (auto n = CheckedNumber<double>(v.get<double>(), min, max)) return *n;
    WarnRange(path, v, min, max);
    return fallback;
}

double Settings::Seconds(std::string_view path, double fallback) {
    // The upper limit also keeps dates computed from a delay within range, such as the throttle
    // end in the remote configuration.
    return Number(path, fallback, 0, kMaxSeconds);
}

int64_t Settings::Integer(std::string_view path, int64_t fallback, int64_t min, int64_t max) {
    const auto& v = At(path);
    if (v.is_null()) return fallback;
    if (!v.is_number()) {
        WarnType(path, "a number");
        return fallback;
    }
    // Whole numbers compare exactly; the rest (1e10, 2.5) go through the checked conversion.
    if (v.is_number_integer() && !v.is_number_unsigned()) {
        int64_t i = v.get<int64_t>();
        if (i >= min && i <= max) return i;
    } else if (auto n = CheckedNumber<int64_t>(v.get<double>(), min, max)) {
        return *n;
    }
    WarnRange(path, v, min, max);
    return fallback;
}

std::string Settings::Text(std::string_view path, const std::string& fallback) {
    const auto& v = At(path);
    if (v.is_null()) return fallback;
    if (v.is_string()) return v.get<std::string>();
    WarnType(path, "a text");
    return fallback;
}

void Settings::WarnChoice(std::string_view path, const std::string& text, const std::string& names,
                          const char* fallback) {
    // emplace reports false when the path was already in the set, which is what limits this to one
    // line.
    if (!W().warned.emplace(path).second) return;
    Log::Warningf("sdk settings: ", path, " is \"", text, "\", not one of ", names, "; using \"",
                  fallback, "\"");
}

const SdkIds& Settings::Ids() {
    if (!W().ids) {
        // Filled locally and stored when complete, so W().ids is either empty or has all its
        // fields. An id missing from the settings becomes an empty string.
        SdkIds ids;
        ids.mediationSdkKey = Text("mediation.sdk_key");
        ids.mediationInterstitialUnit = Text("mediation.interstitial.unit_id");
        ids.mediationRewardedUnit = Text("mediation.rewarded.unit_id");
        ids.mediationBannerUnit = Text("mediation.banner.unit_id");
        ids.adNetworkAppId = Text("ad_network.app_id");
        ids.adNetworkTestDeviceHash = Text("ad_network.test_device_hash");
        ids.adNetworkInterstitialUnit = Text("ad_network.interstitial.unit_id");
        ids.adNetworkSampleRewardedUnit = Text("ad_network.rewarded.sample_unit_id");
        ids.adNetworkSampleBannerUnit = Text("ad_network.banner.sample_unit_id");
        ids.attributionDevKey = Text("attribution.dev_key");
        ids.attributionAppId = Text("attribution.app_id");
        ids.socialAppId = Text("social.app_id");
        W().ids = std::move(ids);
    }
    return *W().ids;
}

void Settings::Reload() {
    // The next read loads the files again, applies the network override again and may repeat
    // earlier warnings.
    StandIn<World>::Reset();
}

}  // namespace engine::sdk
