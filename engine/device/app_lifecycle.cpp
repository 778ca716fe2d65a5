#include "engine/device/app_lifecycle.h"

#include <map>

namespace engine {
namespace {
bool g_paused = false;
int g_nextId = 1;
std::map<int, std::function<void(bool)>> g_listeners;
CallLog g_calls;
}  // namespace

void AppLifecycle::SetPaused(bool paused) {
    if (paused == g_paused) return;
    g_paused = paused;
    g_calls.Add(paused ? "Pause" : "Resume");
    // A copy, so a listener may remove itself or others while being told.
    auto listeners = g_listeners;
    for (auto& [id, fn] : listeners) {
        if (g_listeners.count(id) && fn) fn(paused);
    }
}

bool AppLifecycle::Paused() {
    return g_paused;
}

int AppLifecycle::AddPauseListener(std::function<void(bool)> fn) {
    int id = g_nextId++;
    g_listeners[id] = std::move(fn);
    return id;
}

void AppLifecycle::RemovePauseListener(int id) {
    g_listeners.erase(id);
}

CallLog& AppLifecycle::Calls() {
    return g_calls;
}

void AppLifecycle::Reset() {
    g_paused = false;
    g_calls.Clear();
}

}  // namespace engine
