/*
 * Replaces the pending notifications with a new set on each Schedule call. It needs a
 * NotificationHelper, whose Initialize(true) cancels the old ones; the loop then sends one per
 * day, timed by FireTime and worded by a random pick.
 */
#include "services/notification_manager.h"

#include "engine/core/random.h"
#include "services/notification_helper.h"

using namespace engine;

NotificationConfig NotificationConfig::Default() {
    return {{
        {"One tap. One second.", "Today's mini-games are waiting for you!"},
        {"Can you beat the next level?", "A new challenge is one tap away."},
        {"Your tickets miss you", "Come back and win a few more."},
        {"Quick break?", "Play a mini-game in under a minute."},
        {"New day, new wins", "Keep your streak going!"},
    }};
}

DateTime NotificationManager::FireTime(const DateTime& now, int i) {
    // Started at 23:40 on 30 June, day 1 asks for June 31 at hour 24, which the calendar turns
    // into 2 July, 00:00.
    static constexpr int kShift[4] = {-2, +1, -1, +2};  // by i mod 4
    // Whole local days and hours from the local date: a shift past midnight lands in the
    // neighbouring day, and month and year ends come out of the calendar.
    return DateTime::FromLocal(now.Year(), now.Month(), now.Day() + i, now.Hour() + kShift[i % 4],
                               0, 0, now.offsetMinutes);
}

void NotificationManager::Schedule() {
    NotificationHelper* helper = NotificationHelper::Instance();
    if (!helper) {
        Log::Error("NotificationManager: no notification helper");
        return;
    }
    LocalNotifications::Batch batch;
    helper->Initialize(true);
    const DateTime now = Clock::Now();
    const auto& texts = _data.NotiContents();
    for (int i = 1; i <= kDays; ++i) {
        // The old notifications are already cancelled by now, so an empty list leaves none
        // scheduled.
        if (texts.empty()) {
            Log::Errorf("NotificationManager: no notification texts for day ", i);
            continue;
        }
        // Picks are independent, so the same text can come on successive days.
        const NotiContent& c = texts[size_t(Random::Range(0, int(texts.size())))];
        // A day that fails is logged and the loop goes on.
        if (!helper->SendNotification(c.Tittle, c.Des, FireTime(now, i).SecondsSince(now)))
            Log::Errorf("NotificationManager: day ", i, " could not be scheduled");
    }
}
