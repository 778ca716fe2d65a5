// Self-animating popups: every style in and out on unscaled time, auto-close, closing twice.
#include "foundation/popup_ui.h"

#include "engine/ui/rect_transform.h"
#include "support/harness.h"

using namespace engine;
using Plimo::PopUp::PopUpAnimate;
using testing_support::EngineTest;

namespace {

// Counts the two hooks, so a test can see how often a show began and how often it was completed.
class TermsPopup : public Plimo::PopUp::PopupUI<TermsPopup> {
  public:
    int willShow = 0;
    int didShow = 0;
    void WillShowContent() override { ++willShow; }
    void DidShowContent() override { ++didShow; }
};

class FoundationPopupUI : public EngineTest {
  protected:
    // An inactive popup with a window and a fade image; activated by the test.
    TermsPopup* MakePopup(PopUpAnimate style, bool destroyOnClose = true) {
        auto* g = GameObject::Create("PopupTerm");
        // Enabling starts the show, so the object stays off until style, window and fade image are
        // assigned.
        g->SetActive(false);
        auto* p = g->AddComponent<TermsPopup>();
        p->animate = style;
        p->destroyOnClose = destroyOnClose;
        p->window = UiObject::Create("Window", g->transform());
        p->fadeGround = UiObject::Create("Fade", g->transform())->AddComponent<ui::Image>();
        // The callback is kept between closings, so a popup that is reopened adds to the same
        // count.
        p->OnClose = [this] { ++closed; };
        return p;
    }
    static Vec3 Pos(TermsPopup* p) { return p->window->transform()->localPosition(); }
    static Vec3 Scale(TermsPopup* p) { return p->window->transform()->localScale(); }
    static float Fade(TermsPopup* p) { return p->fadeGround->color().a; }
    int closed = 0;
};

// One row of the style table. The checks are functions because each style moves something else:
// position, scale or fade. closing may be null when animatedClose is false, as it is not called
// then.
struct StyleCase {
    PopUpAnimate style;
    std::function<bool(TermsPopup*)> atStart;  // right after enabling
    std::function<bool(TermsPopup*)> shown;    // after the show animation
    std::function<bool(TermsPopup*)> closing;  // half way out
    bool didShow;                              // DidShowContent raised
    bool animatedClose;                        // closing takes animateTime
};

TEST_F(FoundationPopupUI, EveryStyleAnimatesInAndOutOnUnscaledTime) {
    // Captured by reference in the checks below, which is fine because they are used within this
    // function.
    auto near = [](float a, float b) { return std::abs(a - b) < 1e-3f; };
    const StyleCase cases[] = {
        {PopUpAnimate::SLIDEDOWN, [&](TermsPopup* p) { return near(Pos(p).y, 2500); },
         [&](TermsPopup* p) { return near(Pos(p).y, 0); },
         [&](TermsPopup* p) { return Pos(p).y > 100; }, true, true},
        {PopUpAnimate::SLIDERIGHT, [&](TermsPopup* p) { return near(Pos(p).x, -1500); },
         [&](TermsPopup* p) { return near(Pos(p).x, 0); },
         [&](TermsPopup* p) { return Pos(p).x < -100; }, true, true},
        {PopUpAnimate::SLIDELEFT, [&](TermsPopup* p) { return near(Pos(p).x, 1500); },
         [&](TermsPopup* p) { return near(Pos(p).x, 0); },
         [&](TermsPopup* p) { return Pos(p).x > 100; }, true, true},
        {PopUpAnimate::SCALEUP, [&](TermsPopup* p) { return near(Scale(p).x, 0); },
         [&](TermsPopup* p) { return near(Scale(p).x, 1); },
         [&](TermsPopup* p) { return Scale(p).x < 0.9f; }, true, true},
        {PopUpAnimate::SCALEDOWN,
         [&](TermsPopup* p) { return near(Scale(p).x, 10) && near(Scale(p).z, 1); },
         [&](TermsPopup* p) { return near(Scale(p).x, 1); },
         [&](TermsPopup* p) { return Scale(p).x > 1.5f && Scale(p).z > 1.5f; }, true, true},
        {PopUpAnimate::FADEIN, [&](TermsPopup* p) { return near(Fade(p), 1); },
         [&](TermsPopup* p) { return near(Fade(p), 0); },
         [&](TermsPopup* p) { return Fade(p) > 0.1f; }, false, true},
        {PopUpAnimate::NONE, [&](TermsPopup* p) { return near(Pos(p).y, 0); },
         [&](TermsPopup* p) { return near(Scale(p).x, 1); }, nullptr, false, false},
        // No animation of their own: they show as they stand and still close.
        {PopUpAnimate::SCALEROTATE, [&](TermsPopup* p) { return near(Scale(p).x, 1); },
         [&](TermsPopup* p) { return near(Pos(p).y, 0); }, nullptr, false, false},
        {PopUpAnimate::FADE_SLIDE, [&](TermsPopup* p) { return near(Scale(p).x, 1); },
         [&](TermsPopup* p) { return near(Pos(p).y, 0); }, nullptr, false, false},
    };
    // Game time stands still for the whole table, so a style that used it would never leave its
    // start position.
    Time::SetTimeScale(0);
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(int(c.style));
        closed = 0;
        // Each row needs a popup of its own, and the one before must be gone: while one is
        // registered, a second of the class does nothing.
        TermsPopup* p = MakePopup(c.style);
        Ref<TermsPopup> ref(p);
        p->gameObject()->SetActive(true);
        EXPECT_TRUE(p->window->activeSelf());
        EXPECT_EQ(p->willShow, 1);
        EXPECT_TRUE(c.atStart(p));
        // 0.35 s is enough for the show to end. The hook that follows it is expected from the
        // slide and scale styles, but not from the fade or the styles without animation.
        Seconds(0.35f);
        EXPECT_TRUE(c.shown(p));
        EXPECT_EQ(p->didShow, c.didShow ? 1 : 0);

        p->Close();
        if (c.animatedClose) {
            // At 0.15 s the way out is under way and the callback has not run. The further 0.2 s
            // make 0.35 s, past its end. Styles without animation skip this and must have closed
            // within the call.
            Seconds(0.15f);
            EXPECT_TRUE(c.closing(p));
            EXPECT_EQ(closed, 0);
            Seconds(0.2f);
        }
        EXPECT_EQ(closed, 1);
        // The closed popup is destroyed with a delay, so one frame passes before the Ref and the
        // registered instance are checked.
        Frames(1);
        EXPECT_FALSE(ref) << "destroyed after closing";
        EXPECT_EQ(TermsPopup::instance(), nullptr);
    }
    Time::SetTimeScale(1);
}

