/*
 * Puts the engine's local notifications behind one component. Initialize registers the channel
 * that SendNotification schedules on, so it belongs before the first send. Initialize and
 * RequestPermision share PermissionRoutine, which keeps its request in `request`, where
 * IsPermissionGranted later reads the outcome.
 */
#include "services/notification_helper.h"

using namespace engine;

void NotificationHelper::Awake() {
    instance_ = this;
}

void NotificationHelper::OnDestroy() {
    // Only the current holder clears the slot, so destroying an older helper leaves a newer one in
    // place.
    if (instance_.get() == this) instance_.reset();
}

void NotificationHelper::Initialize(bool cancelPendingNotifications) {
    if (!initialized) {
        LocalNotifications::RegisterChannel(
            {channelID, kChannelName, kChannelDescription, NotificationImportance::High});
        initialized = true;
    }
    if (cancelPendingNotifications) LocalNotifications::CancelAll();
    if (LocalNotifications::PermissionStatus() == NotificationPermissionStatus::NotRequested)
        StartCoroutine(PermissionRoutine(nullptr));
}

std::optional<int> NotificationHelper::SendNotification(
    const std::string& title, const std::string& text, double timeDelayFromNow,
    const std::string& smallIcon, const std::string& largeIcon, const std::string& customData,
    std::optional<double> repeatInterval) {
    LocalNotification n;
    n.title = title;
    n.text = text;
    n.repeatIntervalSeconds = repeatInterval;
    // The large icon travels with the small one: a largeIcon given alone is not passed on.
    if (!smallIcon.empty()) {
        n.smallIcon = smallIcon;
        n.largeIcon = largeIcon;
    }
    if (!customData.empty()) n.intentData = customData;
    // The delay is in seconds, so 3600 fires one hour from now.
    n.fireTime = Clock::Now().AddSeconds(timeDelayFromNow);
    return LocalNotifications::Schedule(channelID, n);
}

void NotificationHelper::RequestPermision(PermissionDone completeMethod) {
    StartCoroutine(PermissionRoutine(std::move(completeMethod)));
}

Routine NotificationHelper::PermissionRoutine(PermissionDone done) {
    // A later ask replaces `request`, and a wait already running then watches the new one.
    request = LocalNotifications::RequestPermission();
    // The wait reads the request through this component, so it holds no share of it.
    Ref<NotificationHelper> self(this);
    co_await WaitUntil([self] {
        return !self || !self->request ||
               self->request->Status() != NotificationPermissionStatus::RequestPending;
    });
    // Initialize passes an empty callback, hence the test of `done`.
    if (done && request) done(request->Status());
}

bool NotificationHelper::IsPermissionGranted() const {
    // False until a request made through this component has been allowed.
    return request && request->Status() == NotificationPermissionStatus::Allowed;
}

std::optional<std::string> NotificationHelper::AppWasOpenFromNotification() const {
    return LocalNotifications::LastOpenedIntent();
}
