// The effects and small utilities: the number count, the shake, the button effect, the pause
// clamp, the countdown, the touch burst, camera and grid fitting, and the random helpers.
#include <algorithm>
#include <map>
#include <set>

#include "engine/device/screen.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "foundation/button_effect.h"
#include "foundation/counter_time.h"
#include "foundation/number_jump_effect.h"
#include "foundation/object_shake.h"
#include "foundation/screen_fitting.h"
#include "foundation/scroll_view_focus.h"
#include "foundation/small_effects.h"
#include "foundation/utilities.h"
#include "support/harness.h"

using namespace engine;
using testing_support::EngineTest;

// The values have gaps, so a random whole number between 3 and 9 would often be no Fruit at all.
enum class Fruit { Apple = 3, Pear = 7, Plum = 9 };
template <>
struct EnumValues<Fruit> {
    // C++ cannot list an enum's members, so the list is kept by hand: a new Fruit has to be added
    // here too. The static vector is built on the first call, and the returned reference stays
    // valid.
    static const std::vector<Fruit>& All() {
        static const std::vector<Fruit> all = {Fruit::Apple, Fruit::Pear, Fruit::Plum};
        return all;
    }
};

namespace {
class FoundationEffects : public EngineTest {
  protected:
    // Builds the orthographic camera, tagged MainCamera, that the touch and screen fitting tests
    // rely on. A size of 5 is half the visible height, so the view is ten world units tall.
    Camera* MainCamera() {
        GameObject* g = GameObject::Create("Main Camera");
        g->tag = "MainCamera";
        g->transform()->SetPosition({0, 0, -10});
        auto* cam = g->AddComponent<Camera>();
        cam->SetOrthographic(true);
        cam->SetOrthographicSize(5);
        return cam;
    }
    PointerEventData ev;
};
}  // namespace

TEST_F(FoundationEffects, TheNumberCountsUpInWholeNumbersAndRestartsWhenAskedAgain) {
    GameObject* g = GameObject::Create("Weight");
    auto* fx = g->AddComponent<NumberJumpEffect>();
    fx->targetText = g->AddComponent<TextMesh>();
    fx->JumpToNumber(0, 100, "");
    std::vector<int> shown;
    // With an empty suffix the text is a plain number, and one sample is taken each frame. Index
    // 30 falls in the middle of the count, and 70 frames are enough to reach 100.
    for (int i = 0; i < 70; ++i) {
        Frames(1);
        shown.push_back(std::stoi(fx->targetText->text()));
    }
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_GT(shown[30], 0);
    EXPECT_LT(shown[30], 100);
    EXPECT_EQ(fx->targetText->text(), "100");

    fx->JumpToNumber(0, 100, "Kg");
    Seconds(0.5f);
    // The restart comes halfway through a running count. A first count still alive would write
    // numbers up to 100, well below the 200 expected after one frame.
    fx->JumpToNumber(200, 300, "Kg");
    Frames(1);
    // std::stoi stops at the first character that is not a digit, so 200Kg reads as 200.
    int restarted = std::stoi(fx->targetText->text());
    EXPECT_GE(restarted, 200);
    EXPECT_LT(restarted, 210);
    Seconds(1.1f);
    EXPECT_EQ(fx->targetText->text(), "300Kg");

    // A zero duration leaves no fraction of time to work out, and the count has to show its end
    // value on the next frame.
    fx->duration = 0;
    fx->JumpToNumber(1, 7, "");
    Frames(1);
    EXPECT_EQ(fx->targetText->text(), "7");
}

TEST_F(FoundationEffects, HalfwayValuesGoToTheEvenNeighbour) {
    struct Case {
        int start, end;
        float t;
        int shown;
    };
    // 0 to 5 at half is 2.5 and shows 2, while 0 to 7 at half is 3.5 and shows 4. A time of 2 is
    // held at the end value, and counting down from 10 to 0 reaches 7.5 at a quarter, shown as 8.
    for (Case c : {Case{0, 5, 0.5f, 2}, Case{0, 7, 0.5f, 4}, Case{0, 100, 0.5f, 50},
                   Case{0, 100, 2.0f, 100}, Case{10, 0, 0.25f, 8}})
        EXPECT_EQ(NumberJumpEffect::ValueAt(c.start, c.end, c.t), c.shown)
            << c.start << ".." << c.end << " at " << c.t;
}

