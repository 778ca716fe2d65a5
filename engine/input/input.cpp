/*
 * Turns injected pointer and key events into the state that game code polls during a frame.
 * InputInjector calls only append to a queue; InputSystem::BeginFrame drains it into State, and
 * the Input getters read the result. Down and up flags last one frame, held flags until the
 * release. A release that arrives in the same frame as its press is put back in the queue,
 * together with everything after it, so polling code sees both.
 */
#include "engine/input/input.h"
#include "engine/core/engine.h"

#include <algorithm>
#include <array>
#include <deque>
#include <map>
#include <set>

namespace engine {
namespace {
enum class Ev { Down, Move, Up, KeyDown, KeyUp };
struct Event {
    Ev kind;
    Vec2 pos;
    int finger;
    KeyCode key;
};

struct State {
    std::deque<Event> queue;
    std::vector<Touch> touches;
    std::map<int, Touch> live;  // finger -> touch still down
    // Indexed by mouse button. Injected pointers set button 0 only.
    std::array<bool, 3> held{}, down{}, up{};
    Vec2 mouse;
    std::map<KeyCode, bool> keyHeld, keyDown, keyUp;
    std::set<KeyCode> taken;  // pressed keys something above the game has taken
};
State& S() {
    return Engine::CurrentLocal<State>();
}
void Queue(const Event& e) {
    // Must come before the push: creating the service resets State, which would wipe the first
    // event.
    if (Engine* engine = Engine::Current()) engine->Service<InputService>();
    S().queue.push_back(e);
}
}  // namespace

bool Input::multiTouchEnabled = true;

int Input::touchCount() {
    return int(S().touches.size());
}
Touch Input::GetTouch(int i) {
    auto& t = S().touches;
    // A bad index gives a default Touch, whose phase is Began, so check touchCount() first.
    return i >= 0 && size_t(i) < t.size() ? t[size_t(i)] : Touch{};
}
const std::vector<Touch>& Input::touches() {
    return S().touches;
}
static bool InRange(int b) {
    return b >= 0 && b < 3;
}
bool Input::GetMouseButtonDown(int b) {
    return InRange(b) && S().down[size_t(b)];
}
bool Input::GetMouseButton(int b) {
    return InRange(b) && S().held[size_t(b)];
}
bool Input::GetMouseButtonUp(int b) {
    return InRange(b) && S().up[size_t(b)];
}
Vec3 Input::mousePosition() {
    return {S().mouse.x, S().mouse.y, 0};
}
bool Input::GetKeyDown(KeyCode k) {
    // The lookup adds a false entry for a key not seen before, which does no harm to anyKeyDown.
    return S().keyDown[k];
}
bool Input::GetKey(KeyCode k) {
    return S().keyHeld[k];
}
bool Input::GetKeyUp(KeyCode k) {
    return S().keyUp[k];
}
// Does nothing unless the key is held. Once taken, repeated KeyDown events are ignored and the
// release is swallowed, so GetKeyUp doesn't report it either.
void Input::TakeKey(KeyCode k) {
    auto& s = S();
    if (!s.keyHeld[k]) return;
    s.keyDown[k] = s.keyHeld[k] = false;
    s.taken.insert(k);
}
bool Input::GetButtonDown(const std::string& n) {
    return n == "Fire1" && (GetMouseButtonDown(0) || GetKeyDown(KeyCode::Space));
}
bool Input::GetButton(const std::string& n) {
    return n == "Fire1" && (GetMouseButton(0) || GetKey(KeyCode::Space));
}
bool Input::GetButtonUp(const std::string& n) {
    return n == "Fire1" && (GetMouseButtonUp(0) || GetKeyUp(KeyCode::Space));
}
bool Input::anyKeyDown() {
    for (auto& [k, v] : S().keyDown)
        if (v) return true;
    return S().down[0] || S().down[1] || S().down[2];
}

void InputInjector::PointerDown(Vec2 p, int f) {
    Queue({Ev::Down, p, f, KeyCode::None});
}
void InputInjector::PointerMove(Vec2 p, int f) {
    Queue({Ev::Move, p, f, KeyCode::None});
}
void InputInjector::PointerUp(Vec2 p, int f) {
    Queue({Ev::Up, p, f, KeyCode::None});
}
void InputInjector::KeyDown(KeyCode k) {
    Queue({Ev::KeyDown, {}, 0, k});
}
void InputInjector::KeyUp(KeyCode k) {
    Queue({Ev::KeyUp, {}, 0, k});
}
// Drops waiting events, postponed releases included, but leaves held buttons, keys and live
// touches as they are.
void InputInjector::Clear() {
    S().queue.clear();
}

void InputSystem::BeginFrame() {
    State& s = S();
    s.down = {};
    s.up = {};
    for (auto& [k, v] : s.keyDown)
        v = false;
    for (auto& [k, v] : s.keyUp)
        v = false;
    // Touches that ended last frame are gone; the rest are stationary until moved.
    for (auto it = s.live.begin(); it != s.live.end();) {
        if (it->second.phase == TouchPhase::Ended || it->second.phase == TouchPhase::Canceled) {
            it = s.live.erase(it);
        } else {
            it->second.phase = TouchPhase::Stationary;
            it->second.deltaPosition = {};
            ++it;
        }
    }
    // A down and an up of one finger in the same frame: the up waits a frame so both are seen.
    std::deque<Event> rest;
    std::map<int, bool> beganThisFrame;
    while (!s.queue.empty()) {
        Event e = s.queue.front();
        s.queue.pop_front();
        // Once one event is postponed all later ones wait too, which keeps their order. Down, Up,
        // KeyDown queued together: this frame applies Down, the next applies Up and then KeyDown.
        if (!rest.empty()) {
            rest.push_back(e);
            continue;
        }
        switch (e.kind) {
            case Ev::Down: {
                Touch t{e.finger, e.pos, {}, TouchPhase::Began, 1};
                s.live[e.finger] = t;
                beganThisFrame[e.finger] = true;
                // Another finger presses button 0 only while it is free, so a second touch doesn't
                // move the mouse away from the first.
                if (e.finger == 0 || !s.held[0]) {
                    s.mouse = e.pos;
                    s.down[0] = true;
                    s.held[0] = true;
                }
                break;
            }
            case Ev::Move: {
                auto it = s.live.find(e.finger);
                if (it != s.live.end()) {
                    // Deltas add up over the frame: moves from x = 10 to 14 and then 20 report 10.
                    it->second.deltaPosition += e.pos - it->second.position;
                    it->second.position = e.pos;
                    // Began is kept, or a touch that moves in its first frame would never be seen
                    // starting.
                    if (it->second.phase != TouchPhase::Began) it->second.phase = TouchPhase::Moved;
                }
                // Finger 0 moves the mouse even with no touch down, which is how hovering works.
                if (e.finger == 0) s.mouse = e.pos;
                break;
            }
            case Ev::Up: {
                if (beganThisFrame[e.finger]) {
                    rest.push_back(e);
                    break;
                }
                auto it = s.live.find(e.finger);
                if (it != s.live.end()) {
                    it->second.deltaPosition += e.pos - it->second.position;
                    it->second.position = e.pos;
                    // The ended touch stays in the map so this frame still lists it; the next
                    // BeginFrame erases it.
                    it->second.phase = TouchPhase::Ended;
                }
                if (e.finger == 0) {
                    s.mouse = e.pos;
                    // A release without a press gives no up flag.
                    if (s.held[0]) s.up[0] = true;
                    s.held[0] = false;
                }
                break;
            }
            case Ev::KeyDown:
                if (s.taken.contains(e.key)) break;
                // Key repeat while held sets no new down flag.
                if (!s.keyHeld[e.key]) s.keyDown[e.key] = true;
                s.keyHeld[e.key] = true;
                break;
            case Ev::KeyUp:
                // The release of a taken key ends the taking, so the next press counts again.
                if (s.taken.erase(e.key)) break;
                if (s.keyDown[e.key]) {
                    rest.push_back(e);
                    break;
                }
                if (s.keyHeld[e.key]) s.keyUp[e.key] = true;
                s.keyHeld[e.key] = false;
                break;
        }
    }
    // Postponed events go ahead of any injected later.
    s.queue = std::move(rest);
    s.touches.clear();
    // Listed by ascending finger id, not by the order in which fingers came down.
    for (auto& [f, t] : s.live)
        s.touches.push_back(t);
}

void InputSystem::Reset() {
    State& s = S();
    s = State{};
}

}  // namespace engine
