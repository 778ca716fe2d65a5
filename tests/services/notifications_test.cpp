// Local notifications: thirty a day at each start, the earlier ones cancelled, the permission
// asked once, fire times by the local calendar.
#include "engine/device/local_notifications.h"
#include "engine/device/permissions.h"
#include "engine/time/clock.h"
#include "services/notification_helper.h"
#include "services/notification_manager.h"
#include "support/harness.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// Starts the notification components under a clock the test sets, then reads back what was
// scheduled.
class ServicesNotifications : public EngineTest {
  protected:
    // Set the clock and the permission state before calling this, because scheduling happens
    // during the two frames stepped here.
    NotificationManager* Start() {
        GameObject* g = GameObject::Create("Services");
        g->AddComponent<NotificationHelper>();
        auto* m = g->AddComponent<NotificationManager>();
        Frames(2);
        return m;
    }
    // Gives the fire times as text in the order they were scheduled, so index 0 is day 1. The
    // offset is changed on a copy, and before the calendar getters are read, so the scheduled
    // entries stay as they were.
    static std::vector<std::string> Local(int offsetMinutes) {
        std::vector<std::string> out;
        for (auto& s : LocalNotifications::Scheduled()) {
            DateTime t = s.notification.fireTime;
            t.offsetMinutes = offsetMinutes;
            char buf[32];
            std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d", t.Year(), t.Month(), t.Day(),
                          t.Hour(), t.Minute());
            out.push_back(buf);
        }
        return out;
    }
    // The clock goes back to the system's so that a time set here does not carry over into the
    // next test.
    void TearDown() override {
        Clock::UseSystem();
        EngineTest::TearDown();
    }
};

TEST_F(ServicesNotifications, ThirtyADayOnTheShiftedHourByTheLocalCalendar) {
    struct Case {
        DateTime start;
        int offset;
        std::vector<std::pair<int, std::string>> expect;  // day index (1-based), local fire time
    };
    // Minutes are dropped and the hour shifts by +1, -1, +2, -2 in turn: from 10:37 the days fire
    // at 11, 9, 12, 8 and again 11. A shift may cross midnight: from 23:20 on the 10th, day 1 is
    // 24:00 on the 11th, so 00:00 on the 12th. Thirty days from January 30 pass a 28-day February
    // and land on March 1.
    const Case cases[] = {
        {DateTime::FromLocal(2027, 3, 10, 10, 37, 0, 120),
         120,
         {{1, "2027-03-11 11:00"},
          {2, "2027-03-12 09:00"},
          {3, "2027-03-13 12:00"},
          {4, "2027-03-14 08:00"},
          {5, "2027-03-15 11:00"}}},
        {DateTime::FromLocal(2027, 3, 10, 23, 20, 0, -300),
         -300,
         {{1, "2027-03-12 00:00"}, {3, "2027-03-14 01:00"}}},
        {DateTime::FromLocal(2027, 1, 30, 12, 0, 0, 0), 0, {{30, "2027-03-01 11:00"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start.ToIso());
        Clock::Set(c.start, c.offset);
        LocalNotifications::Reset();
        // The cases share one engine, so the thirty entries of the case before must go, or the
        // size and the indexes below would be off.
        LocalNotifications::CancelAll();
        Start();
        std::vector<std::string> got = Local(c.offset);
        // Must stop the test on failure, since the lines below index into the list.
        ASSERT_EQ(got.size(), 30u);
        for (auto& [day, when] : c.expect)
            EXPECT_EQ(got[size_t(day - 1)], when) << "day " << day;
        for (auto& s : LocalNotifications::Scheduled()) {
            EXPECT_EQ(s.channelId, "channel_id");
            EXPECT_FALSE(s.notification.title.empty());
        }
    }
}

TEST_F(ServicesNotifications, EachStartReplacesTheScheduleAndAsksThePermissionOnce) {
    Clock::Set(DateTime::FromLocal(2027, 3, 10, 10, 37, 0, 0), 0);
    Permissions::SetState(Permission::Notifications, PermissionState::NotAsked);
    // The log may already hold calls from the engine's own start, so the checks compare against
    // these counts and not against fixed numbers.
    const int asked = LocalNotifications::Calls().Count("RequestPermission");
    const int cancelled = LocalNotifications::Calls().Count("CancelAll");
    Start();
    Seconds(3.0f);  // the permission is answered
    EXPECT_NE(LocalNotifications::PermissionStatus(), NotificationPermissionStatus::NotRequested);
    EXPECT_EQ(LocalNotifications::Calls().Count("RequestPermission"), asked + 1);
    EXPECT_EQ(LocalNotifications::Calls().Count("CancelAll"), cancelled + 1);
    // A new engine is a new launch: its call log starts empty and its clock must be set again.
    RestartEngine();
    Clock::Set(DateTime::FromLocal(2027, 3, 12, 10, 37, 0, 0), 0);
    Start();
    Seconds(1.0f);
    // Sixty here would mean that the second start added to the first schedule.
    EXPECT_EQ(LocalNotifications::Scheduled().size(), 30u);  // the earlier thirty went
    EXPECT_EQ(LocalNotifications::Calls().Count("CancelAll"), 1);
    EXPECT_EQ(LocalNotifications::Calls().Count("RequestPermission"), 0);  // not again
}

TEST_F(ServicesNotifications, AnEmptyTextListSchedulesNothingAndSaysSoForEachDay) {
    testing_support::ExpectError(::testing::HasSubstr("no notification texts"));
    GameObject* g = GameObject::Create("Services");
    // The object stays inactive while it is put together, so the texts are emptied before the
    // manager starts and schedules from them.
    g->SetActive(false);
    g->AddComponent<NotificationHelper>();
    g->AddComponent<NotificationManager>()->_data._notiContents.clear();
    g->SetActive(true);
    Frames(2);
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
}

}  // namespace