TEST_F(FoundationPopupUI, AutoCloseClosesAfterItsTimeOfGameTimeWithoutAnimation) {
    // Kept after closing, so that the same popup can be enabled again for the cases below.
    TermsPopup* p = MakePopup(PopUpAnimate::AUTO_CLOSE, false);
    p->gameObject()->SetActive(true);
    // The popup must be up at 4.9 s and gone at 5.05 s, which brackets the end of the timer.
    Seconds(4.9f);
    EXPECT_TRUE(p->gameObject()->activeSelf());
    Seconds(0.15f);
    EXPECT_FALSE(p->gameObject()->activeSelf());
    EXPECT_EQ(closed, 1);

    // Half-speed game time doubles the wait; closing early stops the timer.
    Time::SetTimeScale(0.5f);
    p->gameObject()->SetActive(true);
    // At half speed 9.8 s are 4.9 s of game time, so it is still up. With 0.3 s more the total is
    // 10.1 s, or 5.05 s of game time.
    Seconds(9.8f);
    EXPECT_TRUE(p->gameObject()->activeSelf());
    Seconds(0.3f);
    EXPECT_FALSE(p->gameObject()->activeSelf());
    EXPECT_EQ(closed, 2);
    Time::SetTimeScale(1);
    p->gameObject()->SetActive(true);
    // This style closes without animation, so the count rises within the call.
    p->Close();
    EXPECT_EQ(closed, 3);
    p->gameObject()->SetActive(true);
    // Three seconds, a switch off and on, then three more. A timer that ran on would have closed
    // the popup at about 5 s, but the new one has counted just 3.
    Seconds(3.0f);
    p->gameObject()->SetActive(false);
    p->gameObject()->SetActive(true);
    Seconds(3.0f);
    EXPECT_TRUE(p->gameObject()->activeSelf()) << "the timer starts again at each enabling";
}

