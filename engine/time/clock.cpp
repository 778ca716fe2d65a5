/*
 * Breaks an instant, kept as Unix milliseconds plus an offset in minutes, into calendar fields,
 * converts it to and from ISO text, and supplies the current time. The date fields come from a day
 * number floored in that offset, the time fields from the milliseconds left over in that day, and
 * nothing is cached between calls. The current time comes from a fixed clock kept as engine-local
 * state while its flag is set, and from the system otherwise.
 */
#include "engine/time/clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/core/engine.h"

namespace engine {
namespace {
// A clock set by hand belongs to the running engine; with none running, or none set, the
// system's answers.
struct FixedClock {
    bool set = false;
    int64_t ms = 0;
    int offset = 0;
};
// Folds "no engine state" and "switched back to the system" into null, so callers test only the
// pointer.
const FixedClock* Fixed() {
    const FixedClock* f = Engine::CurrentLocalIfAny<FixedClock>();
    return f && f->set ? f : nullptr;
}

int64_t SystemMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
int SystemOffsetMinutes(int64_t ms) {
    // The offset is looked up for this very instant, so daylight saving follows the date asked
    // about. tm_gmtoff is in seconds east of UTC.
    std::time_t t = std::time_t(ms / 1000);
    std::tm lt{};
    localtime_r(&t, &lt);
    return int(lt.tm_gmtoff / 60);
}
// Civil date from days since epoch (proleptic Gregorian).
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    // Counts days from 0000-03-01 instead of 1970-01-01. With years starting in March the leap day
    // falls last and cannot shift the other months.
    z += 719468;
    // An era is 400 years, or 146097 days. The negative branch makes the division round down,
    // which keeps doe within 0..146096.
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    unsigned doe = unsigned(z - era * 146097);
    unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t yy = int64_t(yoe) + era * 400;
    unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0, so 10 and 11 are January and February of the next civil year.
    // Day 0 gives doy 306 and mp 10, hence 1 January, and y goes from 1969 to 1970.
    unsigned mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(yy + (m <= 2));
}
// Inverse of CivilFromDays, with the same March-based year. A day past the month's end runs on
// into the next month.
int64_t DaysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    unsigned yoe = unsigned(y - era * 400);
    unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + int64_t(doe) - 719468;
}
int64_t FloorDiv(int64_t a, int64_t b) {
    // Plain division truncates toward zero, which would put the last moments of 1969 on day 0;
    // here -1 ms gives day -1.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
}  // namespace

int64_t DateTime::DayNumber() const {
    return FloorDiv(unixMs + int64_t(offsetMinutes) * 60000, 86400000);
}
int DateTime::Year() const {
    int y, m, d;
    CivilFromDays(DayNumber(), y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    CivilFromDays(DayNumber(), y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    CivilFromDays(DayNumber(), y, m, d);
    return d;
}
int DateTime::DayOfYear() const {
    return int(DayNumber() - DaysFromCivil(Year(), 1, 1)) + 1;
}
int DateTime::DayOfWeek() const {
    // The remainder is -6..6, and adding 11 makes it positive and lines up the weekdays: day 0
    // gives 4 (Thursday), day -1 gives 3.
    return int(((DayNumber() % 7) + 11) % 7);
}  // 1970-01-01 was a Thursday
static int64_t MsOfDay(const DateTime& t) {
    // Stays within 0..86399999 even before 1970, because DayNumber rounds down.
    return (t.unixMs + int64_t(t.offsetMinutes) * 60000) - t.DayNumber() * 86400000;
}
int DateTime::Hour() const {
    return int(MsOfDay(*this) / 3600000);
}
int DateTime::Minute() const {
    return int(MsOfDay(*this) / 60000 % 60);
}
int DateTime::Second() const {
    return int(MsOfDay(*this) / 1000 % 60);
}
DateTime DateTime::AddSeconds(double s) const {
    // Rounds to the nearest millisecond and keeps the offset, even across a daylight-saving
    // change.
    return {unixMs + int64_t(std::llround(s * 1000.0)), offsetMinutes};
}
DateTime DateTime::Date() const {
    return {unixMs - MsOfDay(*this), offsetMinutes};
}

std::string DateTime::FileStamp() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", Year(), Month(), Day(), Hour(),
                  Minute(), Second());
    return buf;
}

