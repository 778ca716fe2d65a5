#pragma once
// At every start: the earlier notifications go and thirty new ones come, one a day at about the
// current time of day, each with a title and text picked from the designer list.
#include <string>
#include <vector>

#include "engine/engine.h"

struct NotiContent {
    std::string Tittle;
    std::string Des;
};

struct NotificationConfig {
    std::vector<NotiContent> _notiContents;
    const std::vector<NotiContent>& NotiContents() const { return _notiContents; }
    // The game's own texts.
    static NotificationConfig Default();
};

class NotificationManager : public engine::Component {
  public:
    static constexpr int kDays = 30;

    NotificationConfig _data = NotificationConfig::Default();

    // The fire time of day `i` (1 to 30) for a start at `now`, in local calendar terms: the
    // current hour shifted by +1, -1, +2, -2 hours by turn, on the hour.
    static engine::DateTime FireTime(const engine::DateTime& now, int i);
    // Cancels the earlier notifications and schedules the thirty.
    void Schedule();

    void Start() override { Schedule(); }
};
