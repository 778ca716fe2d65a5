#include "engine/sdk/call_log.h"

#include <deque>
#include <mutex>

#include "engine/sdk/sdk_clock.h"

namespace engine::sdk {
namespace {
// A long desktop session must not grow without bound; tests stay far below this.
constexpr size_t kMaxCalls = 50000;

std::mutex g_mutex;
std::deque<SdkCall> g_calls;
uint64_t g_seq = 0;
}  // namespace

std::string SdkCall::ToString() const {
    std::string s = sdk + "." + name + "(";
    for (size_t i = 0; i < args.size(); ++i)
        s += (i ? ", " : "") + args[i];
    return s + ")";
}

void CallLog::Record(std::string sdk, std::string name, std::vector<std::string> args) {
    std::lock_guard lock(g_mutex);
    g_calls.push_back({++g_seq, std::move(sdk), std::move(name), std::move(args), SdkClock::Now()});
    if (g_calls.size() > kMaxCalls) g_calls.pop_front();
}

std::vector<SdkCall> CallLog::All() {
    std::lock_guard lock(g_mutex);
    return {g_calls.begin(), g_calls.end()};
}

std::vector<SdkCall> CallLog::Of(std::string_view sdk) {
    std::lock_guard lock(g_mutex);
    std::vector<SdkCall> out;
    for (auto& c : g_calls)
        if (c.sdk == sdk) out.push_back(c);
    return out;
}

std::vector<std::string> CallLog::Names(std::string_view sdk) {
    std::vector<std::string> out;
    for (auto& c : Of(sdk))
        out.push_back(c.name);
    return out;
}

int CallLog::Count(std::string_view sdk, std::string_view name) {
    std::lock_guard lock(g_mutex);
    int n = 0;
    for (auto& c : g_calls)
        if (c.sdk == sdk && c.name == name) ++n;
    return n;
}

void CallLog::Clear() {
    std::lock_guard lock(g_mutex);
    g_calls.clear();
    g_seq = 0;
}

}  // namespace engine::sdk
