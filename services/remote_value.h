#pragma once
// A remote value boxed in its record's type. Unboxing as another type converts the way a
// reader would expect (a number as a switch is "not zero"); it never throws.
#include <cstdint>
#include <string>
#include <variant>

class RemoteValue {
  public:
    RemoteValue() = default;
    RemoteValue(bool v) : v_(v) {}
    RemoteValue(double v) : v_(v) {}
    RemoteValue(int64_t v) : v_(v) {}
    RemoteValue(std::string v) : v_(std::move(v)) {}
    RemoteValue(const char* v) : v_(std::string(v)) {}

    bool IsBool() const { return std::holds_alternative<bool>(v_); }
    bool IsDouble() const { return std::holds_alternative<double>(v_); }
    bool IsLong() const { return std::holds_alternative<int64_t>(v_); }
    bool IsString() const { return std::holds_alternative<std::string>(v_); }

    bool AsBool() const;
    int64_t AsLong() const;
    double AsDouble() const;
    std::string AsString() const;

    bool operator==(const RemoteValue&) const = default;

  private:
    std::variant<bool, double, int64_t, std::string> v_ = false;
};
