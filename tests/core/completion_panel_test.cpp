// The completion panel: the ticket and its fly-in, the first-win tutorial, saving the level's
// picture, and what its buttons play next in each mode.
#include <fstream>

#include "engine/core/png.h"
#include "engine/device/gallery.h"
#include "engine/device/permissions.h"
#include "engine/render/shapes.h"
#include "engine/sdk/ad_overlay.h"
#include "engine/sdk/call_log.h"
#include "engine/storage/save_store.h"
#include "support/game_driver.h"

using ::testing::HasSubstr;
using testing_support::ExpectError;

using namespace engine;

namespace {
// Fixture whose tests win a level through WinIn and then look at the panel. The ladder and the
// replay list are set up separately, because the panel's buttons choose the next level from one or
// the other depending on the mode.
class CoreCompletionPanel : public GameDriver {
  protected:
    void SetUp() override {
        GameDriver::SetUp();
        // The game knows four levels but the list below names three. Lv11 is left out so that a
        // win outside the list can be tested.
        BuildGame(
            {{TypeMiniGame::Lv3}, {TypeMiniGame::Lv5}, {TypeMiniGame::Lv9}, {TypeMiniGame::Lv11}});
        SetNormalList({TypeMiniGame::Lv3, TypeMiniGame::Lv5, TypeMiniGame::Lv9});
        // Keeps saved pictures inside the test's own directory.
        Gallery::SetRoot(dir_->path() / "Pictures");
    }
    // Wins `type` in `mode` (the ladder for COREMODE) and waits for the completion panel.
    void WinIn(MODEGAME mode, TypeMiniGame type = TypeMiniGame::Lv3) {
        // The level is started directly rather than from the Play button, so the home screen has
        // to be put away by hand.
        home()->gameObject()->SetActive(false);
        GlobalConfig* gc = GlobalConfig::Ins();
        if (mode == MODEGAME::COREMODE) {
            PlayLadder();
        } else {
            // The mode and type are stored before the level starts; the panel later reads the mode
            // to decide what its buttons do.
            gc->SetGamePlay(mode, type);
            lm()->PlayMiniGameSelect(type);
        }
        WaitAppeared();
        game()->GameWin(1.0f);
        // Just past the 1 s delay given to GameWin, so the panel is up but its ticket has not
        // landed.
        Seconds(1.05f);
        ASSERT_TRUE(Shown(complete()));
    }
    // A stand-in home-building panel, enough for the completion panel to know it is there.
    struct BuildHome : Component, IPanelBuildHome {
        void SetUpRooms() override {}
        bool CheckShowIconWarning() override { return false; }
        void LockClickRoom(bool) override {}
    };
    Component* AddBuildHome() {
        GameObject* g = GameObject::Create("PanelBuildHome");
        g->SetActive(false);
        return g->AddComponent<BuildHome>();
    }
    std::filesystem::path Album() const { return Gallery::Root() / TakePhoto::kAlbum; }
};
}  // namespace

TEST_F(CoreCompletionPanel, EachCompletionPaysOneTicketAndTheFirstShowsTheBuildTutorial) {
    struct Case {
        const char* before;
        const char* after;
        bool building;  // home building is in the game, so the hand has a button to point at
        bool tutorial;
    };
    // The rounds share one save and depend on their order. The first win has no build button, so
    // the tutorial is held back; the second has one and shows it; the third finds it already seen.
    // The tickets run 0, 1, 2, 3 over the same wins.
    for (Case c :
         {Case{"0", "1", false, false}, Case{"1", "2", true, true}, Case{"2", "3", true, false}}) {
        SCOPED_TRACE(c.before);
        complete()->panelBuildHome = c.building ? AddBuildHome() : nullptr;
        WinIn(MODEGAME::COREMODE);
        // The panel still shows the count from before this win; the new one appears when the
        // ticket lands.
        EXPECT_EQ(complete()->txtStiker->text(), c.before);
        EXPECT_EQ(complete()->objBgTut->activeSelf(), c.tutorial);
        EXPECT_EQ(complete()->objHandTut->activeSelf(), c.tutorial);
        // Unseen, the tutorial is kept for when there is a build button.
        EXPECT_EQ(SaveStore::Load<bool>("firstWin", true), !c.building);
        Seconds(PanelCompleteMiniGame::kStikerStartTime + 0.1f);
        EXPECT_TRUE(complete()->animStiker->activeSelf());  // the ticket is flying
        Seconds(0.7f);
        EXPECT_EQ(complete()->txtStiker->text(), c.after);
        EXPECT_FALSE(complete()->animStiker->activeSelf());
        // Hidden again so that the next round's check for a shown panel cannot pass on this one.
        complete()->gameObject()->SetActive(false);
    }
    EXPECT_EQ(SaveStore::Load<int>("StikerValue", 0), 3);
}