std::string DateTime::ToIso() const {
    char buf[48];
    int ms = int(MsOfDay(*this) % 1000);
    if (offsetMinutes == 0) {
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", Year(), Month(),
                      Day(), Hour(), Minute(), Second(), ms);
    } else {
        // The sign is printed on its own, so the parts must be positive: -90 becomes "-01:30".
        int o = std::abs(offsetMinutes);
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03d%c%02d:%02d", Year(),
                      Month(), Day(), Hour(), Minute(), Second(), ms, offsetMinutes < 0 ? '-' : '+',
                      o / 60, o % 60);
    }
    return buf;
}

std::optional<DateTime> DateTime::ParseIso(const std::string& s) {
    int y, mo, d, h = 0, mi = 0, se = 0, n = 0;
    // %n stores how far the match got and is not counted in the result. A time without seconds
    // matches only five fields, falls back to the date alone, and is then rejected at its 'T'.
    if (std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &se, &n) < 6) {
        if (std::sscanf(s.c_str(), "%4d-%2d-%2d%n", &y, &mo, &d, &n) < 3) return std::nullopt;
    }
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || se > 60) return std::nullopt;
    size_t i = size_t(n);
    int ms = 0;
    if (i < s.size() && s[i] == '.') {
        ++i;
        int digits = 0;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            // Digits past the third are skipped and short fractions padded: ".5" is 500 ms,
            // ".123456" is 123 ms.
            if (digits < 3) ms = ms * 10 + (s[i] - '0');
            ++digits;
            ++i;
        }
        for (; digits < 3; ++digits)
            ms *= 10;
    }
    int offset = 0;
    if (i < s.size()) {
        if (s[i] == 'Z') {
            ++i;
        } else if (s[i] == '+' || s[i] == '-') {
            int oh = 0, om = 0;
            // Minutes may be left out: "+02" gives an offset of 120.
            if (std::sscanf(s.c_str() + i + 1, "%2d:%2d", &oh, &om) < 1) return std::nullopt;
            offset = (oh * 60 + om) * (s[i] == '-' ? -1 : 1);
            i = s.size();
        } else {
            return std::nullopt;
        }
    }
    return FromLocal(y, mo, d, h, mi, se, offset).AddSeconds(ms / 1000.0);
}

DateTime DateTime::FromLocal(int y, int mo, int d, int h, int mi, int se, int offsetMinutes) {
    int64_t localMs = (DaysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + se) * 1000;
    // Local time is ahead of UTC by the offset, so it is subtracted: 13:05 at +60 is 12:05 UTC.
    return {localMs - int64_t(offsetMinutes) * 60000, offsetMinutes};
}

DateTime Clock::UtcNow() {
    const FixedClock* f = Fixed();
    return {f ? f->ms : SystemMs(), 0};
}
DateTime Clock::Now() {
    const FixedClock* f = Fixed();
    // Read once, so the offset belongs to the same instant that is returned.
    int64_t ms = f ? f->ms : SystemMs();
    return {ms, f ? f->offset : SystemOffsetMinutes(ms)};
}
void Clock::Set(DateTime utc, int off) {
    // Only the instant of utc is used; the local offset comes from the second argument.
    Engine::CurrentLocal<FixedClock>() = {true, utc.unixMs, off};
}
void Clock::Advance(double s) {
    if (Fixed()) Engine::CurrentLocal<FixedClock>().ms += int64_t(std::llround(s * 1000.0));
}
void Clock::UseSystem() {
    // The stored instant remains but is ignored, so Advance does nothing until the next Set.
    if (FixedClock* f = Engine::CurrentLocalIfAny<FixedClock>()) f->set = false;
}
bool Clock::IsFixed() {
    return Fixed() != nullptr;
}

}  // namespace engine
