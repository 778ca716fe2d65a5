/*
 * Keeps the game pause and the room lock in one engine service; the first drives the time scale,
 * the second a hook looked up on each change.
 */
#include "foundation/holds.h"

#include "engine/engine.h"

namespace foundation {

namespace {
struct HoldsService : engine::EngineService {
    std::function<void(bool)> roomHook;
    Holds pause{[](bool held) { engine::Time::SetTimeScale(held ? 0.0f : 1.0f); }};
    Holds rooms{[this](bool held) {
        if (roomHook) roomHook(held);
    }};
};
HoldsService& Service() {
    return engine::Engine::Get().Service<HoldsService>();
}
}  // namespace

Holds& GamePause() {
    return Service().pause;
}
Holds& RoomLock() {
    return Service().rooms;
}
void SetRoomLockHook(std::function<void(bool)> lock) {
    // Setting the hook does not call it; it hears of the next hold or last release.
    Service().roomHook = std::move(lock);
}

}  // namespace foundation
