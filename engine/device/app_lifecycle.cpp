/*
 * Holds the pause state and tells listeners when it changes. State and call log belong to the
 * running engine and are renewed by Reset, while listeners sit in a global map that Reset leaves
 * alone.
 */
#include "engine/device/app_lifecycle.h"
#include "engine/core/stand_in.h"

#include <map>

namespace engine {
namespace {
struct World {
    bool paused = false;
    CallLog calls;
};
struct Ids {
    // Kept across Reset so a new id cannot match a listener still registered.
    int nextId = 1;
};
using Stand = StandIn<World, Ids>;
constexpr auto W = &Stand::Get;
std::map<int, std::function<void(bool)>> g_listeners;
}  // namespace

void AppLifecycle::SetPaused(bool paused) {
    if (paused == W().paused) return;
    // Set before the listeners run, so one that reports the same state again returns early.
    W().paused = paused;
    W().calls.Add(paused ? "Pause" : "Resume");
    // A copy, so a listener may remove itself or others while being told.
    auto listeners = g_listeners;
    for (auto& [id, fn] : listeners) {
        if (g_listeners.count(id) && fn) fn(paused);
    }
}

bool AppLifecycle::Paused() {
    return W().paused;
}

int AppLifecycle::AddPauseListener(std::function<void(bool)> fn) {
    int id = Stand::Kept().nextId++;
    g_listeners[id] = std::move(fn);
    return id;
}

void AppLifecycle::RemovePauseListener(int id) {
    g_listeners.erase(id);
}

CallLog& AppLifecycle::Calls() {
    return W().calls;
}

void AppLifecycle::Reset() {
    Stand::Reset();
}

}  // namespace engine
