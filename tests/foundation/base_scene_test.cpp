// The back-key scene root: the key closes the popup on top (with its hide clip), else runs the
// scene's back action; popups closing out of order, re-shown or hidden by a parent keep the stack
// true to what shows.
#include "foundation/base_scene.h"

#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/storage/player_prefs.h"
#include "support/harness.h"

using namespace engine;
using Karvex::BackObj;
using Karvex::BaseScene;
using testing_support::EngineTest;

namespace {

// Counts the back presses that reach the scene, which tells them apart from presses spent on a
// popup or ignored.
class CountingScene : public BaseScene {
  public:
    int backs = 0;
    void OnBaseBack() override { ++backs; }
};

class FoundationBaseScene : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = GameObject::Create("SceneRoot")->AddComponent<CountingScene>();
        // The action is static and captures this fixture, so each SetUp has to replace the one set
        // by the test before.
        BaseScene::actionStackEmty = [this] { ++emptied; };
    }
    // A hidden popup with a close button and a hide clip of `closeTime` seconds.
    BackObj* MakePopup(const std::string& name, float closeTime = 0.3f,
                       Transform* parent = nullptr) {
        GameObject* g = GameObject::Create(name, parent);
        // Kept inactive while it is put together, so the clips, close time and button are in place
        // before ShowStack enables it.
        g->SetActive(false);
        auto* p = g->AddComponent<BackObj>();
        p->popUpShow = MakeClip("PopShow", 0.2f);
        p->popUpShow->Scale("", {{0, Vec3(0, 0, 0)}, {0.2f, Vec3(1, 1, 1)}});
        p->popUpHide = MakeClip("PopHide", closeTime);
        p->popUpHide->Scale("", {{0, Vec3(1, 1, 1)}, {closeTime, Vec3(0, 0, 0)}});
        // The close time equals the length of the hide clip. With the default 0.3 s, the 0.35 s
        // waits in the tests see the popup gone.
        p->timeAnimClose = closeTime;
        p->closeBtn = GameObject::Create("Close", g->transform())->AddComponent<ui::Button>();
        return p;
    }
    // One full key press. The frame after the key down lets the scene see it, and the release with
    // its own frame makes the next call a new press.
    void Back() {
        InputInjector::KeyDown(KeyCode::Escape);
        Frames(1);
        InputInjector::KeyUp(KeyCode::Escape);
        Frames(1);
    }
    static bool Up(BackObj* p) { return p->gameObject()->activeSelf(); }

    CountingScene* scene = nullptr;
    int emptied = 0;
};

TEST_F(FoundationBaseScene, BackClosesTheTopPopupThenTheNextThenRunsTheScenesBack) {
    BackObj* a = MakePopup("A");
    BackObj* b = MakePopup("B");
    a->ShowStack();
    b->ShowStack();
    EXPECT_EQ(BaseScene::Top(), b);

    Back();
    EXPECT_TRUE(b->animPopUp->IsPlaying(BackObj::HIDE_STRING));
    EXPECT_TRUE(Up(b)) << "the hide clip plays before it goes";
    // Time is stopped for the whole wait, so the 0.3 s close can end only if it is counted in real
    // time.
    Time::SetTimeScale(0);
    Seconds(0.35f);
    Time::SetTimeScale(1);
    EXPECT_FALSE(Up(b)) << "closing counts real time";
    EXPECT_TRUE(Up(a));
    EXPECT_EQ(scene->backs, 0);
    EXPECT_EQ(emptied, 0);

    // This press is spent on A, the last entry: the empty-stack action runs, but the scene's back
    // action does not. It takes a third press to reach the scene.
    Back();
    Seconds(0.35f);
    EXPECT_FALSE(Up(a));
    EXPECT_EQ(emptied, 1) << "the last popup leaving raises the empty-stack action";
    EXPECT_EQ(scene->backs, 0);

    Back();
    EXPECT_EQ(scene->backs, 1);
}

