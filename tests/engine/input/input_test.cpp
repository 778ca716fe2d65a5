// Pointer and key state for one frame, fed through the injection calls.
#include "support/harness.h"

using namespace engine;
using testing_support::EngineTest;

namespace {
using InputStateTest = EngineTest;
}

TEST_F(InputStateTest, TapIsDownThenHeldThenUpOnSuccessiveFrames) {
    InputInjector::PointerDown({100, 200});
    // Injected input becomes visible to Input on the next step, so each step here stands for one
    // frame.
    eng().Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // Pointer 0 also drives the named button "Fire1".
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::mousePosition().x, 100);
    InputInjector::PointerMove({110, 200});
    eng().Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // 110 - 100, the movement since the previous frame.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition.x, 10);
    InputInjector::PointerUp({110, 200});
    eng().Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch can be read for one frame; this step removes it.
    eng().Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputStateTest, DownAndUpInjectedTogetherAreSeenOnTwoFrames) {
    InputInjector::PointerDown({5, 5});
    InputInjector::PointerUp({5, 5});
    // Both events are waiting, but this frame takes just the press and the release is kept for the
    // next. Handled together, a quick tap could be missed by code that asks once a frame.
    eng().Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    eng().Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputStateTest, BackKeyIsEscapeAndHeldKeysRepeatGetKey) {
    InputInjector::KeyDown(KeyCode::Escape);
    eng().Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    // A second frame with no new input: the key is still held, but "down" was true for the first
    // frame only.
    eng().Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    InputInjector::KeyUp(KeyCode::Escape);
    eng().Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

TEST_F(InputStateTest, SecondFingerIsASeparateTouch) {
    InputInjector::PointerDown({1, 1}, 0);
    InputInjector::PointerDown({50, 50}, 1);
    eng().Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    // The mouse position follows finger 0, not the finger that came down last.
    EXPECT_EQ(Input::mousePosition().x, 1);
}
