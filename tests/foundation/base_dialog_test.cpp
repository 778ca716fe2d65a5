// Stacked dialogs: sorting one above the other, unscaled open and close animations, the stack.
#include "foundation/base_dialog.h"

#include "support/harness.h"

using namespace engine;
using BasePopUp::BaseDialog;
using testing_support::EngineTest;

namespace {

// Builds dialogs by hand and reads back the two things the tests judge them by, canvas order and
// panel scale.
class FoundationBaseDialog : public EngineTest {
  protected:
    // A hidden dialog with its own canvas (order `order`) and a main panel.
    BaseDialog* MakeDialog(const std::string& name, int order, bool withCanvas = true) {
        auto* g = GameObject::Create(name);
        // The object is switched off before the components go on, so the order and main panel are
        // set before Show first enables the dialog.
        g->SetActive(false);
        if (withCanvas) g->AddComponent<Canvas>()->SetSortingOrder(order);
        auto* d = g->AddComponent<BaseDialog>();
        d->mainPanel = UiObject::Rect(UiObject::Create("Main", g->transform()));
        return d;
    }
    // Reads through the dialog's canvas, so it must not be called for a dialog made with
    // withCanvas false.
    static int Order(BaseDialog* d) { return d->canvas->sortingOrder(); }
    static float PanelScale(BaseDialog* d) { return d->mainPanel->transform()->localScale().x; }
};

TEST_F(FoundationBaseDialog, AShownDialogSortsAboveEveryShowingDialog) {
    BaseDialog* low = MakeDialog("Low", 5);
    BaseDialog* top = MakeDialog("Top", 0);
    low->Show();
    // Showing can change a dialog's order, so low is pinned to 5 afterwards. Top must then land on
    // 5 + 1 = 6.
    low->canvas->SetSortingOrder(5);
    top->Show();
    EXPECT_EQ(Order(top), 6);
    // Enabling sorts too, without a call to Show. Top's own 6 counts as the highest, which gives
    // 7.
    top->gameObject()->SetActive(false);
    top->gameObject()->SetActive(true);
    EXPECT_EQ(Order(top), 7) << "enabled again while the highest, it rises by one";

    BaseDialog* alone = MakeDialog("Alone", 0);
    // With both others switched off their orders no longer count, so alone starts from nothing and
    // gets 1.
    low->gameObject()->SetActive(false);
    top->gameObject()->SetActive(false);
    alone->Show();
    EXPECT_EQ(Order(alone), 1) << "never below 1";
}

TEST_F(FoundationBaseDialog, DialogsWithoutACanvasShowButAreNotSortedOrCounted) {
    BaseDialog* bare = MakeDialog("Bare", 0, false);
    BaseDialog* next = MakeDialog("Next", 0);
    bare->Show();
    EXPECT_TRUE(bare->gameObject()->activeSelf());
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(PanelScale(bare), 1.0f) << "still animated";
    next->Show();
    // The bare dialog is still showing but has no order to rise above, so next gets the lowest
    // value, 1.
    EXPECT_EQ(Order(next), 1);
}

TEST_F(FoundationBaseDialog, AnimationsRunOnUnscaledTime) {
    BaseDialog* d = MakeDialog("Dialog", 0);
    int appeared = 0;
    d->OnAppearDone = [&] { ++appeared; };
    // At scale 0 game time stands still, so whatever moves below runs on unscaled time.
    Time::SetTimeScale(0);
    d->Show();
    EXPECT_FLOAT_EQ(PanelScale(d), 0.0f);
    Seconds(0.25f);
    EXPECT_GT(PanelScale(d), 0.1f);
    EXPECT_EQ(appeared, 0);
    // 0.25 + 0.3 = 0.55 s since Show: the opening is over and its callback has run once.
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(PanelScale(d), 1.0f);
    EXPECT_EQ(appeared, 1);

    d->Hide();
    // Closing is quicker than opening: still active at 0.2 s, switched off by 0.3 s.
    Seconds(0.2f);
    EXPECT_TRUE(d->gameObject()->activeSelf());
    EXPECT_LT(PanelScale(d), 0.5f);
    Seconds(0.1f);
    EXPECT_FALSE(d->gameObject()->activeSelf());
    // The time scale is engine-wide, so it is put back once the checks are done.
    Time::SetTimeScale(1);
}

TEST_F(FoundationBaseDialog, WithoutAnimationShowAndHideAreImmediate) {
    BaseDialog* d = MakeDialog("Dialog", 0);
    d->isAnim = false;
    int appeared = 0;
    d->OnAppearDone = [&] { ++appeared; };
    // No time passes between Show and the checks, so the callback and the full scale must come
    // from within the call.
    d->Show();
    EXPECT_EQ(appeared, 1);
    EXPECT_FLOAT_EQ(PanelScale(d), 1.0f);
    d->Hide();
    EXPECT_FALSE(d->gameObject()->activeSelf());
}

TEST_F(FoundationBaseDialog, ShowingAgainDuringTheHideKeepsTheDialogUp) {
    BaseDialog* d = MakeDialog("Dialog", 0);
    d->Show();
    Seconds(0.6f);
    d->Hide();
    // The hide takes more than 0.2 s, so at 0.1 s it is still running when Show comes.
    Seconds(0.1f);
    d->Show();
    // One second outlasts both animations. A hide left running would have switched the dialog off
    // by now.
    Seconds(1.0f);
    EXPECT_TRUE(d->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(PanelScale(d), 1.0f);
}

TEST_F(FoundationBaseDialog, CloseActionIsRaisedOncePerSetting) {
    BaseDialog* d = MakeDialog("Dialog", 0);
    d->isAnim = false;
    int closed = 0;
    d->actionCloseBase = [&] { ++closed; };
    d->Show();
    // This hide uses up the action, so the second one finds none and the count stays at 1 until
    // the action is set again.
    d->Hide();
    d->Show();
    d->Hide();
    EXPECT_EQ(closed, 1);
    d->actionCloseBase = [&] { ++closed; };
    d->Show();
    d->Hide();
    EXPECT_EQ(closed, 2);
}

TEST_F(FoundationBaseDialog, TheStackHoldsEachLiveDialogOnceHoweverOftenItIsShown) {
    BaseDialog* a = MakeDialog("A", 0);
    BaseDialog* b = MakeDialog("B", 0);
    // Without animation each Show and Hide ends within its call, so the 50 rounds need no waiting.
    a->isAnim = b->isAnim = false;
    for (int i = 0; i < 50; ++i) {
        a->Show();
        b->Show();
        a->Hide();
        b->Hide();
    }
    ASSERT_EQ(BaseDialog::StackBox.size(), 2u);
    EXPECT_EQ(BaseDialog::StackBox.back().get(), b) << "the last shown on top";
    a->Show();
    b->Show();
    EXPECT_GT(Order(b), Order(a)) << "the last shown is drawn on top";
    // The stack had two entries. Destroying A and showing C gives 2 - 1 + 1 = 2; a leftover entry
    // for A would make it 3.
    DestroyImmediate(a->gameObject());
    MakeDialog("C", 0)->Show();
    EXPECT_EQ(BaseDialog::StackBox.size(), 2u) << "destroyed dialogs leave it";
}

TEST_F(FoundationBaseDialog, UnstackedDialogsAreShownWithoutAnimationOrSorting) {
    BaseDialog* d = MakeDialog("Plain", 3);
    // Unlike the isAnim = false case, this path leaves the canvas order at 3 and does not raise
    // OnAppearDone.
    d->isStack = false;
    int appeared = 0;
    d->OnAppearDone = [&] { ++appeared; };
    d->Show();
    EXPECT_EQ(Order(d), 3);
    EXPECT_EQ(appeared, 0);
    EXPECT_FLOAT_EQ(PanelScale(d), 1.0f);
    // The stack is static and shared, so the test looks for this dialog in it and does not expect
    // it to be empty.
    for (auto& e : BaseDialog::StackBox)
        EXPECT_NE(e.get(), d);
}

TEST_F(FoundationBaseDialog, DestroyBoxRaisesItsCallbackAndDestroysTheDialog) {
    BaseDialog* d = MakeDialog("Dialog", 0);
    // The Ref turns false once the dialog is destroyed, when the raw pointer can no longer be
    // asked.
    Ref<BaseDialog> ref(d);
    int raised = 0;
    d->OnCloseBox = [&] { ++raised; };
    d->Show();
    d->DestroyBox();
    // The object is given one frame to go before the Ref is tested.
    Frames(1);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(ref);
}

}  // namespace