TEST_F(FoundationEffects, ACancelledShakeLeavesTheObjectWhereItStopped) {
    GameObject* g = GameObject::Create("Drill");
    g->transform()->SetPosition({1, 2, 0});
    auto* shake = g->AddComponent<ObjectShake>();
    shake->Shake();
    Seconds(0.05f);
    float x = g->transform()->position().x;
    // The shake starts towards smaller x and goes at most 0.1 away, so after 0.05 s the object
    // lies between 0.9 and 1.
    EXPECT_LT(x, 1);
    EXPECT_GE(x, 0.9f - 1e-4f);
    shake->CancalShake();
    Seconds(0.2f);
    EXPECT_EQ(g->transform()->position().x, x);
    // Cancelling does not move the object back, but the starting place is still held here for a
    // caller who wants to restore it.
    EXPECT_EQ(shake->originalPosition, Vec3(1, 2, 0));
}

TEST_F(FoundationEffects, AFloatingButtonShrinksWhenPressedAndFloatsAgainAfterRelease) {
    Time::SetTimeScale(0);  // the effect plays on paused screens too
    GameObject* g = UiObject::Create("BtnPlay");
    g->AddComponent<ui::Image>();
    auto* btn = g->AddComponent<ui::Button>();
    // The object is off while floatButton is set, so the effect is switched on with the flag
    // already in place.
    g->SetActive(false);
    auto* fx = g->AddComponent<ButtonEffect>();
    fx->floatButton = true;
    g->SetActive(true);
    Seconds(0.3f);
    EXPECT_GT(g->transform()->localScale().x, 1.0f);  // floating

    fx->OnPointerDown(ev);
    Seconds(0.1f);
    EXPECT_NEAR(g->transform()->localScale().x, 0.95f, 1e-3);
    fx->OnPointerUp(ev);
    Seconds(0.1f);
    EXPECT_NEAR(g->transform()->localScale().x, 1.0f, 1e-3);
    // First the release settles at 1, then the float starts again. The further wait gives it time
    // to rise above 1.
    Seconds(0.3f);
    EXPECT_GT(g->transform()->localScale().x, 1.0f) << "floats again";

    // Not interactable: no shrink on press or enter, still back to 1 on leave.
    fx->floatButton = false;
    g->SetActive(false);
    // Switching the object off resets the scale at once, with no frame in between, so a float cut
    // short leaves no odd size behind.
    EXPECT_EQ(g->transform()->localScale(), Vec3(1, 1, 1));
    g->SetActive(true);
    btn->SetInteractable(false);
    fx->OnPointerDown(ev);
    fx->OnPointerEnter(ev);
    Seconds(0.2f);
    EXPECT_EQ(g->transform()->localScale().x, 1.0f);
    EXPECT_FALSE(fx->_isEnter);
    btn->SetInteractable(true);
    fx->OnPointerEnter(ev);
    Seconds(0.2f);
    EXPECT_NEAR(g->transform()->localScale().x, 0.95f, 1e-3);
    // The button is disabled while it is still shrunk. If the exit were ignored like the press and
    // the enter, it would stay at 0.95.
    btn->SetInteractable(false);
    fx->OnPointerExit(ev);
    Seconds(0.2f);
    EXPECT_NEAR(g->transform()->localScale().x, 1.0f, 1e-3);
}

TEST_F(FoundationEffects, ThePauseClampHoldsGameTimeAndGivesItBackWhenItGoes) {
    GameObject* g = GameObject::Create("Pause");
    g->SetActive(false);
    g->AddComponent<CheckPause>();
    g->SetActive(true);
    Frames(1);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // The clamp has to act again on later frames, because setting the time scale to 0 just once
    // would be undone here.
    Time::SetTimeScale(1);  // someone else tries to resume
    Frames(1);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    g->SetActive(false);
    Frames(1);
    EXPECT_EQ(Time::timeScale(), 1.0f) << "the game is not left frozen";
}

