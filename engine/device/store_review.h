#pragma once
// The store's in-app review: request a review flow, then launch it with what the request gave.
// Either step can fail (scripted by tests); answers come later on the main thread.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/device/call_log.h"

namespace engine {

enum class ReviewError { None, Unavailable, InvalidInfo };

// What a successful request hands to the launch; good for one launch.
struct ReviewInfo {
    int64_t id = 0;  // 0: no flow
    bool Valid() const { return id != 0; }
};

struct ReviewRequestResult {
    ReviewError error = ReviewError::None;
    ReviewInfo info;
};

class StoreReview {
  public:
    static void RequestReviewFlow(std::function<void(const ReviewRequestResult&)> done);
    // Fails with InvalidInfo for an info that is empty or already launched.
    static void LaunchReviewFlow(const ReviewInfo& info, std::function<void(ReviewError)> done);

    // Tests: the error the next requests / launches report (None: they succeed).
    static void ScriptRequestError(ReviewError e);
    static void ScriptLaunchError(ReviewError e);

    static std::string_view Name(ReviewError e);
    static int LaunchedCount();  // flows that reached the player
    static CallLog& Calls();
    static void Reset();
};

}  // namespace engine
