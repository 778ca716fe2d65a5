#pragma once
// Values the ad network stand-in hands to its callers: requests, errors, paid values, response
// information, rewards, banner sizes and positions.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine::sdk {

struct AdRequest {
    std::vector<std::pair<std::string, std::string>> extras;  // e.g. "collapsible" = "bottom"
    AdRequest& AddExtra(std::string key, std::string value);
    std::optional<std::string> Extra(const std::string& key) const;
};

enum class AdErrorCode {
    Internal,
    InvalidRequest,
    NoFill,
    NotInitialized,
    AdAlreadyUsed,
    AnotherAdShowing,
    DisplayFailed,
    Destroyed
};

struct AdError {
    AdErrorCode code = AdErrorCode::Internal;
    std::string message;
    std::string ToString() const;  // "Code: 2, Message: No fill."
};

struct AdValue {
    enum class Precision { Unknown, Estimated, PublisherProvided, Precise };
    int64_t valueMicros = 0;
    std::string currencyCode;
    Precision precision = Precision::Unknown;
    static const char* PrecisionName(Precision p);  // "Unknown", "Estimated", ...
};

struct AdapterResponseInfo {
    std::string adapterClassName;
    std::string adSourceId;
    std::string adSourceName;
    std::string adSourceInstanceId;
    std::string adSourceInstanceName;
    int64_t latencyMillis = 0;
};

struct ResponseInfo {
    std::string responseId;
    std::string mediationAdapterClassName;
    std::optional<AdapterResponseInfo> loadedAdapterResponseInfo;
    std::string ToString() const;  // a JSON text, as the loaded-ad log lines print it
};

struct Reward {
    std::string type;
    double amount = 0;
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct AdSize {
    static constexpr int kFullWidth = -1;
    int width = 320;  // dp; kFullWidth for the screen's width
    int height = 50;  // dp
    static AdSize Banner() { return {}; }
    // The anchored adaptive banner of the current orientation for a width in dp.
    static AdSize AnchoredAdaptive(int widthDp);
};

}  // namespace engine::sdk
