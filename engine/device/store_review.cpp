#include "engine/device/store_review.h"

#include <set>

#include "engine/core/log.h"
#include "engine/device/device.h"

namespace engine {
namespace {
ReviewError g_requestError = ReviewError::None;
ReviewError g_launchError = ReviewError::None;
int64_t g_nextInfo = 1;
std::set<int64_t> g_open;  // infos handed out and not yet launched
int g_launched = 0;
CallLog g_calls;
}  // namespace

void StoreReview::RequestReviewFlow(std::function<void(const ReviewRequestResult&)> done) {
    g_calls.Add("RequestReviewFlow");
    ReviewRequestResult r;
    r.error = g_requestError;
    if (r.error == ReviewError::None) {
        r.info.id = g_nextInfo++;
        g_open.insert(r.info.id);
    } else {
        Log::Warningf("Store review: request failed: ", Name(r.error));
    }
    if (done) Device::Deliver([done = std::move(done), r] { done(r); });
}

void StoreReview::LaunchReviewFlow(const ReviewInfo& info, std::function<void(ReviewError)> done) {
    g_calls.Add("LaunchReviewFlow " + std::to_string(info.id));
    ReviewError e = g_launchError;
    if (!info.Valid() || !g_open.count(info.id)) e = ReviewError::InvalidInfo;
    g_open.erase(info.id);
    if (e == ReviewError::None) {
        ++g_launched;
        Log::Info("Store review: review flow shown (desktop stand-in)");
    } else {
        Log::Warningf("Store review: launch failed: ", Name(e));
    }
    if (done) Device::Deliver([done = std::move(done), e] { done(e); });
}

void StoreReview::ScriptRequestError(ReviewError e) {
    g_requestError = e;
}
void StoreReview::ScriptLaunchError(ReviewError e) {
    g_launchError = e;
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
    return g_launched;
}
CallLog& StoreReview::Calls() {
    return g_calls;
}

void StoreReview::Reset() {
    g_requestError = g_launchError = ReviewError::None;
    g_open.clear();
    g_launched = 0;
    g_calls.Clear();
}

}  // namespace engine
