#include "engine/device/store_review.h"

#include <set>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/device/device.h"

namespace engine {
namespace {
// This engine's copy: a new Engine starts from here.
struct World {
    ReviewError requestError = ReviewError::None;
    ReviewError launchError = ReviewError::None;
    int64_t nextInfo = 1;
    std::set<int64_t> open;  // infos handed out and not yet launched
    int launched = 0;
    CallLog calls;
};
World& W() {
    return Engine::CurrentLocal<World>();
}
}  // namespace

void StoreReview::RequestReviewFlow(std::function<void(const ReviewRequestResult&)> done) {
    W().calls.Add("RequestReviewFlow");
    ReviewRequestResult r;
    r.error = W().requestError;
    if (r.error == ReviewError::None) {
        r.info.id = W().nextInfo++;
        W().open.insert(r.info.id);
    } else {
        Log::Warningf("Store review: request failed: ", Name(r.error));
    }
    if (done) Device::Deliver([done = std::move(done), r] { done(r); });
}

void StoreReview::LaunchReviewFlow(const ReviewInfo& info, std::function<void(ReviewError)> done) {
    W().calls.Add("LaunchReviewFlow " + std::to_string(info.id));
    ReviewError e = W().launchError;
    if (!info.Valid() || !W().open.count(info.id)) e = ReviewError::InvalidInfo;
    W().open.erase(info.id);
    if (e == ReviewError::None) {
        ++W().launched;
        Log::Info("Store review: review flow shown (desktop stand-in)");
    } else {
        Log::Warningf("Store review: launch failed: ", Name(e));
    }
    if (done) Device::Deliver([done = std::move(done), e] { done(e); });
}

void StoreReview::ScriptRequestError(ReviewError e) {
    W().requestError = e;
}
void StoreReview::ScriptLaunchError(ReviewError e) {
    W().launchError = e;
}

std::string_view StoreReview::Name(ReviewError e) {
    switch (e) {
        case ReviewError::None:
            return "None";
        case ReviewError::Unavailable:
            return "Unavailable";
        case ReviewError::InvalidInfo:
            return "InvalidInfo";
    }
    return "None";
}

int StoreReview::LaunchedCount() {
    return W().launched;
}
CallLog& StoreReview::Calls() {
    return W().calls;
}

void StoreReview::Reset() {
    W().requestError = W().launchError = ReviewError::None;
    W().open.clear();
    W().launched = 0;
    W().calls.Clear();
}

}  // namespace engine
