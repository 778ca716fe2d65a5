// Scale-in popups, the behaviour controller's update tween and the button effects.
#include "foundation/base_pop_up.h"
#include "foundation/interface_effects.h"
#include "support/harness.h"

using namespace engine;
using namespace CorvaBase::Base::Controller;
using namespace CorvaBase::Base::UI::Effect;
using CorvaBase::Base::UI::ButtonController;
using testing_support::EngineTest;

namespace {

// The helpers leave time alone: a test builds its objects, calls a handler directly and then
// advances with Frames or Seconds before checking what the tween reached.
class FoundationScaleIn : public EngineTest {
  protected:
    // Each call creates a new object, so a test that needs two components side by side, such as an
    // image with its colour effect, has to create the object itself.
    template <class T>
    T* Make(const char* name) {
        return UiObject::Create(name)->AddComponent<T>();
    }
    static float ScaleX(Component* c) { return c->transform()->localScale().x; }
    PointerEventData ev;
};

// The second call comes three frames into the first. Both setters write the same variable, so a
// first tween left running would also pull the value back towards 10.
TEST_F(FoundationScaleIn, ASecondUpdateTweenStopsTheFirstWithoutItsCompletion) {
    auto* c = Make<BehaviourController>("Value");
    float last = -1;
    int firstDone = 0, secondDone = 0;
    c->UpdateValue(
        0, 10, [&](float v) { last = v; }, [&] { ++firstDone; });
    Frames(3);
    c->UpdateValue(
        100, 200, [&](float v) { last = v; }, [&] { ++secondDone; });
    Seconds(0.5f);
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(secondDone, 1);
    EXPECT_NEAR(last, 200, 1e-3);
}

// Unlike UpdateValue, a second ScaleTo must not swallow the first one's completion, so done has to
// reach 2. The final scale is left unchecked because both tweens aim at the same object.
TEST_F(FoundationScaleIn, TwoScaleToCallsBothFinish) {
    auto* c = Make<BehaviourController>("Scaled");
    int done = 0;
    c->ScaleTo({2, 2, 2}, [&] { ++done; });
    c->ScaleTo({3, 3, 3}, [&] { ++done; });
    Seconds(0.5f);
    EXPECT_EQ(done, 2);
}

TEST_F(FoundationScaleIn, PopupScalesInAndOutWhileGameTimeIsStopped) {
    // At time scale 0 only tweens on unscaled time can move, so reaching scale 1 below shows that
    // the popup does not wait for game time.
    Time::SetTimeScale(0);
    auto* btn = Make<ButtonController>("BtnExit");
    auto* popup = Make<BasePopUp>("Popup");
    // The button arrives after the component was added but before the first frame. After that
    // frame the popup has settled on ClickButtonToClose.
    popup->BtnExit = btn;
    int closed = 0;
    popup->_callbackClosePopUp = [&] { ++closed; };
    Frames(1);
    EXPECT_EQ(popup->typeClosePopUp, TypeClosePopUp::ClickButtonToClose);
    EXPECT_LT(ScaleX(popup), 0.5f);
    Seconds(0.4f);
    EXPECT_NEAR(ScaleX(popup), 1, 1e-3);
    EXPECT_EQ(popup->currentTypeClosePopUp, TypeClosePopUp::ClickButtonToClose);

    btn->OnPointerClick(ev);
    Seconds(0.1f);
    EXPECT_NEAR(ScaleX(popup), 0, 1e-3);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(popup->gameObject()->activeSelf());  // closed popups stay at scale 0
    // A failed EXPECT does not end the test, so this line still runs after one.
    Time::SetTimeScale(1);
}

TEST_F(FoundationScaleIn, WithoutAnExitButtonClicksDoNothing) {
    auto* popup = Make<BasePopUp>("Popup");
    int closed = 0;
    popup->_callbackClosePopUp = [&] { ++closed; };
    Seconds(0.4f);
    EXPECT_EQ(popup->currentTypeClosePopUp, TypeClosePopUp::ClickUpToClose);
    popup->OnPointerClick(ev);
    // In the button test 0.1 s was enough to close the popup, so a close started by mistake would
    // be visible after this wait.
    Seconds(0.2f);
    EXPECT_NEAR(ScaleX(popup), 1, 1e-3);
    EXPECT_EQ(closed, 0);
}

TEST_F(FoundationScaleIn, ButtonControllerKeepsItsActionWhenGivenAnEmptyOne) {
    auto* btn = Make<ButtonController>("Btn");
    ButtonController* got = nullptr;
    btn->OnClick([&](ButtonController* b) { got = b; });
    // The null callback must not replace the stored action, otherwise got would stay null after
    // the click.
    btn->OnClick(nullptr);
    btn->OnPointerClick(ev);
    EXPECT_EQ(got, btn);
}

TEST_F(FoundationScaleIn, PressedScaleButtonSettlesBackOnUnscaledTime) {
    Time::SetTimeScale(0);
    auto* fx = Make<EffectBtnScale>("Btn");
    fx->OnPointerDown(ev);
    Seconds(0.4f);
    EXPECT_NEAR(ScaleX(fx), 1.08f, 1e-3);
    fx->OnPointerUp(ev);
    Seconds(0.1f);
    // A scale still above 1 after 0.1 s shows that the release is tweened back and not set in one
    // step.
    EXPECT_GT(ScaleX(fx), 1.0f);  // still settling
    Seconds(0.3f);
    EXPECT_NEAR(ScaleX(fx), 1, 1e-3);
    fx->ShowEffect();  // no show or hide effect: nothing happens
    fx->HideEffect();
    EXPECT_NEAR(ScaleX(fx), 1, 1e-3);
    Time::SetTimeScale(1);
}

TEST_F(FoundationScaleIn, ColourButtonTintsAndComesBack) {
    auto* g = UiObject::Create("Btn");
    auto* img = g->AddComponent<ui::Image>();
    img->SetColor(Color::White());
    // The effect is never handed the image. It works on the one that is already on the same
    // object.
    auto* fx = g->AddComponent<EffectBtnColor>();
    fx->ToColor = Color(1, 0, 0, 1);
    Frames(1);
    fx->OnPointerDown(ev);
    Seconds(0.4f);
    // Green is the channel to watch: it goes from 1 in white to 0 in red and back, while red is 1
    // in both colours.
    EXPECT_NEAR(img->color().g, 0, 1e-3);
    fx->OnPointerUp(ev);
    Seconds(0.4f);
    EXPECT_NEAR(img->color().g, 1, 1e-3);
    fx->ShowEffect();
    fx->HideEffect();
    EXPECT_TRUE(g->activeSelf());
}

TEST_F(FoundationScaleIn, AlphaShowRaisesEachEndEventOnce) {
    auto* g = UiObject::Create("Panel");
    auto* group = g->AddComponent<CanvasGroup>();
    auto* fx = g->AddComponent<EffectAlphaShow>();
    int shown = 0, hidden = 0;
    fx->AddShowEndEvent([&] { ++shown; });
    fx->ShowEffect();
    Seconds(0.4f);
    EXPECT_NEAR(group->alpha(), 1, 1e-3);
    fx->ShowEffect();
    Seconds(0.4f);
    // One registration gives one call, although the effect was shown twice and had 0.4 s to end
    // each time.
    EXPECT_EQ(shown, 1);
    fx->AddHideEndEvent([&] { ++hidden; });
    fx->HideEffect();
    Seconds(0.4f);
    EXPECT_FALSE(g->activeSelf());
    EXPECT_EQ(hidden, 1);
}

TEST_F(FoundationScaleIn, DropDownTweensItsHeightLinearly) {
    auto* g = UiObject::Create("Drop");
    auto* blur = GameObject::Create("Blur");
    auto* fx = g->AddComponent<EffectBtnDropDown>();
    fx->blurImage = blur;
    fx->currentRect->SetSizeDelta({300, 235});
    fx->ShowEffect();
    // ShowEffect switches the blur object off and HideEffect switches it on, both at once, with no
    // frame run before the checks.
    EXPECT_FALSE(blur->activeSelf());
    Seconds(0.25f);
    // The middle of 235 and 798 is 516.5. Covering 563 units in half a second is about 1126 a
    // second, so a tolerance of 20 allows for about 0.018 s of frame timing.
    EXPECT_NEAR(fx->currentRect->sizeDelta().y, (235 + 798) / 2.0f, 20);
    EXPECT_NEAR(fx->currentRect->sizeDelta().x, 300, 1e-3);
    Seconds(0.3f);
    EXPECT_NEAR(fx->currentRect->sizeDelta().y, 798, 1e-3);
    fx->HideEffect();
    EXPECT_TRUE(blur->activeSelf());
}

}  // namespace
