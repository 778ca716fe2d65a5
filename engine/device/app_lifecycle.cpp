#include "engine/device/app_lifecycle.h"
#include "engine/core/engine.h"

#include <map>

namespace engine {
namespace {
// This engine's copy: a new Engine starts from here.
struct World {
    bool paused = false;
    int nextId = 1;
    CallLog calls;
};
World& W() {
    return Engine::CurrentLocal<World>();
}
std::map<int, std::function<void(bool)>> g_listeners;
}  // namespace

void AppLifecycle::SetPaused(bool paused) {
    if (paused == W().paused) return;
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
    int id = W().nextId++;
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
    W().paused = false;
    W().calls.Clear();
}

}  // namespace engine
