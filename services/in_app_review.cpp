/*
 * Requests a review flow from the store and launches it with the info that comes back. The two
 * steps are chained callbacks, and an error in either is logged and opens the store page instead.
 * The callbacks capture nothing, so they do not need the component to stay alive.
 */
#include "services/in_app_review.h"

#include "engine/device/app_info.h"
#include "engine/device/launcher.h"
#include "engine/device/store_review.h"

using namespace engine;

void InAppReview::Awake() {
    instance_ = this;
}

void InAppReview::OnDestroy() {
    if (instance_.get() == this) instance_.reset();
}

void InAppReview::OpenStorePage() {
    Launcher::OpenUrl(std::string(kStoreUrl) + AppInfo::PackageName());
}

void InAppReview::StartRequestReview() {
    StoreReview::RequestReviewFlow([](const ReviewRequestResult& r) {
        if (r.error != ReviewError::None) {
            Log::Warningf("InAppReview: no review flow (", StoreReview::Name(r.error), ")");
            OpenStorePage();
            return;
        }
        StoreReview::LaunchReviewFlow(r.info, [](ReviewError e) {
            if (e == ReviewError::None) return;
            Log::Warningf("InAppReview: the review did not launch (", StoreReview::Name(e), ")");
            OpenStorePage();
        });
    });
}