TEST_F(FoundationEffects, TheCountdownRaisesItsActionOnceTimeRunsOut) {
    CounterTime counter;
    int raised = 0;
    counter.Start([&] { ++raised; }, 0.05f);
    EXPECT_TRUE(counter.IsRunning());
    std::vector<int> after;
    for (int i = 0; i < 4; ++i) {
        // The counter moves only when Execute is called. Steps of 0.02 s give 0.02, 0.04 and 0.06,
        // so the 0.05 s limit is passed on the third call, and the fourth must not raise the
        // action again.
        Frames(1, 0.02f);
        counter.Execute();
        after.push_back(raised);
    }
    EXPECT_EQ(after, (std::vector<int>{0, 0, 1, 1}));
    EXPECT_FALSE(counter.IsRunning());
    counter.Start([&] { ++raised; }, 5);
    // Exit raises the action at once, although most of the five seconds remain. After Cancel there
    // is no action left for Exit to raise.
    counter.Exit();
    EXPECT_EQ(raised, 2);
    counter.Cancel();
    EXPECT_FALSE(counter.IsRunning());
    counter.Exit();
    EXPECT_EQ(raised, 2);
}

TEST_F(FoundationEffects, TheTouchBurstPlaysWhereTheFingerIsInTheWorld) {
    Camera* cam = MainCamera();
    GameObject* g = GameObject::Create("Touch");
    auto* fx = g->AddComponent<InputEffect>();
    GameObject* burst = GameObject::Create("Burst");
    fx->effectTouch = burst->AddComponent<ParticleSystem>();
    Tap({810, 1440});
    Vec3 expect = cam->ScreenToWorldPoint({810, 1440, 0});
    EXPECT_NEAR(burst->transform()->position().x, expect.x, 1e-3);
    EXPECT_NEAR(burst->transform()->position().y, expect.y, 1e-3);
    // The tap is at x = 810 in pixels, so a burst placed without converting to world units would
    // be far outside this bound.
    EXPECT_LT(std::abs(burst->transform()->position().x), 3.0f) << "on screen, not in pixels";
    EXPECT_TRUE(fx->effectTouch->isPlaying());
}

TEST_F(FoundationEffects, TheCameraSizeFollowsTheScreenShapeNotItsPixels) {
    Camera* cam = MainCamera();
    struct Case {
        int w, h;
    };
    // A float works as the key because equal ratios of such small whole numbers round to the same
    // value: 540 / 960 and 1080 / 1920 are both 0.5625.
    std::map<float, float> sizeByAspect;
    for (Case c :
         {Case{540, 960}, Case{1080, 1920}, Case{1920, 1080}, Case{960, 540}, Case{1440, 1080}}) {
        Screen::SetSize(c.w, c.h);
        GameObject* g = GameObject::Create("Fit");
        g->AddComponent<CameraSizeAdjuster>();
        Frames(1);
        float aspect = float(c.w) / float(c.h);
        float size = cam->orthographicSize();
        EXPECT_GE(size, 5.0f);
        EXPECT_LE(size, 10.0f);
        if (sizeByAspect.count(aspect)) {
            EXPECT_EQ(size, sizeByAspect[aspect]) << c.w << "x" << c.h;
        }
        // Stored after the comparison, so a second resolution of the same shape is checked against
        // the first one's size.
        sizeByAspect[aspect] = size;
        DestroyImmediate(g);
    }
    EXPECT_EQ(sizeByAspect[1080.0f / 1920.0f], 10.0f);  // portrait: the widest it goes
    // The sizes match 9.6 divided by the aspect: 5.4 for 16:9 and 7.2 for 4:3. Portrait would come
    // to about 17.07 and is held at the upper limit of 10.
    EXPECT_NEAR(sizeByAspect[1920.0f / 1080.0f], 5.4f, 1e-3);
    EXPECT_NEAR(sizeByAspect[1440.0f / 1080.0f], 7.2f, 1e-3);
}

TEST_F(FoundationEffects, WithoutAMainCameraTheAdjusterOnlyWarns) {
    GameObject::Create("Fit")->AddComponent<CameraSizeAdjuster>();
    Frames(1);
    // Getting this far without a crash is the check. The warning itself is not tested.
    SUCCEED();
}

