/*
 * Schedules notifications against a fixed clock and checks what is held in memory and what reaches
 * the file. A channel has to be registered before anything can be scheduled on it, and changes are
 * saved at once unless a Batch is open. Reset and Reload play the part of a restart: whatever the
 * tests see afterwards was read from disk. The permission tests run separately from the schedule
 * and pump frames until the answer arrives.
 */
#include <fstream>
#include <iterator>

#include "engine/device/local_notifications.h"
#include "engine/device/permissions.h"
#include "tests/engine/device/device_fixture.h"

using ::testing::HasSubstr;
using testing_support::ExpectError;

namespace engine::testing_device {
namespace {

// Every field has its own value, so the restart test can tell whether each one was saved.
const NotificationChannel kChannel{"channel_id", "Default Channel", "Generic notifications",
                                   NotificationImportance::High};

class DeviceNotifications : public DeviceTest {
  protected:
    // The fixed date keeps the fire times used below in the future, the earliest being 9:00 the
    // next day. The base TearDown puts the system clock back.
    void SetUp() override {
        DeviceTest::SetUp();
        // 10:37 local time, one hour east of UTC.
        Clock::Set(DateTime::FromLocal(2025, 1, 30, 9, 37, 0, 0), 60);
    }

    // Builds a notification for a full hour in 2025. The last argument is the offset in minutes
    // and matches the clock's 60, so hour 11 reads back as 11.
    static LocalNotification At(int month, int day, int hour, std::string title) {
        LocalNotification n;
        n.title = std::move(title);
        n.text = "Come back and play";
        n.fireTime = DateTime::FromLocal(2025, month, day, hour, 0, 0, 60);
        return n;
    }
};

TEST_F(DeviceNotifications, ScheduleSurvivesARestart) {
    LocalNotifications::RegisterChannel(kChannel);
    LocalNotifications::CancelAll();
    auto a = LocalNotifications::Schedule("channel_id", At(1, 31, 11, "Day one"));
    LocalNotification repeating = At(1, 31, 9, "Every day");
    // One day: 24 * 3600 seconds.
    repeating.repeatIntervalSeconds = 86400;
    repeating.intentData = "from=daily";
    auto b = LocalNotifications::Schedule("channel_id", repeating);
    ASSERT_TRUE(a && b);
    EXPECT_NE(*a, *b);

    LocalNotifications::Reset();  // the process ends; only the file remains
    auto list = LocalNotifications::Scheduled();
    ASSERT_EQ(list.size(), 2u);
    // The list keeps the order of scheduling, not of firing: the first entry is due at 11:00 and
    // the second at 9:00.
    EXPECT_EQ(list[0].id, *a);
    EXPECT_EQ(list[0].channelId, "channel_id");
    EXPECT_EQ(list[0].notification.title, "Day one");
    EXPECT_EQ(list[0].notification.text, "Come back and play");
    EXPECT_EQ(list[0].notification.fireTime, DateTime::FromLocal(2025, 1, 31, 11, 0, 0, 60));
    EXPECT_EQ(list[0].notification.fireTime.Hour(), 11);
    // A one-off has no interval at all, as opposed to an interval of 0.
    EXPECT_FALSE(list[0].notification.repeatIntervalSeconds);
    EXPECT_EQ(list[1].notification.repeatIntervalSeconds.value_or(0), 86400);
    EXPECT_EQ(list[1].notification.intentData, "from=daily");

    auto channel = LocalNotifications::Channel("channel_id");
    ASSERT_TRUE(channel);
    EXPECT_EQ(channel->name, "Default Channel");
    EXPECT_EQ(channel->description, "Generic notifications");
    EXPECT_EQ(channel->importance, NotificationImportance::High);

    // New ids keep counting after a restart.
    auto c = LocalNotifications::Schedule("channel_id", At(1, 31, 12, "Later"));
    ASSERT_TRUE(c);
    // Had the counter started over, the new id could match one that was loaded from the file.
    EXPECT_GT(*c, *b);
}

TEST_F(DeviceNotifications, ABatchWritesTheFileOnceWhenItEnds) {
    LocalNotifications::RegisterChannel(kChannel);
    // Reads the bytes on disk directly, since Scheduled would also show changes that are not yet
    // written.
    auto fileText = [] {
        std::ifstream in(LocalNotifications::FilePath());
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Taken after the channel is registered, so the comparison below starts from a file that
    // already has content.
    const std::string before = fileText();
    {
        LocalNotifications::Batch outer;
        LocalNotifications::CancelAll();
        {
            // The inner batch closes while the outer one is still open, so its end must not cause
            // a write.
            LocalNotifications::Batch inner;
            LocalNotifications::Schedule("channel_id", At(1, 31, 11, "Day one"));
        }
        LocalNotifications::Schedule("channel_id", At(2, 1, 11, "Day two"));
        EXPECT_EQ(fileText(), before) << "written only when the outer batch ends";
        // Memory is up to date inside the batch: the cancel and both schedules already show, and
        // only the writing waits.
        EXPECT_EQ(LocalNotifications::Scheduled().size(), 2u);
    }
    LocalNotifications::Reset();  // the process ends; only the file remains
    auto list = LocalNotifications::Scheduled();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].notification.title, "Day two");
}

TEST_F(DeviceNotifications, CancelAllIsSavedToo) {
    LocalNotifications::RegisterChannel(kChannel);
    LocalNotifications::Schedule("channel_id", At(1, 31, 11, "Day one"));
    LocalNotifications::CancelAll();
    // Discards what is in memory and reads the file, so an unsaved cancel would bring "Day one"
    // back.
    LocalNotifications::Reload();
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
    EXPECT_TRUE(LocalNotifications::Channel("channel_id")) << "channels outlive cancel-all";
}

TEST_F(DeviceNotifications, UnregisteredChannelSchedulesNothing) {
    ExpectError(
        "Local notifications: channel \"channel_id\" is not registered; \"Lost\" not scheduled");
    // The returned id is empty, which is how a caller learns that nothing was scheduled.
    EXPECT_FALSE(LocalNotifications::Schedule("channel_id", At(1, 31, 11, "Lost")));
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
    EXPECT_TRUE(Log::Contains("is not registered"));
}

TEST_F(DeviceNotifications, OneOffsDueWhileClosedAreGoneAfterRestart) {
    LocalNotifications::RegisterChannel(kChannel);
    LocalNotifications::Schedule("channel_id", At(1, 31, 11, "Tomorrow"));
    LocalNotifications::Schedule("channel_id", At(2, 1, 11, "Next month"));
    // 30 January 10:37 plus two days is 1 February 10:37, a day past the first notification and 23
    // minutes before the second.
    Clock::Advance(2 * 86400.0);  // past the first, before the second
    LocalNotifications::Reload();
    auto list = LocalNotifications::Scheduled();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].notification.title, "Next month");
}