TEST_F(FoundationPopupUI, KeptPopupsDeactivateAndReplayTheirShow) {
    TermsPopup* p = MakePopup(PopUpAnimate::SLIDEDOWN, false);
    p->gameObject()->SetActive(true);
    Seconds(0.4f);
    p->Close();
    Seconds(0.4f);
    EXPECT_FALSE(p->gameObject()->activeSelf());
    // A kept popup is switched off and not destroyed, so it remains the registered one.
    EXPECT_EQ(TermsPopup::instance(), p);
    p->gameObject()->SetActive(true);
    // Enabling puts the window back at the start of its slide, 2500 up, even though it has been
    // shown before.
    EXPECT_NEAR(Pos(p).y, 2500, 1e-3);
    Seconds(0.4f);
    EXPECT_NEAR(Pos(p).y, 0, 1e-3);
    EXPECT_EQ(p->didShow, 2);
}

TEST_F(FoundationPopupUI, ClosingTwiceIsHarmless) {
    // One style with a closing animation and one without, since the second Close meets a different
    // state in each: a close still running, or one already done.
    for (PopUpAnimate style : {PopUpAnimate::SLIDEDOWN, PopUpAnimate::NONE}) {
        SCOPED_TRACE(int(style));
        closed = 0;
        TermsPopup* p = MakePopup(style);
        Ref<TermsPopup> ref(p);
        p->gameObject()->SetActive(true);
        Seconds(0.4f);
        p->Close();
        p->Close();
        Seconds(0.4f);
        // The popup may have been destroyed during the wait, so it is fetched again through the
        // Ref before the third call.
        p = ref.get();
        if (p) p->Close();
        Frames(1);
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(ref);
    }
    EXPECT_TRUE(Log::Contains("active self True"));
}

TEST_F(FoundationPopupUI, ClosingAnInactivePopupOnlyLogs) {
    TermsPopup* p = MakePopup(PopUpAnimate::SLIDEDOWN);
    // The popup was never enabled, so nothing is open: no animation starts and the callback is not
    // raised.
    p->Close();
    EXPECT_TRUE(Log::Contains("active self False"));
    EXPECT_EQ(closed, 0);
}

TEST_F(FoundationPopupUI, ASecondPopupOfTheClassStaysInert) {
    TermsPopup* first = MakePopup(PopUpAnimate::SLIDEDOWN);
    first->gameObject()->SetActive(true);
    TermsPopup* second = MakePopup(PopUpAnimate::SLIDEDOWN);
    // The object is fetched now because the component is about to be removed, after which second
    // must not be used to reach it.
    GameObject* secondObject = second->gameObject();
    secondObject->SetActive(true);
    // Checked before a frame passes, while the component still exists.
    EXPECT_EQ(second->willShow, 0);
    Frames(1);
    EXPECT_EQ(secondObject->GetComponent<TermsPopup>(), nullptr) << "its component is removed";
    EXPECT_TRUE(secondObject->activeSelf()) << "its object stays";
    EXPECT_EQ(TermsPopup::instance(), first);

    Ref<TermsPopup> ref(first);
    // Closing destroys the first popup and so frees the place of the registered instance, which
    // the third one then takes.
    first->Close();
    Seconds(0.4f);
    EXPECT_FALSE(ref);
    TermsPopup* third = MakePopup(PopUpAnimate::NONE);
    third->gameObject()->SetActive(true);
    EXPECT_EQ(TermsPopup::instance(), third) << "the next one to wake registers";
}

}  // namespace