TEST_F(CoreCompletionPanel, BuildLogsItsPressEvenBeforeHomeBuildingIsThere) {
    complete()->panelBuildHome = {};
    WinIn(MODEGAME::COREMODE);
    TapOn(complete()->btnBuild.get());
    Frames(1);
    // The press is logged even though the button leads nowhere, and the panel stays up so the
    // player is not stranded.
    EXPECT_EQ(Events("Click_Btn_Build_Win"), 1);
    EXPECT_TRUE(Log::Contains("PanelCompleteMiniGame: home building is not in the game yet"));
    EXPECT_TRUE(Shown(complete()));
}

TEST_F(CoreCompletionPanel, TheSavedNoticeComesOnlyAfterTheGalleryHasThePicture) {
    // Fixes the time that goes into the file name. The second save below still expects 15-04-05
    // after a second of play, so the set time does not run on with the frames.
    Clock::Set(DateTime::FromLocal(2026, 3, 7, 15, 4, 5));
    WinIn(MODEGAME::COREMODE);
    TapOn(complete()->btnSavePhoto.get());
    EXPECT_FALSE(complete()->objSaveSuccessfull->activeSelf());  // not before the save answered
    // Waits up to half a second for the notice instead of a fixed time, as the save answers later
    // than the tap.
    ASSERT_TRUE(
        eng().StepUntil([this] { return complete()->objSaveSuccessfull->activeSelf(); }, 0.5f));
    // A 24-hour clock in the name, and a second save in the same second keeps the first.
    const auto first = Album() / "MiniGame-2026-03-07-15-04-05.png";
    EXPECT_TRUE(std::filesystem::exists(first));
    Seconds(1.0f);
    complete()->OnClickedBtnSavePhoto();
    ASSERT_TRUE(
        eng().StepUntil([this] { return complete()->objSaveSuccessfull->activeSelf(); }, 0.5f));
    EXPECT_TRUE(std::filesystem::exists(first));
    EXPECT_TRUE(std::filesystem::exists(Album() / "MiniGame-2026-03-07-15-04-05-2.png"));
    // This is about 2 s after the first save, beyond the notice's 1.5 s. If the first save's timer
    // were still running, it would already have hidden the notice.
    Seconds(1.0f);
    EXPECT_TRUE(complete()->objSaveSuccessfull->activeSelf());  // 1.5 s after the second save
    Seconds(0.6f);
    EXPECT_FALSE(complete()->objSaveSuccessfull->activeSelf());
    // The saved file is the level's picture.
    std::ifstream in(first, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration. The empty
    // braces are the end-of-stream iterator.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    auto img = Png::Decode(bytes);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 1080);
    EXPECT_EQ(img->height, 1920);
}

TEST_F(CoreCompletionPanel, AFailedSaveShowsNoNotice) {
    // Both errors must be announced before the save that causes them.
    ExpectError(HasSubstr("Gallery: save failed: cannot create"));
    ExpectError(HasSubstr("was not saved: cannot create"));
    std::filesystem::create_directories(dir_->path());
    // An ordinary file takes the place of the gallery folder, so no album can be created beneath
    // it. The parent directory has to exist first for this file to be written.
    std::ofstream(dir_->path() / "NotAFolder") << "x";
    Gallery::SetRoot(dir_->path() / "NotAFolder");
    WinIn(MODEGAME::COREMODE);
    complete()->OnClickedBtnSavePhoto();
    Seconds(0.5f);
    EXPECT_FALSE(complete()->objSaveSuccessfull->activeSelf());
    EXPECT_TRUE(Log::Contains("was not saved"));
}

TEST_F(CoreCompletionPanel, ALevelWithAFixedIconShowsItAndKeepsTheLastPictureToSave) {
    WinIn(MODEGAME::COREMODE);
    // The first win has to leave a picture behind, or the last check would have nothing to
    // preserve.
    ASSERT_TRUE(complete()->callSavePhoto);
    complete()->gameObject()->SetActive(false);
    SpritePtr icon = Sprites::Rectangle(Color::Green(), 64, 64);
    lm()->InitLvlFollowIndex(true, false);
    // Set on the new level before it is won, since the panel chooses between camera picture and
    // icon when the win is shown.
    level()->isIconPreviewCamera = false;
    level()->SprIcon = icon;
    WaitAppeared();
    game()->GameWin(1.0f);
    Seconds(1.05f);
    EXPECT_EQ(complete()->previewPhoto->sprite(), icon);
    EXPECT_TRUE(complete()->callSavePhoto);
}

TEST_F(CoreCompletionPanel, PlayAgainAndNextInTheListModeAndTheirWrap) {
    struct Case {
        const char* what;
        TypeMiniGame won;
        bool pressNext;
        TypeMiniGame plays;
    };
    // The list is Lv3, Lv5, Lv9. Next goes from Lv3 to Lv5 and from the last entry, Lv9, back to
    // Lv3. Lv11 has no position in it, so Next repeats Lv11.
    for (Case c : {Case{"play again", TypeMiniGame::Lv5, false, TypeMiniGame::Lv5},
                   Case{"next", TypeMiniGame::Lv3, true, TypeMiniGame::Lv5},
                   Case{"next wraps", TypeMiniGame::Lv9, true, TypeMiniGame::Lv3},
                   Case{"not in the list", TypeMiniGame::Lv11, true, TypeMiniGame::Lv11}}) {
        SCOPED_TRACE(c.what);
        WinIn(MODEGAME::SUBMODE, c.won);
        EXPECT_EQ(complete()->txtPlayAgain->text(), "Play again");
        EXPECT_TRUE(Shown(complete()->btnNext.get()));
        TapOn(c.pressNext ? complete()->btnNext.get() : complete()->btnPlayAgain.get());
        Frames(1);
        EXPECT_FALSE(Shown(complete()));
        ASSERT_NE(level(), nullptr);
        EXPECT_EQ(level()->typeMiniGame, c.plays);
        // The stored type has to move along with the level, or a later replay would start the
        // wrong one.
        EXPECT_EQ(GlobalConfig::Ins()->typeMiniGame, c.plays);
        EXPECT_EQ(GlobalConfig::Ins()->modeGame, MODEGAME::SUBMODE);
        EXPECT_EQ(LevelPlaying(), 0);  // list wins leave the ladder alone
    }
}

TEST_F(CoreCompletionPanel, NextOnAnEmptyListPlaysTheSameMiniGameAgain) {
    // Replaces the list from SetUp, leaving Next with no entry to step to or wrap around to.
    SetNormalList({});
    WinIn(MODEGAME::SUBMODE, TypeMiniGame::Lv5);
    complete()->OnClickedBtnNext();
    Frames(1);
    ASSERT_NE(level(), nullptr);
    EXPECT_EQ(level()->typeMiniGame, TypeMiniGame::Lv5);
    EXPECT_TRUE(Log::Contains("the list is empty"));
}

TEST_F(CoreCompletionPanel, AWinOfAHomeTileMakesTheNextInterstitialShowWhateverItsGates) {
    StartAds();
    // Closes the ordinary gate, so an interstitial can come only from the win's own flag.
    ads()->SetIsShowInter(false);
    GlobalConfig* gc = GlobalConfig::Ins();
    // These two values mark the level as started from a tile on the home screen, and must be in
    // place before the win is reported.
    gc->TypeStart = TypeStart::ATHOME;
    gc->IsMiniGameHome = true;
    WinIn(MODEGAME::SUBMODE, TypeMiniGame::Lv5);
    EXPECT_TRUE(gc->IsShowInterWin);
    TapOn(complete()->btnHome.get());
    Frames(2);
    // The flag is used up by this one showing, and the way home waits until the ad is closed.
    EXPECT_EQ(sdk::CallLog::Count("mediation", "ShowInterstitial"), 1);
    EXPECT_FALSE(gc->IsShowInterWin);  // one interstitial only
    EXPECT_FALSE(Shown(home()));       // behind the ad
    CloseAds();
    EXPECT_TRUE(Shown(home()));
    EXPECT_FALSE(Shown(complete()));
}

TEST_F(CoreCompletionPanel, BuildSaysItsScreenIsNotThereYet) {
    complete()->panelBuildHome = {};
    WinIn(MODEGAME::COREMODE);
    // The press must not leave the panel locked: Home is tapped right after it and still has to
    // work.
    TapOn(complete()->btnBuild.get());
    EXPECT_TRUE(Log::Contains("home building is not in the game yet"));
    EXPECT_TRUE(Shown(complete()));
    // Leaving still works after that press.
    TapOn(complete()->btnHome.get());
    Frames(1);
    EXPECT_TRUE(Shown(home()));
}

TEST_F(CoreCompletionPanel, AListWinSavesTheBuildTutorialsStart) {
    // Makes sure the value is not already saved, so that the check after the win shows the win
    // wrote it.
    ASSERT_FALSE(Saved<bool>("StartTUTBuild", false));
    WinIn(MODEGAME::SUBMODE, TypeMiniGame::Lv5);
    EXPECT_TRUE(Saved<bool>("StartTUTBuild", false));
    EXPECT_EQ(LevelPlaying(), 0);
}