TEST_F(DeviceNotifications, UnreadableFileIsKeptAsideAndTheGameGoesOn) {
    ExpectError(HasSubstr("local_notifications.json is not valid JSON"));
    { std::ofstream(LocalNotifications::FilePath()) << "{ not json"; }
    LocalNotifications::Reload();
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
    EXPECT_EQ(Log::Count("Local notifications:"), 1);
    // The unreadable file is renamed with ".bad-" and a further ending. The loop therefore looks
    // for a path that starts with this text instead of an exact name.
    auto bad = LocalNotifications::FilePath();
    bad += ".bad-";
    bool kept = false;
    for (auto& e : std::filesystem::directory_iterator(bad.parent_path()))
        kept |= e.path().string().rfind(bad.string(), 0) == 0;
    EXPECT_TRUE(kept);

    LocalNotifications::RegisterChannel(kChannel);
    EXPECT_TRUE(LocalNotifications::Schedule("channel_id", At(1, 31, 11, "Fresh")));
    // Reading back what was just saved shows that a good file has taken the place of the bad one.
    LocalNotifications::Reload();
    EXPECT_EQ(LocalNotifications::Scheduled().size(), 1u);
}

TEST_F(DeviceNotifications, PermissionRequestIsPendingUntilAnswered) {
    // Set explicitly so that the request has a question to ask. The scripted denial has to be in
    // place before the request is made.
    Permissions::SetState(Permission::Notifications, PermissionState::NotAsked);
    EXPECT_EQ(LocalNotifications::PermissionStatus(), NotificationPermissionStatus::NotRequested);
    Permissions::ScriptAnswer(Permission::Notifications, PermissionAnswer::Deny);
    auto req = LocalNotifications::RequestPermission();
    EXPECT_EQ(req->Status(), NotificationPermissionStatus::RequestPending);
    EXPECT_EQ(LocalNotifications::PermissionStatus(), NotificationPermissionStatus::RequestPending);
    // The answer arrives after the simulated latency, and the extra 0.1 s keeps frame rounding
    // from cutting it short.
    Pump(Device::Latency() + 0.1);
    EXPECT_EQ(req->Status(), NotificationPermissionStatus::Denied);
    EXPECT_EQ(LocalNotifications::PermissionStatus(), NotificationPermissionStatus::Denied);

    // A refusal does not stop the schedule from being handed over.
    LocalNotifications::RegisterChannel(kChannel);
    EXPECT_TRUE(LocalNotifications::Schedule("channel_id", At(1, 31, 11, "Still sent")));
}

TEST_F(DeviceNotifications, DesktopPermissionIsAllowed) {
    // No state or answer is scripted here, so the result comes from the defaults that the fixture
    // restored.
    auto req = LocalNotifications::RequestPermission();
    Pump(Device::Latency() + 0.1);
    EXPECT_EQ(req->Status(), NotificationPermissionStatus::Allowed);
}

}  // namespace
}  // namespace engine::testing_device
