#pragma once
// The stand-ins' settings: shipped defaults in config/sdk.json, overlaid key by key by
// "sdk.json" in the user data folder. Keys, unit ids and the simulated behaviour (fill,
// latency, failures) live there, never in code. Loaded on first use.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/enum_names.h"

namespace engine::sdk {

// The keys and ids the game passes to the SDKs.
struct SdkIds {
    std::string mediationSdkKey;
    std::string mediationInterstitialUnit;
    std::string mediationRewardedUnit;
    std::string mediationBannerUnit;
    std::string adNetworkAppId;
    std::string adNetworkTestDeviceHash;
    std::string adNetworkInterstitialUnit;  // used until remote configuration names one
    std::string adNetworkSampleRewardedUnit;
    std::string adNetworkSampleBannerUnit;
    std::string attributionDevKey;
    std::string attributionAppId;
    std::string socialAppId;
};

class Settings {
  public:
    static constexpr const char* kFileName = "sdk.json";

    static const nlohmann::json& Root();
    static const SdkIds& Ids();
    // Forgets the loaded settings; the next read loads the files again.
    static void Reload();

    // The longest delay a setting may ask for (about 30 years), so a date it is added to stays
    // representable.
    static constexpr double kMaxSeconds = 1e9;

    // Typed reads by dotted path ("mediation.interstitial.fill"). A missing key gives the
    // fallback quietly; a value of the wrong type or out of range gives it with one log line
    // per key.
    static bool Flag(std::string_view path, bool fallback);
    static double Number(std::string_view path, double fallback,
                         double min = std::numeric_limits<double>::lowest(),
                         double max = std::numeric_limits<double>::max());
    // A latency or delay: 0 to kMaxSeconds.
    static double Seconds(std::string_view path, double fallback);
    // A whole count or amount; a fraction is cut off.
    static int64_t Integer(std::string_view path, int64_t fallback, int64_t min, int64_t max);
    static int Integer(std::string_view path, int fallback, int min = 0,
                       int max = std::numeric_limits<int>::max()) {
        return int(Integer(path, int64_t(fallback), int64_t(min), int64_t(max)));
    }
    static std::string Text(std::string_view path, const std::string& fallback = "");
    // One of an enum's values by its name; a name it does not know gives the fallback with one
    // log line per key.
    template <class E, size_t N>
    static E Choice(std::string_view path, const EnumNames<E, N>& names, E fallback) {
        std::string text = Text(path, names.Name(fallback));
        if (auto value = names.Find(text)) return *value;
        WarnChoice(path, text, names.List(), names.Name(fallback));
        return fallback;
    }
    // The raw value at a path, or null.
    static const nlohmann::json& At(std::string_view path);

  private:
    static void WarnChoice(std::string_view path, const std::string& text, const std::string& names,
                           const char* fallback);
};

}  // namespace engine::sdk