TEST_F(FoundationEffects, TheGridFitsSixColumnsAndThreeRowsOfSquares) {
    struct Case {
        float w, h;
        Vec2 cell, spacing;
    };
    // For 1200 by 300 with a space of 10, a column gets (1200 - 60) / 6 = 190 and a row (300 - 30)
    // / 3 = 90. The smaller one is the square's side, and the roomy axis takes the remaining 100
    // as spacing. For 600 by 900 a column gets 90 and a row 290, which leaves 200.
    for (Case c : {Case{1200, 300, {90, 90}, {100, 10}}, Case{600, 900, {90, 90}, {10, 200}}}) {
        GameObject* view = UiObject::Create("Viewport");
        UiObject::Rect(view)->SetSizeDelta({c.w, c.h});
        GameObject* grid = UiObject::Create("Grid", view->transform());
        auto* fit = grid->AddComponent<SizeFitter>();
        fit->_viewport = UiObject::Rect(view);
        fit->_rectTransform = UiObject::Rect(grid);
        fit->_gridLayout = grid->AddComponent<ui::GridLayoutGroup>();
        fit->_space = {10, 10};
        Frames(1);
        EXPECT_EQ(fit->_gridLayout->cellSize(), c.cell) << c.w << "x" << c.h;
        EXPECT_EQ(fit->_gridLayout->spacing(), c.spacing) << c.w << "x" << c.h;
        EXPECT_EQ(UiObject::Rect(grid)->sizeDelta(), Vec2(c.w, c.h));
    }
}

TEST_F(FoundationEffects, TheShuffleIsARealShuffle) {
    RandomComparer<int> comparer(7);
    std::map<std::vector<int>, int> orders;
    for (int i = 0; i < 600; ++i) {
        std::vector<int> v = {1, 2, 3};
        comparer.Shuffle(v);
        // Comparing as multisets ignores the order but catches a value that was lost or doubled.
        ASSERT_EQ(std::multiset<int>(v.begin(), v.end()), (std::multiset<int>{1, 2, 3}));
        ++orders[v];
    }
    ASSERT_EQ(orders.size(), 6u);
    // Three items have 3! = 6 orders, so 600 shuffles average 100 each. The bound of 60 leaves
    // room for chance and still catches a strongly uneven shuffle.
    for (auto& [order, n] : orders)
        EXPECT_GT(n, 60) << "every order about equally often";
    EXPECT_EQ(comparer.Compare(4, 4), 0);
    std::set<int> answers;
    for (int i = 0; i < 100; ++i)
        answers.insert(comparer.Compare(1, 2));
    // Two different values get a random answer, 0 included. Compare is therefore not a consistent
    // ordering and must not drive std::sort.
    EXPECT_EQ(answers, (std::set<int>{-1, 0, 1}));
}

TEST_F(FoundationEffects, TheRandomHelpersStayInsideWhatTheyAreGiven) {
    std::vector<int> list = {1, 2, 3, 4, 5};
    // Asking for 10 out of 5 returns the whole list in some order, with nothing repeated to fill
    // the gap.
    std::vector<int> all = Utilities::SortOrder(list, 10);
    EXPECT_EQ(std::multiset<int>(all.begin(), all.end()),
              std::multiset<int>(list.begin(), list.end()));
    std::vector<int> two = Utilities::SortOrder(list, 2);
    EXPECT_EQ(two.size(), 2u);
    // The list holds no duplicates, so two equal results would mean that one element was picked
    // twice.
    EXPECT_NE(two[0], two[1]);
    std::set<int> picked;
    // With 200 draws from five values, the chance of missing one of them is negligible, so the
    // full set can be expected.
    for (int i = 0; i < 200; ++i)
        picked.insert(Utilities::RandomInMember(list));
    EXPECT_EQ(picked, std::set<int>(list.begin(), list.end()));
    std::set<Fruit> fruits;
    for (int i = 0; i < 100; ++i)
        fruits.insert(Utilities::RandomEnumValue<Fruit>());
    EXPECT_EQ(fruits, (std::set<Fruit>{Fruit::Apple, Fruit::Pear, Fruit::Plum}));
    for (int i = 0; i < 50; ++i) {
        // Both ends are exact: 10 in 10 never fails and 0 in 10 never succeeds.
        EXPECT_TRUE(Utilities::Chance(10, 10));
        EXPECT_FALSE(Utilities::Chance(0, 10));
    }
}

