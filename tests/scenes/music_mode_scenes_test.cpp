// The music mode's home and its scene changes: Play and the menu open the scenes of the table
// behind the fade, the pager's pages and indicators, the rating dialog on the 2nd and 5th entry,
// and the back key closing the popup on top before it leaves the mode.
#include "scenes/music_mode_scenes.h"
#include "app/data_manager.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "foundation/observer.h"
#include "foundation/observer_name.h"
#include "music_mode/game_data_manager.h"
#include "music_mode/popups/rate_game_dialog.h"
#include "music_mode/popups/settings_dialog.h"
#include "music_mode/screens/home_template.h"
#include "music_mode/stage_ui_manager.h"
#include "scenes/game_scene.h"
#include "scenes/music_stage_scenes.h"
#include "support/game_driver.h"

using namespace engine;
using BobzyMode::HomeManager;
using BobzyMode::Mode;
using CorvaBase::DesignPattern::CallBackObserver;
using CorvaBase::DesignPattern::Observer;

namespace {

// Page numbers in the order they were announced. It outlives a single test, so SetUp empties it.
std::vector<int> pagesAnnounced;
// The payload must hold exactly an int; any_cast throws on another type.
void OnChangePage(const std::any& d) {
    pagesAnnounced.push_back(std::any_cast<int>(d));
}

// Runs the mode's scenes next to empty ones for the rest of the game, so a test can check where a
// button leads by the active scene's name alone. The page listener is added in SetUp and taken out
// in TearDown, around each test.
class ModeScenes : public GameDriver {
  protected:
    void SetUp() override {
        GameDriver::SetUp();
        RegisterMusicModeContent();
        // Scenes of the table that other parts of the game build: here they are empty.
        int index = 50;
        // Seven names take the indices 50 to 56 in this order.
        for (const char* name : {"Stage1", "Stage2", "Stage3", "StageSolo", "CharacterSelect",
                                 "ThemeSelect", kGameSceneName})
            SceneManager::Register(name, index++, [](Scene&) {});
        pagesAnnounced.clear();
        Observer::Instance()->AddObserver(ObserverName::ChangePage,
                                          CallBackObserver::Of(&OnChangePage));
    }
    void TearDown() override {
        Observer::Instance()->RemoveObserver(ObserverName::ChangePage,
                                             CallBackObserver::Of(&OnChangePage));
        GameDriver::TearDown();
    }
    // Loads the scene directly, without a button or the fade, then gives it two frames and 0.6 s
    // to start before the test looks at it.
    void Open(const char* scene) {
        SceneManager::LoadScene(scene);
        Frames(2);
        Seconds(0.6f);
    }
    void OpenHome() { Open("Start"); }
    std::string Active() const { return SceneManager::GetActiveScene()->name(); }
    HomeManager* home() const { return FindObjectOfType<HomeManager>(); }
    BobzyMode::swipe* pager() const { return FindObjectOfType<BobzyMode::swipe>(); }
    // Null means either that no object has this name or that the object has no Button.
    ui::Button* Find(const std::string& name) const {
        GameObject* g = GameObject::Find(name);
        return g ? g->GetComponent<ui::Button>() : nullptr;
    }
    // Press and release get a frame each, so two calls in a row count as two separate presses.
    void Back() {
        InputInjector::KeyDown(KeyCode::Escape);
        Frames(1);
        InputInjector::KeyUp(KeyCode::Escape);
        Frames(1);
    }
    // Until the fade has covered the screen and loaded the next scene.
    void Fade() { Seconds(3); }
};

// Each case starts from a freshly opened home. The row after BtnSolo expects Stage1 again, so a
// StageSolo left over in the static mode would fail it.
TEST_F(ModeScenes, TheHomeButtonsOpenTheScenesOfTheTable) {
    struct Case {
        const char* button;
        const char* scene;
        Mode mode;  // what the stage will read
    };
    const Case cases[] = {
        {"BtnPlay", "Stage1", Mode::Stage1},
        {"BtnMix", "Stage1", Mode::Stage1},
        {"BtnSolo", "StageSolo", Mode::StageSolo},
        {"BtnChallenge", "SelectLevelChallenge", Mode::Stage1},
        {"BtnTheme", "ThemeSelect", Mode::Stage1},
        {"BtnCharacter", "CharacterSelect", Mode::Stage1},
    };
    RateGameDialog::SetCanShowRate(false);  // no rating dialog in the way
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        OpenHome();
        ASSERT_EQ(Active(), "Start");
        ui::Button* b = Find(c.button);
        ASSERT_NE(b, nullptr);
        TapOn(b);
        Fade();
        EXPECT_EQ(Active(), c.scene);
        EXPECT_EQ(HomeManager::mode, c.mode);
    }
    EXPECT_EQ(DataManager::TapToPlayCount(), 1) << "counted by Play only";
}

