/*
 * Imitates the store's two-step review flow. RequestReviewFlow gives out a numbered info and notes
 * it as open; LaunchReviewFlow accepts only an open number and uses it up, and both hand their
 * result to Device::Deliver instead of calling back directly. The result is fixed at the time of
 * the call, so scripting another error afterwards does not change an answer under way.
 */
#include "engine/device/store_review.h"

#include <set>

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/core/stand_in.h"
#include "engine/device/device.h"

namespace engine {
namespace {
struct World {
    ReviewError requestError = ReviewError::None;
    ReviewError launchError = ReviewError::None;
    std::set<int64_t> open;  // infos handed out and not yet launched
    int launched = 0;
    CallLog calls;
};
// An info from before a reset never names a new flow.
struct Infos {
    // Starts at 1 because 0 marks an empty info. If ids 1 and 2 were given out before a reset, the
    // next is 3, and the old ones are no longer in open.
    int64_t next = 1;
};
using Stand = StandIn<World, Infos>;
constexpr auto W = &Stand::Get;
}  // namespace

void StoreReview::RequestReviewFlow(std::function<void(const ReviewRequestResult&)> done) {
    W().calls.Add("RequestReviewFlow");
    ReviewRequestResult r;
    r.error = W().requestError;
    if (r.error == ReviewError::None) {
        r.info.id = Stand::Kept().next++;
        W().open.insert(r.info.id);
    } else {
        Log::Warningf("Store review: request failed: ", Name(r.error));
    }
    if (done) Device::Deliver([done = std::move(done), r] { done(r); });
}

void StoreReview::LaunchReviewFlow(const ReviewInfo& info, std::function<void(ReviewError)> done) {
    W().calls.Add("LaunchReviewFlow " + std::to_string(info.id));
    ReviewError e = W().launchError;
    // A bad info outweighs the scripted error.
    if (!info.Valid() || !W().open.count(info.id)) e = ReviewError::InvalidInfo;
    // Spent even when the launch fails: a second try with the same info reports InvalidInfo.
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
    static constexpr auto kNames =
        NamesOf<ReviewError>({{ReviewError::None, "None"},
                              {ReviewError::Unavailable, "Unavailable"},
                              {ReviewError::InvalidInfo, "InvalidInfo"}});
    return kNames.Name(e);
}

int StoreReview::LaunchedCount() {
    return W().launched;
}
CallLog& StoreReview::Calls() {
    return W().calls;
}

void StoreReview::Reset() {
    Stand::Reset();
}

}  // namespace engine