TEST_F(FoundationEffects, TheSpinnerTurnsClockwiseByItsSpeedEveryFrame) {
    GameObject* g = GameObject::Create("Spinner");
    g->AddComponent<Rotate>()->speed = 2;
    Frames(10);
    // Ten frames at 2 degrees make 20 degrees clockwise, which reads as 360 - 20 = 340. The speed
    // counts per frame, not per second.
    EXPECT_NEAR(g->transform()->localEulerAngles().z, 340, 1e-2);
}

TEST_F(FoundationEffects, TheScrollingTextureMovesAlongItsAngleOnRealTime) {
    Time::SetTimeScale(0);
    GameObject* g = GameObject::Create("Water");
    g->SetActive(false);
    auto* fx = g->AddComponent<SetMainTexture>();
    fx->material = std::make_shared<Material>("Water");
    // An angle of 0 points along x, so only x may change. The offset has to grow even though the
    // time scale is 0.
    fx->angle = 0;
    g->SetActive(true);
    Seconds(1);
    Vec2 o = fx->material->GetTextureOffset(SetMainTexture::kMainTex);
    EXPECT_GT(o.x, 0.05f);
    EXPECT_NEAR(o.y, 0, 1e-5);
}

TEST_F(FoundationEffects, TheScrollViewFocusesAnItemInTheMiddle) {
    GameObject* view = UiObject::Create("Scroll");
    UiObject::Rect(view)->SetSizeDelta({100, 100});
    auto* scroll = view->AddComponent<ui::ScrollRect>();
    GameObject* content = UiObject::Create("Content", view->transform());
    RectTransform* c = UiObject::Rect(content);
    // Pivot and anchors at the lower left make the content's points count upwards from its bottom
    // edge, the direction in which the vertical scroll position also runs.
    c->SetPivot({0, 0});
    c->SetAnchors({0, 0}, {0, 0});
    c->SetSizeDelta({100, 1100});
    scroll->SetContent(c);
    scroll->SetHorizontal(false);
    Frames(1);
    // A viewport of 100 over content of 1100 leaves 1000 to scroll. Centring y = 550 puts the
    // view's lower edge at 500, and 500 / 1000 is 0.5. A point at 5000 would give 4.95 and is held
    // at 1.
    Vec2 at = ScrollViewFocusFunctions::CalculateFocusedScrollPosition(scroll, Vec2{50, 550});
    EXPECT_NEAR(at.y, 0.5f, 1e-4);
    EXPECT_NEAR(ScrollViewFocusFunctions::CalculateFocusedScrollPosition(scroll, Vec2{50, 5000}).y,
                1, 1e-4);
    ScrollViewFocusFunctions::FocusAtPoint(scroll, Vec2{50, 550}, 0.3f);
    Seconds(0.4f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-3);
}

TEST_F(FoundationEffects, ThePunchJumpsToTheObjectInHalfASecond) {
    GameObject* note = GameObject::Create("Note");
    note->transform()->SetPosition({2, 1, 0});
    auto* anim = note->AddComponent<MusicAnimation>();
    GameObject* punch = GameObject::Create("Punch");
    anim->punch = punch->transform();
    anim->RunAnim();
    Seconds(0.25f);
    // The target is at y = 1, so being above it halfway means the punch follows an arc and not a
    // straight line.
    EXPECT_GT(punch->transform()->position().y, 1.0f) << "in the air halfway";
    Seconds(0.3f);
    EXPECT_EQ(punch->transform()->position(), Vec3(2, 1, 0));
}

TEST_F(FoundationEffects, ThePlaceholderShowsExactlyWhileItsHolderIsOff) {
    GameObject* holder = GameObject::Create("Holder");
    GameObject* placeholder = GameObject::Create("Placeholder");
    holder->SetActive(false);
    holder->AddComponent<OnOffHolder>()->_placeHolder = placeholder;
    // The holder starts off, so each step is a real change of state. No frame is run before the
    // check, so the placeholder has to switch within SetActive itself.
    for (bool on : {true, false, true}) {
        holder->SetActive(on);
        EXPECT_EQ(placeholder->activeSelf(), !on);
    }
}
