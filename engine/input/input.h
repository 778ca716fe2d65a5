#pragma once
// Pointer, touch and key state for the current frame. Tests and the desktop window feed it through
// the injection calls; the state changes only when a frame begins.
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;  // logical screen pixels, origin bottom-left
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

enum class KeyCode {
    None,
    Space,
    Escape,
    Return,
    Backspace,
    Left,
    Right,
    Up,
    Down,
    A,
    D,
    S,
    W,
    F1,
    F2,
    F3,
    F12
};

class Input {
  public:
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool touchSupported() { return true; }

    // The mouse, and touch 0 reported as button 0.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vec3 mousePosition();

    static bool GetKeyDown(KeyCode k);
    static bool GetKey(KeyCode k);
    static bool GetKeyUp(KeyCode k);
    // A press handled by something above the game (an ad's back key): the key reads as up
    // until it is released and pressed again.
    static void TakeKey(KeyCode k);
    // "Fire1": button 0 or Space.
    static bool GetButtonDown(const std::string& name);
    static bool GetButton(const std::string& name);
    static bool GetButtonUp(const std::string& name);
    static bool anyKeyDown();

    static bool multiTouchEnabled;
};

// Feeds input; events take effect at the start of the next frame, in the order given.
class InputInjector {
  public:
    static void PointerDown(Vec2 screen, int finger = 0);
    static void PointerMove(Vec2 screen, int finger = 0);
    static void PointerUp(Vec2 screen, int finger = 0);
    static void KeyDown(KeyCode k);
    static void KeyUp(KeyCode k);
    static void Clear();
};

// Internal: the frame loop calls this at the start of each frame.
class InputSystem {
  public:
    static void BeginFrame();
    static void Reset();
};

// Plugs input into the frame: created with the first injected event, it applies the queued
// events as each frame begins and clears the state when the engine goes.
class InputService : public EngineService {
  public:
    InputService() { InputSystem::Reset(); }
    ~InputService() override { InputSystem::Reset(); }
    // Last, so joining during a frame shifts no other service.
    int Order() const override { return 1000; }
    void ReadInput() override { InputSystem::BeginFrame(); }
};

}  // namespace engine
