#pragma once
// The local-notification front: one channel, cancelling what was scheduled, the permission ask
// and sending.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/device/local_notifications.h"
#include "engine/engine.h"

class NotificationHelper : public engine::Component {
  public:
    static NotificationHelper* Instance() { return instance_.get(); }
    static constexpr const char* kChannelId = "channel_id";
    static constexpr const char* kChannelName = "Default Channel";
    static constexpr const char* kChannelDescription = "Generic notifications";

    std::string channelID = kChannelId;
    bool initialized = false;
    std::shared_ptr<engine::NotificationPermissionRequest> request;

    using PermissionDone = std::function<void(engine::NotificationPermissionStatus)>;

    // Registers the channel on the first call, cancels what was scheduled when asked, and asks
    // for the permission when it was never asked (not again at every start).
    void Initialize(bool cancelPendingNotifications);
    // The notification's id, or nothing when it could not be scheduled.
    std::optional<int> SendNotification(const std::string& title, const std::string& text,
                                        double timeDelayFromNow, const std::string& smallIcon = "",
                                        const std::string& largeIcon = "",
                                        const std::string& customData = "",
                                        std::optional<double> repeatInterval = std::nullopt);
    void RequestPermision(PermissionDone completeMethod);
    bool IsPermissionGranted() const;
    std::optional<std::string> AppWasOpenFromNotification() const;

    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Routine PermissionRoutine(PermissionDone done);
    static inline engine::Ref<NotificationHelper> instance_;
};
