// The build tutorials: the hand on the home screen's Build button after the first win, and the
// hand in the first room that leads to the first paid cleaning.
#include "engine/events/event_system.h"
#include "engine/ui/scroll_rect.h"
#include "home_build/home_build_driver.h"

using namespace engine;

class HomeTutorial : public HomeBuildDriver {
  protected:
    TuTBuildHome* homeTut() const { return home()->GetComponent<TuTBuildHome>(); }
    TuTBuildGamePlay* roomTut() const { return panel()->tuTBuildGamePlay.get(); }
    // Where the tutorial's hand points, on the screen.
    Vec2 HandPoint() const {
        Vec3 p = roomTut()->Hand->transform()->position();  // overlay canvases lie in screen space
        return {p.x, p.y};
    }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
};

TEST_F(HomeTutorial, TheHomeHandWaitsForTheFirstWinAndTheRoomHandLeadsToTheFirstCleaning) {
    Start(0, false);
    EXPECT_FALSE(homeTut()->HandHome->activeSelf());
    EXPECT_FALSE(homeTut()->LockClickHome->activeSelf());

    PlayLadder();
    WaitAppeared();
    game()->GameWin(1.0f);
    ASSERT_TRUE(WaitPanel(ShownPanel::Completion, 3));
    TapOn(complete()->btnHome.get());
    ASSERT_GE(SecondsUntil([&] { return Shown(home()); }, 3), 0);
    Frames(2);
    EXPECT_TRUE(homeTut()->HandHome->activeSelf());
    EXPECT_TRUE(homeTut()->LockClickHome->activeSelf());
    // Only the Build button can be tapped.
    EXPECT_FALSE(EventSystem::current()->RaycastAll(ScreenCentre(home()->btnPlay.get())).empty());
    auto hits = EventSystem::current()->RaycastAll(ScreenCentre(home()->btnBuild.get()));
    ASSERT_FALSE(hits.empty());
    EXPECT_TRUE(hits[0].gameObject->transform()->IsChildOf(home()->btnBuild->transform()));
    TapOn(home()->btnPlay.get());
    Frames(2);
    EXPECT_EQ(level(), nullptr);

    OpenBuild();
    EXPECT_FALSE(homeTut()->HandHome->activeSelf());
    EXPECT_FALSE(homeTut()->LockClickHome->activeSelf());
    ASSERT_TRUE(roomTut()->Hand->activeSelf());
    EXPECT_TRUE(roomTut()->Tut->activeSelf());
    EXPECT_FALSE(panel()->UIButton->activeSelf());
    Frames(1);
    EXPECT_LT(Distance(HandPoint(), ScreenOf(item(0)->cleanIcon->transform()->position())), 2);
    for (int i = 1; i < 6; ++i)
        EXPECT_FALSE(item(i)->boxCollider2D->enabled()) << i;

    // The first tickets come from the win; item 0 costs one.
    Tap(HandPoint());  // where the hand points
    Frames(1);
    ASSERT_TRUE(Shown(box()));
    Seconds(0.3f);  // the box has popped in
    EXPECT_LT(Distance(HandPoint(), ScreenCentre(panel()->transformPostEnd.get())), 2);
    TapOn(box()->bttn.get());
    EXPECT_FALSE(roomTut()->Hand->activeSelf());
    EXPECT_FALSE(roomTut()->Tut->activeSelf());
    EXPECT_FALSE(Saved<bool>(RoomController::kTutBuildKey, true));
    ASSERT_GE(SecondsUntil([&] { return Shown(styles()); }, 5), 0);
    CloseStyles();
    EXPECT_TRUE(item(1)->boxCollider2D->enabled());

    // For good: the panel shows its buttons and no hand, and home shows no hand either.
    TapOn(panel()->btnHome.get());
    Frames(2);
    EXPECT_FALSE(homeTut()->HandHome->activeSelf());
    OpenBuild();
    EXPECT_FALSE(roomTut()->Hand->activeSelf());
    EXPECT_TRUE(panel()->UIButton->activeSelf());
}

TEST_F(HomeTutorial, TheListTilesGrowTowardsTheCentreOfTheList) {
    SaveStore::Save<int>(ES3KeyManager::KeyMapUnlock, 2);
    Start(0);
    OpenBuild();
    TapOn(panel()->btnList.get());
    Seconds(1.0f);
    auto* scaler = list()->horizontal->GetComponent<ScrollSnapScaler>();
    ASSERT_NE(scaler, nullptr);
    auto scale = [&](int i) { return scaler->items[size_t(i)]->transform()->localScale().x; };
    list()->horizontal->SetPageImmediately(1);
    Frames(1);
    EXPECT_NEAR(scale(1), 2, 1e-3f);
    EXPECT_NEAR(scale(0), 1, 1e-3f);
    EXPECT_NEAR(scale(2), 1, 1e-3f);
    // A quarter of a page off the centre, a tile is a quarter of the way down.
    const float page = scaler->screenFactor;
    RectTransform* content = list()->horizontal->GetComponent<ui::ScrollRect>()->content();
    content->SetAnchoredPosition({-page - page / 4, 0});
    Frames(1);
    EXPECT_NEAR(scale(1), 1.75f, 0.01f);
    EXPECT_NEAR(scale(2), 1.25f, 0.01f);
    EXPECT_NEAR(scale(0), 1, 1e-3f);
}
