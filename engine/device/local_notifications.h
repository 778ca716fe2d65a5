#pragma once
// Local notifications: channels, a schedule of notifications by local date and time, cancel all,
// and the notification permission. The schedule lives in "local_notifications.json" in the data
// folder, so it survives a restart; the desktop never shows them.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/call_log.h"
#include "engine/time/clock.h"

namespace engine {

enum class NotificationImportance { Low, Default, High };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
};

struct LocalNotification {
    std::string title;
    std::string text;
    DateTime fireTime;
    std::optional<double> repeatIntervalSeconds;
    std::string smallIcon;
    std::string largeIcon;
    std::string intentData;
};

struct ScheduledNotification {
    int id = 0;
    std::string channelId;
    LocalNotification notification;
};

enum class NotificationPermissionStatus {
    NotRequested,
    RequestPending,
    Allowed,
    Denied,
    DeniedDontAskAgain,
};

// One ask for the notification permission; its status leaves RequestPending when answered.
class NotificationPermissionRequest {
  public:
    NotificationPermissionStatus Status() const { return status_; }

  private:
    friend class LocalNotifications;
    NotificationPermissionStatus status_ = NotificationPermissionStatus::RequestPending;
};

class LocalNotifications {
  public:
    // Registering an id again updates that channel.
    static void RegisterChannel(const NotificationChannel& channel);
    static std::optional<NotificationChannel> Channel(const std::string& id);

    // Removes every scheduled notification.
    static void CancelAll();

    // The new notification's id, or nothing when the channel is not registered.
    static std::optional<int> Schedule(const std::string& channelId, LocalNotification n);
    static std::vector<ScheduledNotification> Scheduled();

    static std::shared_ptr<NotificationPermissionRequest> RequestPermission();
    static NotificationPermissionStatus PermissionStatus();

    // The intent data of the notification that opened the app, if one did (never on the desktop
    // unless a test sets it).
    static std::optional<std::string> LastOpenedIntent();
    static void SetLastOpenedIntent(std::optional<std::string> data);

    // Reads the schedule file again, as a restart would. Loading drops one-off notifications
    // whose time has passed (the system delivered them).
    static void Reload();
    static std::filesystem::path FilePath();

    static CallLog& Calls();
    static void Reset();  // forgets what is in memory; the file stays

    // While one is alive, changes to the schedule are written once, when the last one ends (a
    // run of schedules writes the file once rather than once per notification).
    class Batch {
      public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };
};

}  // namespace engine