TEST_F(ModeScenes, PlayOnAComingSoonPageDoesNothingAndHidesItsLabel) {
    OpenHome();
    pager()->GoPreviousPage();  // from the first page round to the last: coming soon
    Seconds(0.5f);
    EXPECT_EQ(HomeManager::mode, Mode::CommingSoon);
    EXPECT_FALSE(home()->textMeshProUGUI->gameObject()->activeSelf());
    TapOn(home()->btnPlay.get());
    // Waits as long as a real scene change takes, so a wrongly opened scene would be active by the
    // check below.
    Fade();
    EXPECT_EQ(Active(), "Start");
    EXPECT_EQ(DataManager::TapToPlayCount(), 0);
    pager()->GoToNextPage();  // and round again to the first
    Seconds(0.5f);
    EXPECT_EQ(HomeManager::mode, Mode::Stage1);
    EXPECT_TRUE(home()->textMeshProUGUI->gameObject()->activeSelf());
}

// Moves the pager by button, by indicator and by swipe. The list is compared whole each time, so a
// missing announcement fails as well as a doubled one, and it is cleared between the moves to
// judge each on its own.
TEST_F(ModeScenes, EachPageChangeIsAnnouncedOnceWhateverMovedIt) {
    OpenHome();
    const int pages = int(ModeHomePages().size());
    TapOn(Find("BtnNext"));
    Seconds(0.5f);
    EXPECT_EQ(pager()->currentPage, 1);
    EXPECT_EQ(pagesAnnounced, std::vector<int>{1}) << "the button's release announces nothing";

    pagesAnnounced.clear();
    // Names count from 1 and pages from 0, so Dot4 leads to page 3.
    TapOn(Find("Dot4"));  // the indicator of the fourth page
    Seconds(1.2f);
    EXPECT_EQ(pager()->currentPage, 3);
    EXPECT_EQ(HomeManager::mode, ModeHomePages()[3]);
    EXPECT_EQ(pagesAnnounced, std::vector<int>{3});

    // A swipe to the left, released: the pager snaps to the next page and announces it.
    pagesAnnounced.clear();
    BobzyMode::swipe* p = pager();
    // Page i rests at i / (pages - 1) on the bar; with five pages, page 3 would be at 0.75.
    // Setting it puts the swipe's start exactly on that page.
    p->scrollbar->SetValue(float(3) / float(pages - 1));
    Seconds(0.5f);
    Vec2 from = ScreenCentre(p->transform()->GetChild(3));
    from.x = 860;  // clear of the next button
    // The finger goes from x = 860 through 460 to 100 in 0.4 s; moving left brings in the page on
    // the right, so 3 becomes 4.
    Drag({from, {from.x - 400, from.y}, {from.x - 760, from.y}}, 0.4f);
    Seconds(1.5f);
    EXPECT_EQ(pager()->currentPage, 4);
    EXPECT_EQ(pagesAnnounced, std::vector<int>{4});
}

