#pragma once
// Debug log: info, warning and error lines with an on/off switch; tests capture the lines.
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
  public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Concatenates its arguments with operator<< (Log::Infof("x=", x)).
    template <class... A>
    static void Infof(const A&... a) {
        Info(Concat(a...));
    }
    template <class... A>
    static void Warningf(const A&... a) {
        Warning(Concat(a...));
    }
    template <class... A>
    static void Errorf(const A&... a) {
        Error(Concat(a...));
    }

    // When off, nothing is written or captured (the start-up loader's debug switch).
    static void SetEnabled(bool on);
    static bool Enabled();

    // Capture: every written line is also kept until cleared (used by tests).
    static void StartCapture();
    static void StopCapture();
    static const std::vector<LogLine>& Captured();
    static void ClearCaptured();
    static bool Contains(std::string_view fragment);
    static int Count(std::string_view fragment);

    // Echo to stderr (on by default; tests may silence it).
    static void SetEcho(bool on);

    // One observer sees every written line as it is written (the test harness watches errors).
    using Observer = void (*)(const LogLine& line);
    static void SetObserver(Observer fn);

    template <class... A>
    static std::string Concat(const A&... a) {
        std::ostringstream s;
        (s << ... << a);
        return s.str();
    }
};

}  // namespace engine
