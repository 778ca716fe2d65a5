#include "engine/sdk/call_log.h"

#include <deque>
#include <mutex>

#include "engine/core/stand_in.h"
#include "engine/sdk/sdk_clock.h"

namespace engine::sdk {
namespace {
// A long desktop session must not grow without bound; tests stay far below this.
constexpr size_t kMaxCalls = 50000;

struct World {
    std::deque<SdkCall> calls;
    uint64_t seq = 0;
};
struct Lock {
    std::mutex mutex;
};
using Stand = StandIn<World, Lock>;
constexpr auto W = &Stand::Get;

std::mutex& Mutex() {
    return Stand::Kept().mutex;
}
}  // namespace

std::string SdkCall::ToString() const {
    std::string s = sdk + "." + name + "(";
    for (size_t i = 0; i < args.size(); ++i)
        s += (i ? ", " : "") + args[i];
    return s + ")";
}

void CallLog::Record(std::string sdk, std::string name, std::vector<std::string> args) {
    std::lock_guard lock(Mutex());
    // Numbering starts at 1 and goes on when old calls are dropped: after 50001 calls the oldest
    // one left has number 2.
    W().calls.push_back(
        {++W().seq, std::move(sdk), std::move(name), std::move(args), SdkClock::Now()});
    if (W().calls.size() > kMaxCalls) W().calls.pop_front();
}

std::vector<SdkCall> CallLog::All() {
    std::lock_guard lock(Mutex());
    return {W().calls.begin(), W().calls.end()};
}

std::vector<SdkCall> CallLog::Of(std::string_view sdk) {
    std::lock_guard lock(Mutex());
    std::vector<SdkCall> out;
    for (auto& c : W().calls)
        if (c.sdk == sdk) out.push_back(c);
    return out;
}

std::vector<std::string> CallLog::Names(std::string_view sdk) {
    std::vector<std::string> out;
    // Of takes the lock, so this method must not: a std::mutex cannot be locked twice by one
    // thread.
    for (auto& c : Of(sdk))
        out.push_back(c.name);
    return out;
}

int CallLog::Count(std::string_view sdk, std::string_view name) {
    std::lock_guard lock(Mutex());
    int n = 0;
    for (auto& c : W().calls)
        if (c.sdk == sdk && c.name == name) ++n;
    return n;
}

void CallLog::Clear() {
    std::lock_guard lock(Mutex());
    Stand::Reset();
}

}  // namespace engine::sdk