// With one page, pages - 1 is zero and cannot serve as a divisor for the spacing; the only
// position has to come out as 0. The pager is built by hand here, its page in place before the
// component is added and its bar set before the first frame runs.
TEST_F(ModeScenes, APagerOfOnePageStaysOnIt) {
    GameObject* content = GameObject::Create("Content");
    GameObject::Create("OnlyPage", content->transform());
    auto* bar = GameObject::Create("Bar")->AddComponent<ui::Scrollbar>();
    auto* p = content->AddComponent<BobzyMode::swipe>();
    p->scrollbar = bar;
    Seconds(0.5f);
    EXPECT_EQ(p->pos, std::vector<float>{0});
    p->GoToNextPage();
    Seconds(0.5f);
    EXPECT_EQ(p->currentPage, 0);
    EXPECT_FLOAT_EQ(bar->value(), 0);
    // One announcement in all, counting both the start and the call to GoToNextPage.
    EXPECT_EQ(pagesAnnounced, std::vector<int>{0});
}

// Opening Stage1 at the end of each pass makes the next OpenHome a new entry. The sixth pass
// checks that the dialog does not come again right after the fifth.
TEST_F(ModeScenes, TheRatingDialogComesOnTheSecondAndFifthEntry) {
    for (int entry = 1; entry <= 6; ++entry) {
        SCOPED_TRACE(testing::Message() << "entry " << entry);
        OpenHome();
        // The instance may still be null on an entry without the dialog; that counts as not shown.
        RateGameDialog* d = RateGameDialog::instance
                                ? RateGameDialog::instance->GetComponent<RateGameDialog>()
                                : nullptr;
        const bool shown = d && d->gameObject()->activeSelf();
        EXPECT_EQ(shown, entry == 2 || entry == 5);
        Open("Stage1");
    }
    EXPECT_EQ(DataManager::EnterHomeCount(), 6);
}

TEST_F(ModeScenes, TheBackKeyClosesTheDialogOnTopThenLeavesTheMode) {
    OpenHome();
    TapOn(Find("BtnSetting"));
    Seconds(0.6f);
    // Fetches the dialog the button has opened. The pointer is read again after the back key, so
    // closing has to deactivate the object and not destroy it.
    BasePopUp::SettingsDialog* d = BasePopUp::SettingsDialog::Setup();
    ASSERT_TRUE(d->gameObject()->activeSelf());
    Back();
    Seconds(0.4f);
    EXPECT_FALSE(d->gameObject()->activeSelf());
    EXPECT_EQ(Active(), "Start");
    // No popup is left open now, so this press goes to the scene itself and leaves for the game
    // scene.
    Back();
    Fade();
    EXPECT_EQ(Active(), kGameSceneName);
}

// Walks home, level list, level 5, win, next level, then back by key to the list and on to home,
// one scene for each press.
TEST_F(ModeScenes, TheChallengeScenesLeadFromALevelToItsEndingsAndBack) {
    OpenHome();
    TapOn(Find("BtnChallenge"));
    Fade();
    ASSERT_EQ(Active(), "SelectLevelChallenge");
    TapOn(Find("Level5"));
    Fade();
    ASSERT_EQ(Active(), "ChallengeMode");
    EXPECT_EQ(GameDataManager::Instance()->curLevelChallenge, 5);
    TapOn(Find("BtnWin"));
    Seconds(1.1f);
    TapOn(Find("BtnNext"));
    Fade();
    // Next opens the same scene again, so the name matches the one before the tap.
    EXPECT_EQ(Active(), "ChallengeMode");
    Back();
    Fade();
    EXPECT_EQ(Active(), "SelectLevelChallenge") << "the back key returns to the level list";
    Back();
    Fade();
    EXPECT_EQ(Active(), "Start");
}

TEST_F(ModeScenes, TheStagesHomeButtonLeadsToTheModesHome) {
    // Has to come before Open, since SetUp registered an empty Stage1 that has no UIManager.
    RegisterMusicStageScenes();  // the real stages
    Open("Stage1");
    ASSERT_NE(BobzyMode::UIManager::Existing(), nullptr);
    BobzyMode::UIManager::Existing()->BackToHome();
    Fade();
    EXPECT_EQ(Active(), "Start");
    ASSERT_NE(home(), nullptr);
    // The run has been through a stage and the home, so a second profile brought along by either
    // would be counted here.
    EXPECT_EQ(FindObjectsOfType<GameDataManager>(true).size(), 1u) << "one profile for the run";
}

}  // namespace
