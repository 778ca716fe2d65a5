// The stage tutorials: the mix mask and drag hint until "KeyTutMix", the solo mask holding the
// tray still until "KeyTutSolo", the tutorial stage's two drags and looping hand, the help dialog.
#include "app/es3_key_manager.h"
#include "engine/core/scene.h"
#include "engine/sdk/call_log.h"
#include "engine/storage/save_store.h"
#include "engine/ui/rect_transform.h"
#include "music_mode/game_data_manager.h"
#include "music_mode/slot_click.h"
#include "music_mode/stage_template.h"
#include "music_mode/tutorial/sound_mode_tut_popup.h"
#include "music_mode/tutorial/stage_masks.h"
#include "music_mode/tutorial/tut_popups.h"
#include "music_mode/tutorial/tutorial_two_step.h"
#include "scenes/music_stage_scenes.h"
#include "stage_fixture.h"

using namespace engine;

namespace {

// Walks through the guided parts of the music mode: the hints and masks of the three stages, and
// the help, shop and home popups. Saved flags carry a finished tutorial from one visit to the
// next, so opening a stage twice in one test stands for two visits. Components belong to the
// loaded scene and have to be looked up again after a reload. Stages opened by name need
// RegisterMusicStageScenes first, while the shop and home popups are put together by hand.
class Tutorials : public StageTest {
  protected:
    // A failed ASSERT_NE returns from this helper only; the calling test runs on.
    void OpenScene(const char* name) {
        SceneManager::LoadScene(name);
        Frames(3);
        ASSERT_NE(cm(), nullptr);
        ASSERT_NE(bm(), nullptr);
    }
    // A key that was never saved reads as false, the same as a tutorial not yet finished.
    static bool Flag(const char* key) { return SaveStore::Load<bool>(key, false); }
    // Gives null when the stage has no drag hint, so tests that read its fields first assert that
    // it is shown.
    SoundModeTutPopup* hint() const {
        return dynamic_cast<SoundModeTutPopup*>(bm()->soundModeTutPopup.get());
    }
    static GameObject* Mask(const char* name) { return GameObject::Find(name); }
    // Takes parents into account, and a missing object counts as off. Tests that need the object
    // to exist assert that separately.
    static bool On(GameObject* g) { return g && g->activeInHierarchy(); }
    BobzyMode::TutorialTwoStep* twoStep() const {
        return FindObjectOfType<BobzyMode::TutorialTwoStep>(true);
    }
    // The first unlocked slot whose sound is not on a spot yet.
    int UnusedSlot() const {
        // Scans from the start of the tray: with slot 0 in use, slot 1 locked and slot 2 open and
        // idle, the answer is 2.
        for (int i = 0; i < int(bm()->slots.size()); ++i)
            if (SlotAt(i)->Unlocked() && !SlotAt(i)->SlotIsUse()) return i;
        // Not a valid index, so callers have to check for it before using the result.
        return -1;
    }
    Vec3 HandAt() const { return hint()->hand->position(); }
};

TEST_F(Tutorials, TheMixHintShowsAtTheStartAndAfterTheFirstDropAndEndsForGoodAtTheSecond) {
    OpenStage();
    TUTStageMix* mask = FindObjectOfType<TUTStageMix>(true);
    ASSERT_NE(mask, nullptr);
    EXPECT_TRUE(On(mask->ImageMask.get()));
    EXPECT_FALSE(Shown(hint())) << "the hint waits a second";
    Seconds(1.2f);
    ASSERT_TRUE(Shown(hint()));
    EXPECT_EQ(hint()->charBtn.get(), SlotAt(0));
    EXPECT_EQ(hint()->groundchar.get(), Spot(0)->gameObject());
    // The hand keeps travelling from the slot up to the spot.
    const Vec3 a = HandAt();
    // The first sample is taken about 0.2 s into the hint (1.2 s less the one-second wait), the
    // second at about 0.7 s.
    Seconds(0.5f);
    EXPECT_GT(HandAt().y, a.y);

    DropOn(FreeSlot(0), 0);
    Frames(2);
    EXPECT_TRUE(Shown(hint())) << "second hint after the first drop";
    EXPECT_EQ(hint()->charBtn.get(), SlotAt(1));
    EXPECT_EQ(hint()->groundchar.get(), Spot(1)->gameObject());
    // One drop only moves the hint on to the next slot and spot. The flag is saved with the
    // second, so it must still be unset here.
    EXPECT_FALSE(Flag(ES3KeyManager::KeyTuTMix));

    DropOn(FreeSlot(1), 1);
    Frames(2);
    EXPECT_FALSE(Shown(hint()));
    EXPECT_FALSE(On(mask->ImageMask.get()));
    EXPECT_TRUE(Flag(ES3KeyManager::KeyTuTMix));
    DropOn(FreeSlot(2), 2);
    // Longer than the one-second wait of the first hint, so one that was merely delayed would be
    // caught as well.
    Seconds(1.5f);
    EXPECT_FALSE(Shown(hint())) << "never again in this visit";

    OpenStage();
    Seconds(1.5f);
    EXPECT_FALSE(Shown(hint())) << "nor on a later visit";
    // Looked up afresh, because the earlier mask pointer belongs to the stage that was replaced.
    EXPECT_FALSE(On(FindObjectOfType<TUTStageMix>(true)->ImageMask.get()));
}

TEST_F(Tutorials, AStageLeftBeforeItsHintIsDueShowsNothing) {
    OpenStage();
    // Held in a Ref because it turns false once the popup is destroyed, which the check after the
    // scene change relies on.
    Ref<SoundModeTutPopup> popup = hint();
    // The hint must still be pending here, or leaving the stage would not put its delayed start to
    // the test.
    ASSERT_FALSE(Shown(popup.get()));
    SceneManager::Register("Elsewhere", 90, [](Scene&) {});
    SceneManager::LoadScene("Elsewhere");
    Frames(2);
    EXPECT_FALSE(popup);
    // Passes the moment the hint was due, so a timer that outlived its stage would show up.
    Seconds(1.5f);
    EXPECT_EQ(FindObjectOfType<SoundModeTutPopup>(true), nullptr);
}

TEST_F(Tutorials, TheSoloTrayHoldsStillUntilTheFirstTapAndTheMaskIsGoneForGood) {
    RegisterMusicStageScenes();
    OpenScene("StageSolo");
    TUTStageSolo* solo = FindObjectOfType<TUTStageSolo>(true);
    ASSERT_NE(solo, nullptr);
    ASSERT_NE(solo->_scrollRect, nullptr);
    EXPECT_FALSE(solo->_scrollRect->vertical());
    EXPECT_TRUE(On(solo->ImageMask.get()));
    EXPECT_TRUE(bm()->soundModeTutPopup == nullptr) << "no drag hint on the solo stage";

    TapOn(SlotAt(0)->btn.get());
    Frames(2);
    EXPECT_TRUE(solo->_scrollRect->vertical());
    EXPECT_FALSE(On(solo->ImageMask.get()));
    EXPECT_TRUE(Flag(ES3KeyManager::KeyTuTSolo));
    EXPECT_TRUE(Spot(0)->CharacterIsActive());

    OpenScene("StageSolo");
    // The first component went away with its scene. This time nothing is tapped, so it is the
    // saved flag that frees the tray and hides the mask.
    solo = FindObjectOfType<TUTStageSolo>(true);
    EXPECT_TRUE(solo->_scrollRect->vertical());
    EXPECT_FALSE(On(solo->ImageMask.get()));
}

TEST_F(Tutorials, TheTutorialStageShowsItsHomeButtonAfterTheSecondDrop) {
    RegisterMusicStageScenes();
    OpenScene("StageTutorial");
    BobzyMode::TutorialTwoStep* tut = twoStep();
    ASSERT_NE(tut, nullptr);
    EXPECT_TRUE(On(tut->handObjDrag.get()));
    EXPECT_FALSE(On(tut->homeBtn.get()));
    EXPECT_EQ(bm()->soundModeTutPopup, nullptr) << "its own hand in place of the drag hint";

    // The drops go to spot 3 and then spot 0, so the home button has to follow the number of
    // drops, not a fixed order of spots.
    DropOn(FreeSlot(0), 3);
    Frames(2);
    EXPECT_TRUE(On(tut->handObjDrag.get()));
    EXPECT_FALSE(On(tut->homeBtn.get())) << "not after the first drop";

    DropOn(FreeSlot(1), 0);
    Frames(2);
    EXPECT_TRUE(On(tut->homeBtn.get()));
    EXPECT_FALSE(On(tut->handObjDrag.get()));

    // Spots still silent: the hand comes back every 10 s.
    Seconds(BobzyMode::TutorialTwoStep::kHintEvery + 0.5f);
    // The extra half second puts this check just past the hint's turn instead of right on it.
    EXPECT_TRUE(On(tut->handObjDrag.get()));
}

TEST_F(Tutorials, WithEverySpotSoundingTheTenSecondHintDoesNothing) {
    RegisterMusicStageScenes();
    OpenScene("StageTutorial");
    BobzyMode::TutorialTwoStep* tut = twoStep();
    for (int spot = 0; spot < BobzyMode::kStageSpots; ++spot) {
        // The slot is searched again for each spot because the previous drop used one up. Running
        // out stops the test before -1 reaches DropOn.
        ASSERT_GE(UnusedSlot(), 0);
        DropOn(UnusedSlot(), spot);
        Frames(2);
        ASSERT_TRUE(Spot(spot)->CharacterIsActive()) << spot;
    }
    EXPECT_FALSE(On(tut->handObjDrag.get()));
    // Covers two rounds of the timer, so a hint that skipped the first and came back at the second
    // would be noticed.
    Seconds(2 * BobzyMode::TutorialTwoStep::kHintEvery + 0.5f);
    EXPECT_FALSE(On(tut->handObjDrag.get()));
}

TEST_F(Tutorials, WithoutAFreeSlotOrASpotThereIsNoHint) {
    RegisterMusicStageScenes();
    OpenScene("StageTutorial");
    BobzyMode::TutorialTwoStep* tut = twoStep();
    struct Case {
        const char* what;
        bool noSlot;
        int index;
    };
    for (const Case& c : {Case{"no free slot", true, 0}, Case{"no spot", false, -1},
                          Case{"spot past the points", false, 99}}) {
        SCOPED_TRACE(c.what);
        // Switched on for each case, so that finding it off afterwards is the work of ShowHandTut
        // and not left over from the case before.
        tut->handObjDrag->SetActive(true);
        const int before = tut->dragCount;
        tut->ShowHandTut(c.noSlot ? nullptr : SlotAt(0), c.index);
        EXPECT_FALSE(On(tut->handObjDrag.get()));
        // A hint that could not be shown must not count as a drag, or the tutorial would move on
        // without the player.
        EXPECT_EQ(tut->dragCount, before);
    }
}

TEST_F(Tutorials, TheHelpDialogShowsWithTheMediumRectangleAndClosesBehindTheInterstitial) {
    OpenStage();
    // Ads must be running before the dialog opens, since it shows the medium rectangle and later
    // closes through an interstitial.
    StartAds();
    ::PopupTut* help = bm()->PopupTut.get();
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(Shown(help));
    TapOn(GameObject::Find("Help")->GetComponent<ui::Button>());
    Seconds(0.6f);
    ASSERT_TRUE(Shown(help));
    EXPECT_GE(sdk::CallLog::Count("mediation", "ShowMRec"), 1);
    // Close brings up an interstitial, so the dialog is checked only after that ad is closed and
    // half a second has passed.
    help->Close();
    Frames(2);
    CloseAds();
    Seconds(0.5f);
    EXPECT_FALSE(Shown(help));
}

TEST_F(Tutorials, TheShopPopupFeaturesItsItemThenOffersTheWayHome) {
    GameObject* g = GameObject::Create("ShopTut");
    // Kept inactive until btn and homeBtn are set, so the popup does not start up with empty
    // fields.
    g->SetActive(false);
    auto* popup = g->AddComponent<ShopTutPopup>();
    GameObject* item = GameObject::Create("Item", g->transform());
    popup->btn = item->AddComponent<CharacterItemShop>();
    popup->btn->btn = item->AddComponent<ui::Button>();
    GameObject* home = GameObject::Create("Home", g->transform());
    popup->homeBtn = home->AddComponent<ui::Button>();
    // Hidden beforehand, so its being active at the end comes from the press on the item.
    home->SetActive(false);
    g->SetActive(true);
    Frames(1);
    const CharacterData* entry = bobzi::AllDatabases().front()->characterData;
    GameObject* at = GameObject::Create("At");
    at->transform()->SetPosition({3, 4, 0});
    popup->Init(at->transform(), entry, 0);
    EXPECT_EQ(GameDataManager::Instance()->characterUnlockTut, entry);
    EXPECT_EQ(item->transform()->position(), Vec3(3, 4, 0));
    popup->btn->btn->Press();
    EXPECT_FALSE(item->activeSelf());
    EXPECT_TRUE(home->activeSelf());
}

TEST_F(Tutorials, TheTutorialSceneLeadsIntoTheTutorialStageWithAnInterstitial) {
    RegisterMusicStageScenes();
    SceneManager::LoadScene("Tutorial");
    Frames(2);
    // Ads start before the baseline is read, so the difference at the end covers only the button
    // and the way into the stage.
    StartAds();
    const int before = sdk::CallLog::Count("mediation", "ShowInterstitial");
    TapOn(GameObject::Find("BtnLetsGo")->GetComponent<ui::Button>());
    Seconds(3);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "StageTutorial");
    EXPECT_NE(twoStep(), nullptr);
    EXPECT_EQ(sdk::CallLog::Count("mediation", "ShowInterstitial"), before + 1);
}

