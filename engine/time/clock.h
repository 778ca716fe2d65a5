#pragma once
// Wall-clock dates (UTC and local) from an injectable clock, so tests can set the date.
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// An instant with the local-time offset it was read with. Fields are broken down in that offset.
struct DateTime {
    int64_t unixMs = 0;     // milliseconds since 1970-01-01T00:00:00Z
    int offsetMinutes = 0;  // local offset from UTC used for the broken-down fields

    int Year() const;
    int Month() const;  // 1..12
    int Day() const;    // 1..31
    int Hour() const;
    int Minute() const;
    int Second() const;
    int DayOfYear() const;  // 1..366
    int DayOfWeek() const;  // 0 = Sunday
    // Days since 1970-01-01 in this offset: a calendar-day number that grows across months.
    int64_t DayNumber() const;

    DateTime AddSeconds(double s) const;
    DateTime AddDays(double d) const { return AddSeconds(d * 86400.0); }
    DateTime Date() const;  // midnight of the same local day
    double SecondsSince(const DateTime& earlier) const {
        return double(unixMs - earlier.unixMs) / 1000.0;
    }

    // ISO-8601 with offset, e.g. 2026-12-27T13:05:00.000+01:00 (Z for UTC).
    std::string ToIso() const;
    static std::optional<DateTime> ParseIso(const std::string& text);
    // 20261227-130500: a time for file names, in this offset.
    std::string FileStamp() const;
    static DateTime FromLocal(int year, int month, int day, int hour = 0, int minute = 0,
                              int second = 0, int offsetMinutes = 0);

    bool operator==(const DateTime& o) const { return unixMs == o.unixMs; }
    auto operator<=>(const DateTime& o) const { return unixMs <=> o.unixMs; }
};

class Clock {
  public:
    static DateTime UtcNow();
    static DateTime Now();  // local time
    // Tests: fix the clock at an instant (and local offset); it then moves only by Advance.
    static void Set(DateTime utc, int localOffsetMinutes = 0);
    static void Advance(double seconds);
    static void UseSystem();
    static bool IsFixed();
};

}  // namespace engine
