// Toggles, sliders, scroll views and the snap pager driven through taps and drags.
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "ui_fixture.h"

using namespace engine;
using ui_test::UiFixture;

namespace {
using UiControls = UiFixture;

// Presses, moves and releases with a frame stepped after each event, so the controls see them as
// separate inputs. Larger steps give shorter moves, which matters to callers that count on the
// drag threshold being passed at a given move.
void Drag(engine::Engine& eng, Vec2 from, Vec2 to, int steps = 5) {
    InputInjector::PointerDown(from);
    eng.Step();
    for (int i = 1; i <= steps; ++i) {
        // The moves divide the path evenly and the last one lands exactly on the end point, so the
        // release adds no movement. From x 200 to -100 in 5 steps they fall at 140, 80, 20, -40
        // and -100.
        InputInjector::PointerMove(from + (to - from) * (float(i) / float(steps)));
        eng.Step();
    }
    InputInjector::PointerUp(to);
    eng.Step();
}
}  // namespace

// Every notification lands in one list that is compared at the end, so a stray event anywhere in
// the sequence fails the test.
TEST_F(UiControls, ToggleNotifiesOnlyOnRealChanges) {
    auto* box = Panel("Sound", {0, 0}, {200, 200});
    auto* check = Panel("Check", {0, 0}, {100, 100}, Color::Green(), box->transform());
    auto* t = box->gameObject()->AddComponent<ui::Toggle>();
    t->SetGraphic(check);
    std::vector<bool> heard;
    t->onValueChanged.AddListener([&](bool v) { heard.push_back(v); });
    t->SetIsOn(false);
    EXPECT_TRUE(heard.empty()) << "already off";
    Tap(Screen({0, 0}));
    EXPECT_TRUE(t->isOn());
    EXPECT_FLOAT_EQ(check->fadeAlpha(), 1);
    // The tap has already switched the toggle on, so this call must add nothing to the list; the
    // next tap then switches it off.
    t->SetIsOn(true);
    Tap(Screen({0, 0}));
    EXPECT_FALSE(t->isOn());
    EXPECT_FLOAT_EQ(check->fadeAlpha(), 0);
    t->SetIsOnWithoutNotify(true);
    // The silent set just above did change the value from off to on, yet it must not appear here:
    // the two taps account for both entries.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

// Three toggles 200 wide sit at x -300, 0 and 300, so they do not overlap and a tap at 300 can
// reach ts[2] alone. Switching one on has to switch the previous one off through the group.
TEST_F(UiControls, ToggleGroupKeepsOneOn) {
    auto* groupGo = UiObject::Create("Group", root->transform());
    auto* group = groupGo->AddComponent<ui::ToggleGroup>();
    ui::Toggle* ts[3];
    for (int i = 0; i < 3; ++i) {
        auto* img = Panel("T" + std::to_string(i), {float(i) * 300 - 300, 0}, {200, 200});
        ts[i] = img->gameObject()->AddComponent<ui::Toggle>();
        ts[i]->SetGroup(group);
    }
    ts[0]->SetIsOn(true);
    Tap(Screen({300, 0}));
    EXPECT_FALSE(ts[0]->isOn());
    EXPECT_TRUE(ts[2]->isOn());
    Tap(Screen({300, 0}));
    EXPECT_TRUE(ts[2]->isOn()) << "the only one on stays on";
    // The same tap that was refused a moment ago now succeeds, which leaves the group with no
    // toggle on.
    group->SetAllowSwitchOff(true);
    Tap(Screen({300, 0}));
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(UiControls, SliderFollowsThePointerAndClampsItsValue) {
    auto* bg = Panel("Slider", {0, 0}, {800, 60});
    auto* fillArea = UiObject::Create("Fill Area", bg->transform());
    auto* fa = UiObject::Rect(fillArea);
    // The fill area covers the whole slider, so the anchors the slider gives the fill are
    // fractions of the full 800 width.
    fa->SetAnchors({0, 0}, {1, 1});
    fa->SetSizeDelta({0, 0});
    auto* fill = Panel("Fill", {0, 0}, {0, 0}, Color::Green(), fillArea->transform());
    auto* s = bg->gameObject()->AddComponent<ui::Slider>();
    s->SetFillRect(fill->rectTransform());
    s->SetMinValue(0);
    s->SetMaxValue(10);
    std::vector<float> heard;
    s->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    Tap(Screen({200, 0}));  // three quarters along
    // The slider spans x -400 to 400, so a tap at 200 is (200 + 400) / 800 = 0.75 of the range 0
    // to 10.
    EXPECT_NEAR(s->value(), 7.5f, 0.05f);
    EXPECT_NEAR(fill->rectTransform()->anchorMax().x, 0.75f, 0.01f);
    // The drag ends 200 beyond the slider's left edge at -400, so the raw position would be
    // negative.
    Drag(eng(), Screen({200, 0}), Screen({-600, 0}));
    EXPECT_FLOAT_EQ(s->value(), 0) << "clamped at the minimum";
    s->SetWholeNumbers(true);
    s->SetValue(3.4f);
    EXPECT_FLOAT_EQ(s->value(), 3);
    // The count is taken after 3.4 has settled to 3. Setting 3.2 also rounds to 3, and the
    // comparison is with the rounded value, so the count must not grow.
    size_t n = heard.size();
    s->SetValue(3.2f);
    EXPECT_EQ(heard.size(), n) << "same whole value: no notification";
    s->SetValue(42);
    EXPECT_FLOAT_EQ(s->value(), 10);
}

TEST_F(UiControls, ScrollViewDragsClampsAndReportsNormalisedPosition) {
    auto* view = Panel("Scroll View", {0, 0}, {600, 400});
    auto* content = UiObject::Create("Content", view->transform());
    auto* crt = UiObject::Rect(content);
    // With anchors and pivot both at the top left, anchored x is 0 when the content's left edge
    // meets the view's, and goes negative as the view scrolls right. The content may travel 1800 -
    // 600 = 1200.
    crt->SetAnchors({0, 1}, {0, 1});
    crt->SetPivot({0, 1});
    crt->SetSizeDelta({1800, 400});
    crt->SetAnchoredPosition({0, 0});
    auto* sr = view->gameObject()->AddComponent<ui::ScrollRect>();
    sr->SetContent(crt);
    sr->SetVertical(false);
    sr->SetMovementType(ui::MovementType::Clamped);
    sr->SetInertia(false);
    eng().Step();
    EXPECT_NEAR(sr->horizontalNormalizedPosition(), 0, 1e-3);
    // The drag starts once past the threshold, at the first move (60 px): the rest moves the
    // content.
    Drag(eng(), Screen({200, 0}), Screen({-100, 0}));
    EXPECT_NEAR(crt->anchoredPosition().x, -240, 1);
    // 240 of the 1200 available is 0.2.
    EXPECT_NEAR(sr->horizontalNormalizedPosition(), 0.2f, 0.01f);
    // The content is only 240 from its left end, and this drag goes much further, so the clamp has
    // to stop it at 0.
    Drag(eng(), Screen({0, 0}), Screen({800, 0}));
    EXPECT_NEAR(crt->anchoredPosition().x, 0, 1) << "clamped at the left end";
    sr->SetHorizontalNormalizedPosition(1);
    EXPECT_NEAR(crt->anchoredPosition().x, -1200, 1);
    // Resetting the content to its start, as screens do when they open.
    crt->SetAnchoredPosition({0, 0});
    eng().Step();
    EXPECT_NEAR(sr->horizontalNormalizedPosition(), 0, 1e-3);
    // A fling keeps moving after release (inertia), in real time even with game time stopped.
    sr->SetMovementType(ui::MovementType::Elastic);
    sr->SetInertia(true);
    // With the scale at 0, movement driven by game time would stand still, so the check after the
    // release would fail.
    Time::SetTimeScale(0);
    // Moves of about 167 carry the content roughly 333 after the first one starts the drag. That
    // is well short of the 1200 limit, so later movement comes from inertia and not from an
    // elastic pull back to an edge.
    Drag(eng(), Screen({250, 0}), Screen({-250, 0}), 3);
    // Read after the frame that Drag steps on release, so the ten frames below must show further
    // movement of their own.
    float released = crt->anchoredPosition().x;
    eng().StepFrames(10);
    EXPECT_LT(crt->anchoredPosition().x, released - 5);
}

TEST_F(UiControls, SnapPagerGoesToAPageByIndexAndSnapsAfterADrag) {
    auto* view = Panel("Rooms", {0, 0}, {600, 400});
    auto* content = UiObject::Create("Content", view->transform());
    auto* crt = UiObject::Rect(content);
    for (int i = 0; i < 4; ++i)
        Panel("Room" + std::to_string(i), {0, 0}, {10, 10}, Color::White(), content->transform());
    auto* sr = view->gameObject()->AddComponent<ui::ScrollRect>();
    sr->SetContent(crt);
    sr->SetMovementType(ui::MovementType::Clamped);
    // The pager takes its pages from the content's children and places them one view width apart.
    // The panels were made 10 by 10 at the same spot, yet page 2 ends up at -2 * 600 = -1200.
    auto* pager = view->gameObject()->AddComponent<ui::HorizontalScrollSnap>();
    std::vector<int> changes;
    pager->OnSelectionPageChangedEvent.AddListener([&](int p) { changes.push_back(p); });
    eng().Step();
    EXPECT_EQ(pager->PageCount(), 4);
    EXPECT_EQ(pager->CurrentPage(), 0);
    pager->GoToScreen(2);
    // The current page changes at once, while the content still needs time to slide there.
    EXPECT_EQ(pager->CurrentPage(), 2);
    eng().StepSeconds(1.5f);
    EXPECT_NEAR(crt->anchoredPosition().x, -1200, 0.5f);
    EXPECT_FALSE(pager->isMoving());
    // A slow drag of a bit more than half a page lands on the next page.
    Time::SetTimeScale(1);
    InputInjector::PointerDown(Screen({200, 0}));
    eng().Step();
    for (int i = 1; i <= 40; ++i) {
        // Forty moves of 8 make 320, just over half of the 600 page width. The small moves keep
        // the speed low, so distance decides the page.
        InputInjector::PointerMove(Screen({200 - 8.0f * i, 0}));
        eng().Step();
    }
    InputInjector::PointerUp(Screen({-120, 0}));
    eng().Step();
    eng().StepSeconds(1.5f);
    EXPECT_EQ(pager->CurrentPage(), 3);
    EXPECT_NEAR(crt->anchoredPosition().x, -1800, 0.5f);
    pager->GoToScreen(9);
    EXPECT_EQ(pager->CurrentPage(), 3) << "out of range: the last page";
    // The request for page 9 resolves to page 3, which is already current, so it adds no third
    // entry.
    EXPECT_EQ(changes, (std::vector<int>{2, 3}));
}

TEST_F(UiControls, ScrollbarAndScrollViewFollowEachOther) {
    auto* view = Panel("List", {0, 0}, {400, 600});
    auto* content = UiObject::Create("Content", view->transform());
    auto* crt = UiObject::Rect(content);
    crt->SetAnchors({0, 1}, {1, 1});
    // The pivot at the top makes anchored y 0 when the list shows its start, and y grows as it
    // scrolls down, up to 1800 - 600 = 1200.
    crt->SetPivot({0.5f, 1});
    crt->SetSizeDelta({0, 1800});
    auto* sr = view->gameObject()->AddComponent<ui::ScrollRect>();
    sr->SetContent(crt);
    sr->SetHorizontal(false);
    auto* barBg = Panel("Bar", {190, 0}, {20, 600});
    auto* handle = Panel("Handle", {0, 0}, {0, 0}, Color::Gray(), barBg->transform());
    auto* bar = barBg->gameObject()->AddComponent<ui::Scrollbar>();
    // Normalised position 1 is the top of the content, so the bar must run from bottom to top for
    // its value to match directly.
    bar->SetDirection(ui::ScrollbarDirection::BottomToTop);
    bar->SetHandleRect(handle->rectTransform());
    sr->SetVerticalScrollbar(bar);
    eng().Step();
    EXPECT_NEAR(sr->verticalNormalizedPosition(), 1, 1e-3) << "content starts at its top";
    EXPECT_NEAR(bar->value(), 1, 1e-3);
    // The handle's share is the visible part of the content, 600 / 1800.
    EXPECT_NEAR(bar->size(), 1.0f / 3, 1e-3);
    // First the view drives the bar, with 0.5 * 1200 = 600; then the bar drives the view. A frame
    // is stepped after each change before the other side is read.
    sr->SetVerticalNormalizedPosition(0.5f);
    eng().Step();
    EXPECT_NEAR(crt->anchoredPosition().y, 600, 0.5f);
    EXPECT_NEAR(bar->value(), 0.5f, 1e-3);
    bar->SetValue(0);
    eng().Step();
    EXPECT_NEAR(crt->anchoredPosition().y, 1200, 0.5f) << "the bottom end";
    EXPECT_NEAR(handle->rectTransform()->anchorMin().y, 0, 1e-3);
}