TEST_F(Tutorials, EachHomePopupButtonHidesItselfAndFadesToItsScreen) {
    // Empty scenes stand in for the three screens, with the indexes 60, 61 and 62.
    int index = 60;
    for (const char* name : {"Stage1", "CharacterSelect", "SelectLevelChallenge"})
        SceneManager::Register(name, index++, [](Scene&) {});
    struct Case {
        const char* button;
        const char* scene;
        Color dim;
    };
    // Every button leaves the dim fully transparent, but Mix turns it white and the other two
    // black. Show therefore has to restore the colour as well as the alpha.
    for (const Case& c : {Case{"Mix", "Stage1", Color(1, 1, 1, 0)},
                          Case{"Shop", "CharacterSelect", Color(0, 0, 0, 0)},
                          Case{"Challenge", "SelectLevelChallenge", Color(0, 0, 0, 0)}}) {
        SCOPED_TRACE(c.button);
        // Built anew for each case, as the case before ended in another scene.
        GameObject* g = GameObject::Create("HomeTut");
        g->SetActive(false);
        g->AddComponent<RectTransform>();
        auto* dim = g->AddComponent<ui::Image>();
        dim->SetColor(Color(0, 0, 0, 0.6f));
        auto* popup = g->AddComponent<HomeTutPopup>();
        auto button = [g](const char* name) {
            return GameObject::Create(name, g->transform())->AddComponent<ui::Button>();
        };
        popup->soundModeBtn = button("Mix");
        popup->shopBtn = button("Shop");
        popup->challengeModeBtn = button("Challenge");
        g->SetActive(true);
        Frames(1);
        ui::Button* pressed = GameObject::Find(c.button)->GetComponent<ui::Button>();
        pressed->Press();
        EXPECT_FALSE(pressed->gameObject()->activeSelf());
        EXPECT_EQ(dim->color(), c.dim);
        // Called while the change of scene is under way; the checks below expect both the dim to
        // return and the target scene to open.
        popup->Show();
        EXPECT_EQ(dim->color(), Color(0, 0, 0, 0.6f)) << "Show brings the dim back";
        Seconds(3);
        EXPECT_EQ(SceneManager::GetActiveScene()->name(), c.scene);
    }
}

}  // namespace