TEST_F(FoundationBaseScene, APopupClosingUnderAnotherTakesOnlyItsOwnEntry) {
    BackObj* a = MakePopup("A");
    BackObj* b = MakePopup("B");
    a->ShowStack();
    b->ShowStack();
    // A lies below B. If closing removed whatever is on top, B would lose its entry and the next
    // back key would miss it.
    a->closeBtn->Press();  // the lower popup's own close button
    Seconds(0.35f);
    EXPECT_FALSE(Up(a));
    EXPECT_EQ(BaseScene::Top(), b);
    Back();
    Seconds(0.35f);
    EXPECT_FALSE(Up(b)) << "the back key still reaches the popup on top";
    Back();
    EXPECT_EQ(scene->backs, 1);
}

TEST_F(FoundationBaseScene, ShowingAgainOrHidingWithAParentKeepsTheStackToWhatShows) {
    GameObject* holder = GameObject::Create("Holder");
    BackObj* a = MakePopup("A", 0.3f, holder->transform());
    a->ShowStack();
    // Switching the parent off and on disables and enables A without ShowStack. If that left A in
    // the stack twice, the second Back below would be spent on the extra entry and the scene would
    // count 0.
    holder->SetActive(false);
    holder->SetActive(true);
    ASSERT_TRUE(a->gameObject()->activeInHierarchy());
    Back();
    Seconds(0.35f);
    EXPECT_FALSE(Up(a));
    Back();
    EXPECT_EQ(scene->backs, 1) << "one entry: the second back reaches the scene";

    a->ShowStack();
    // A is still active in itself but hidden through its parent, so its entry must go. The press
    // reaches the scene at once and takes the count from 1 to 2.
    holder->SetActive(false);  // no longer showing: the key must not be spent on it
    Back();
    EXPECT_EQ(scene->backs, 2);
}

TEST_F(FoundationBaseScene, PopupsThatRefuseTheBackKeyOrALockedSceneIgnoreIt) {
    BackObj* a = MakePopup("A");
    // The popup refuses the key but still holds it: it stays up and the scene gets nothing. Its
    // close button works as before.
    a->allowBack = false;
    a->ShowStack();
    Back();
    Seconds(0.35f);
    EXPECT_TRUE(Up(a));
    EXPECT_EQ(scene->backs, 0);
    a->closeBtn->Press();
    Seconds(0.35f);
    EXPECT_FALSE(Up(a));

    // The stack is empty by now, so without the lock this press would run the scene's back action.
    scene->isLockEscape = true;
    Back();
    EXPECT_EQ(scene->backs, 0);
}

TEST_F(FoundationBaseScene, DoOffTwiceClosesOnceAndTheOneShotCallbacksRunOnce) {
    BackObj* a = MakePopup("A");
    int shown = 0, hidden = 0, doOff = 0;
    a->delegateOnThisPopUpShow = [&] { ++shown; };
    a->delegateOnThisPopUpHide = [&] { ++hidden; };
    a->actionDoOff = [&] { ++doOff; };
    a->ShowStack();
    a->DoOff();
    // The second call comes while the first close is still waiting for its clip, and must not
    // start another.
    a->DoOff();
    Seconds(0.35f);
    // The callbacks are not set again, so counts that stay at 1 show that the first round used
    // them up. The stack empties in both rounds, which makes emptied 2.
    a->ShowStack();
    a->DoOffNotDelay();
    EXPECT_FALSE(Up(a));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(doOff, 1) << "the not-delayed close raises no close action";
    EXPECT_EQ(emptied, 2);
}

TEST_F(FoundationBaseScene, LoadPrevSceneGoesToTheRecordedSceneAndStaysWithoutOne) {
    // The target scene has an empty build function, since the test looks at nothing but its name.
    SceneManager::Register("Menu", 42, [](Scene&) {});
    scene->LoadPrevScene();
    Frames(2);
    EXPECT_FALSE(eng().quitRequested());
    EXPECT_TRUE(scene) << "nothing recorded: the scene stays";

    // The previous scene is stored under keyScene followed by the name of the current scene, so
    // each scene has a record of its own.
    PlayerPrefs::SetString(
        std::string(BaseScene::keyScene) + SceneManager::GetActiveScene()->name(), "Menu");
    scene->LoadPrevScene();
    // The load is given two frames before the active scene is read.
    Frames(2);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Menu");
}

}  // namespace
