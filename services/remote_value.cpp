/*
 * Converts a boxed remote value to the type a reader asks for. The bool and number readers check
 * the non-text alternatives first, so the std::get on the string at their end cannot throw. Text
 * is trimmed and, for numbers, must parse to its last character; text that does not fit gives
 * false or zero.
 */
#include "services/remote_value.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// The bound is the largest double below 2^63, so the cast only sees values that fit; outside that
// range it would be undefined. 1e20 gives the int64 maximum, NaN and infinity give 0.
int64_t ClampToLong(double d) {
    if (!std::isfinite(d)) return 0;
    constexpr double kMax = 9.2233720368547748e18;
    if (d >= kMax) return std::numeric_limits<int64_t>::max();
    if (d <= -kMax) return std::numeric_limits<int64_t>::min();
    return int64_t(d);
}
}  // namespace

bool RemoteValue::AsBool() const {
    if (auto* b = std::get_if<bool>(&v_)) return *b;
    if (auto* l = std::get_if<int64_t>(&v_)) return *l != 0;
    if (auto* d = std::get_if<double>(&v_)) return *d != 0.0;
    std::string s = Trim(std::get<std::string>(v_));
    return s == "true" || s == "True" || s == "TRUE" || s == "1";
}

int64_t RemoteValue::AsLong() const {
    if (auto* l = std::get_if<int64_t>(&v_)) return *l;
    if (auto* b = std::get_if<bool>(&v_)) return *b ? 1 : 0;
    if (auto* d = std::get_if<double>(&v_)) return ClampToLong(*d);
    std::string s = Trim(std::get<std::string>(v_));
    int64_t out = 0;
    // Parsed as an integer first because a double loses digits above 2^53. Anything else goes
    // through AsDouble: "12.7" gives 12, "1e3" gives 1000, "abc" gives 0.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    if (ec == std::errc() && p == s.data() + s.size()) return out;
    return ClampToLong(AsDouble());
}

double RemoteValue::AsDouble() const {
    if (auto* d = std::get_if<double>(&v_)) return *d;
    if (auto* l = std::get_if<int64_t>(&v_)) return double(*l);
    if (auto* b = std::get_if<bool>(&v_)) return *b ? 1.0 : 0.0;
    std::string s = Trim(std::get<std::string>(v_));
    double out = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars also accepts "inf" and "nan", hence the finite check.
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out) ? out : 0.0;
}

std::string RemoteValue::AsString() const {
    if (auto* s = std::get_if<std::string>(&v_)) return *s;
    if (auto* b = std::get_if<bool>(&v_)) return *b ? "true" : "false";
    if (auto* l = std::get_if<int64_t>(&v_)) return std::to_string(*l);
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, std::get<double>(v_));
    return ec == std::errc() ? std::string(buf, p) : std::string();
}
