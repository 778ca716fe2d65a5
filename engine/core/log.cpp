/*
 * Writes log lines to stderr, keeps them in a list while capture is on, and passes them to one
 * observer. The switches, the list and the observer are process-wide; Write reads them under one
 * mutex, then calls the observer after releasing it.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::mutex g_mutex;
bool g_enabled = true;
bool g_echo = true;
bool g_capture = false;
std::vector<LogLine> g_lines;
Log::Observer g_observer = nullptr;
const char* Prefix(LogLevel l) {
    switch (l) {
        case LogLevel::Info:
            return "";
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
    }
    return "";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    Observer observer;
    {
        std::lock_guard lock(g_mutex);
        if (!g_enabled) return;
        // The length is passed explicitly because a string_view need not end in a null character.
        if (g_echo) std::fprintf(stderr, "%s%.*s\n", Prefix(level), int(text.size()), text.data());
        if (g_capture) g_lines.push_back({level, std::string(text)});
        observer = g_observer;
    }
    // Outside the lock, so an observer may itself log.
    if (observer) observer(LogLine{level, std::string(text)});
}
void Log::SetObserver(Observer fn) {
    std::lock_guard lock(g_mutex);
    g_observer = fn;
}
void Log::SetEnabled(bool on) {
    std::lock_guard lock(g_mutex);
    g_enabled = on;
}
bool Log::Enabled() {
    std::lock_guard lock(g_mutex);
    return g_enabled;
}
void Log::StartCapture() {
    std::lock_guard lock(g_mutex);
    g_capture = true;
    // Starting a capture drops the lines of an earlier one.
    g_lines.clear();
}
void Log::StopCapture() {
    std::lock_guard lock(g_mutex);
    // The lines stay, so they can still be counted after capture ends.
    g_capture = false;
}
const std::vector<LogLine>& Log::Captured() {
    return g_lines;
}
void Log::ClearCaptured() {
    std::lock_guard lock(g_mutex);
    g_lines.clear();
}
bool Log::Contains(std::string_view f) {
    return Count(f) > 0;
}
int Log::Count(std::string_view f) {
    std::lock_guard lock(g_mutex);
    int n = 0;
    // Counts lines, not occurrences: a line holding the fragment twice adds one.
    for (auto& l : g_lines)
        if (l.text.find(f) != std::string::npos) ++n;
    return n;
}
void Log::SetEcho(bool on) {
    std::lock_guard lock(g_mutex);
    g_echo = on;
}

}  // namespace engine
