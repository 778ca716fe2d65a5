// Pointer handlers on 2D colliders, driven by injected touches as a player's finger would.
#include "physics2d_fixture.h"

using namespace engine;
using namespace physics2d_testing;

namespace {

// Feeds injected touches to 2D colliders and compares the exact sequence of pointer calls their
// components receive. Clicks writes one word per call, so order and repeats both count in the
// comparisons. World points are turned into screen points before injection, and frames are run
// after each injected change so that the engine can react to it.
class Clicks : public Component {
  public:
    std::vector<std::string> log;
    void OnMouseDown() override { log.push_back("Down"); }
    void OnMouseDrag() override { log.push_back("Drag"); }
    void OnMouseUp() override { log.push_back("Up"); }
    void OnMouseUpAsButton() override { log.push_back("UpAsButton"); }
    void OnMouseEnter() override { log.push_back("Enter"); }
    void OnMouseExit() override { log.push_back("Exit"); }
};

// The camera shows 10 units over 1920 pixels, 192 per unit, with the world origin at (540, 960).
// The world point (1.2, 0.9) becomes (770.4, 1132.8).
class Physics2DPointer : public Physics2DTest {
  protected:
    // Screen point of a world point under the default camera (size 5, 1080 x 1920).
    static Vec2 Screen(Vec2 w) { return {540 + w.x * 192, 960 + w.y * 192}; }
};

TEST_F(Physics2DPointer, TapOnAColliderIsAButtonPress) {
    GameObject* plug = Box("Plug", {1, 1}, {1, 1});
    auto* c = plug->AddComponent<Clicks>();
    Box("Other", {-2, 0}, {1, 1})->AddComponent<Clicks>();
    EXPECT_NEAR(Physics2D::screenToWorld(Screen({1, 1})).x, 1.0f, 1e-4f);
    Frames(2);
    EXPECT_TRUE(c->log.empty());  // no pointer yet: no hover either
    Tap(Screen({1.2f, 0.9f}));
    Frames(1);
    EXPECT_EQ(c->log, (std::vector<std::string>{"Down", "Enter", "UpAsButton", "Up", "Exit"}));
}

TEST_F(Physics2DPointer, DragOffTheColliderReleasesWithoutAClick) {
    GameObject* plug = Box("Plug", {0, 0}, {1, 1});
    auto* c = plug->AddComponent<Clicks>();
    GameObject* other = Box("Socket", {3, 0}, {1, 1});
    auto* o = other->AddComponent<Clicks>();
    InputInjector::PointerDown(Screen({0, 0}));
    Frames(1);
    InputInjector::PointerMove(Screen({1.5f, 0}));
    // Drag goes to the pressed collider once per frame while the touch is held, moved or not: two
    // calls here and one after the next move. Exit falls between them because x = 1.5 is already
    // off the plug.
    Frames(2);
    InputInjector::PointerMove(Screen({3, 0}));
    Frames(1);
    InputInjector::PointerUp(Screen({3, 0}));
    Frames(1);
    EXPECT_EQ(c->log,
              (std::vector<std::string>{"Down", "Enter", "Drag", "Exit", "Drag", "Drag", "Up"}));
    EXPECT_EQ(o->log,
              (std::vector<std::string>{"Enter"}));  // released over it, but not pressed on it
    Frames(1);
    EXPECT_EQ(o->log.back(), "Exit");
}

TEST_F(Physics2DPointer, HandlerThatDestroysItsObjectOnPressIsSafe) {
    class Popper : public Component {
      public:
        void OnMouseDown() override { DestroyImmediate(gameObject()); }
    };
    GameObject* bubble = Ball("Bubble", {0, 0}, 0.5f, std::nullopt);
    bubble->AddComponent<Popper>();
    // A second handler on the same object, added after the one that destroys it, so the press has
    // a further receiver that is gone by then.
    auto* later = bubble->AddComponent<Clicks>();
    (void)later;
    Ref<GameObject> ref = bubble;
    Tap(Screen({0, 0}));
    Frames(2);
    EXPECT_FALSE(ref);
}

TEST_F(Physics2DPointer, ScreenToWorldHookIsUsed) {
    auto saved = Physics2D::screenToWorld;
    // The hook is static and would carry over to later tests, so it is put back before the check.
    Physics2D::screenToWorld = [](Vec2) { return Vec2{10, 10}; };
    auto* c = Box("Far", {10, 10}, {1, 1})->AddComponent<Clicks>();
    Tap({0, 0});
    Physics2D::screenToWorld = saved;
    EXPECT_EQ(c->log.front(), "Down");
}

}  // namespace
