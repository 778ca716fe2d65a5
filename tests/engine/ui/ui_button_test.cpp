// Clicks reaching buttons the way a player's taps do, and the things that stop them.
#include "engine/ui/canvas.h"
#include "ui_fixture.h"

using namespace engine;
using ui_test::UiFixture;

namespace {
using UiButton = UiFixture;
}

TEST_F(UiButton, TapOnButtonFiresOnceAndTapBesideItDoesNot) {
    int clicks = 0;
    MakeButton("Play", {0, 0}, {300, 200}, &clicks);
    // The button is centred, so it spans 150 units to each side and 100 up and down: 200 lies
    // outside, while (149, 99) is one unit inside the corner.
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
    eng().StepFrames(5);
    EXPECT_EQ(clicks, 1) << "one tap, one click";
    Tap(Screen({200, 0}));
    EXPECT_EQ(clicks, 1) << "beside the button";
    Tap(Screen({149, 99}));
    EXPECT_EQ(clicks, 2) << "inside the corner";
}

TEST_F(UiButton, BlockedAreasAndSwitchedOffButtonsGetNoClick) {
    int clicks = 0;
    auto* button = MakeButton("Play", {0, 0}, {300, 200}, &clicks);
    // A later sibling drawn on top takes the tap.
    auto* blocker = Panel("Blocker", {0, 0}, {1080, 1920}, Color{0, 0, 0, 0.5f});
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 0);
    // A blocker that is not a raycast target, or under a canvas group that lets rays through.
    blocker->SetRaycastTarget(false);
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
    // Switched back on so that the next tap gets through because of the canvas group alone.
    blocker->SetRaycastTarget(true);
    auto* group = blocker->gameObject()->AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 2);
    DestroyImmediate(blocker->gameObject());

    button->SetInteractable(false);
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 2) << "not interactable";
    button->SetInteractable(true);
    // Placed on the root rather than on the button, to check that the setting reaches buttons
    // further down.
    auto* parentGroup = root->AddComponent<CanvasGroup>();
    parentGroup->SetInteractable(false);
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 2) << "canvas group not interactable";
    parentGroup->SetInteractable(true);
    button->gameObject()->SetActive(false);
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 2) << "inactive";
    // With every switch restored, the click shows that none of the earlier states lingers.
    button->gameObject()->SetActive(true);
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 3);
}

TEST_F(UiButton, HigherCanvasOrderTakesTheTapAndListenersCanBeRemoved) {
    struct Counter {
        int n = 0;
        void Hit() { ++n; }
    };
    Counter low, high;
    auto* lowButton = MakeButton("Low", {0, 0}, {300, 200}, &low.n);
    // MakeButton already wired a listener to low.n. Without this a tap would count twice, and the
    // listener count could not reach 0 at the end.
    lowButton->onClick.RemoveAllListeners();
    lowButton->onClick.AddListener(&low, &Counter::Hit);

    auto* top = UiObject::Create("Top");
    auto* topCanvas = top->AddComponent<Canvas>();
    top->AddComponent<CanvasScaler>();
    top->AddComponent<GraphicRaycaster>();
    topCanvas->SetSortingOrder(5);
    int topClicks = 0;
    auto* topButton = MakeButton("High", {0, 0}, {100, 100}, &topClicks);
    // Sorting order belongs to the canvas, so the button has to move under the new one to be
    // affected by it.
    topButton->transform()->SetParent(top->transform(), false);
    topButton->onClick.AddListener(&high, &Counter::Hit);

    Tap(Screen({0, 0}));
    EXPECT_EQ(low.n, 0);
    EXPECT_EQ(high.n, 1);
    // Both listeners of the winning button ran, while the button underneath got nothing.
    EXPECT_EQ(topClicks, 1);
    // The tap point lies on both buttons, so the order alone decides; -1 puts this canvas below
    // the other.
    topCanvas->SetSortingOrder(-1);
    Tap(Screen({0, 0}));
    EXPECT_EQ(low.n, 1) << "the lower canvas is on top now";
    // Removal needs the same object and method pair that was added.
    lowButton->onClick.RemoveListener(&low, &Counter::Hit);
    Tap(Screen({0, 0}));
    EXPECT_EQ(low.n, 1);
    EXPECT_EQ(lowButton->onClick.GetListenerCount(), 0);
}

TEST_F(UiButton, ListenerThatDestroysItsButtonDuringTheClickIsSafe) {
    int clicks = 0;
    auto* b = MakeButton("Once", {0, 0}, {300, 200}, &clicks);
    // Added after the counting listener and run within the same click, so the button's object is
    // destroyed while its listeners are being called.
    b->onClick.AddListener([b] { Destroy(b->gameObject()); });
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
    // After this frame the button is gone, so the second tap finds nothing to click.
    eng().Step();
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
}
