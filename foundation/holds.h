#pragma once
// Named holds on one shared thing (game time, room taps): each holder lets go only of its own
// hold, and the thing is free again when the last holder lets go. One set per engine run.
#include <functional>
#include <set>
#include <string>

namespace foundation {

class Holds {
  public:
    // Told true on every hold (another party may have undone the effect meanwhile) and false
    // when the last hold goes.
    explicit Holds(std::function<void(bool held)> apply) : apply_(std::move(apply)) {}

    void Hold(const std::string& who) {
        holders_.insert(who);
        if (apply_) apply_(true);
    }
    // Nothing happens for a holder that holds nothing (a second release, say).
    void Release(const std::string& who) {
        if (!holders_.erase(who)) return;
        if (holders_.empty() && apply_) apply_(false);
    }
    bool Held(const std::string& who) const { return holders_.count(who) > 0; }
    bool Any() const { return !holders_.empty(); }

  private:
    std::function<void(bool)> apply_;
    std::set<std::string> holders_;
};

// Game time held at zero: time scale 0 while any holder holds it, 1 once the last lets go.
Holds& GamePause();
// Taps on the home-building rooms: locked while any holder holds them. `lock` is the room
// panel's own switch, set by home building when it is in the game.
Holds& RoomLock();
void SetRoomLockHook(std::function<void(bool locked)> lock);

}  // namespace foundation
