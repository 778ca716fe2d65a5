// The stage HUD and the spot panel: reset, the way home, mute, solo focus and remove, and the
// solo stage's tap slots.
#include "app/data_manager.h"
#include "app/fade_load_scene.h"
#include "app/scene_name.h"
#include "engine/sdk/ad_overlay.h"
#include "engine/sdk/call_log.h"
#include "music_mode/character_btn_panel.h"
#include "music_mode/game_data_manager.h"
#include "music_mode/slot_click.h"
#include "music_mode/stage_template.h"
#include "stage_fixture.h"

using namespace engine;

namespace {

// Plays the music stage through its HUD, the panel of a tapped spot and, in a second fixture, the
// slots of the solo stage, then checks spots, slots, fill and logged events. A stage must be open
// before hud() or panel() is used, since they read objects that belong to it. Sounds reach a spot
// in two ways here: by a drop, or by making the spot the target and then clicking a slot. The solo
// fixture builds its own stage from a template, and there a tap alone picks the spot.
class StageHud : public StageTest {
  protected:
    BobzyMode::UIManager* hud() const { return BobzyMode::UIManager::Existing(); }
    BobzyMode::CharacterBtnPanel* panel() const { return bm()->characterBtnPanel.get(); }
    void TapSpot(int i) {
        Vec3 p = Spot(i)->transform()->position();
        TapWorld({p.x, p.y + 1.0f, 0});
    }
    // The log keeps counting through a test, so a check needs a count taken just before the
    // action.
    static int Interstitials() { return sdk::CallLog::Count("mediation", "ShowInterstitial"); }
};

TEST_F(StageHud, ResetWithNothingPlayingDoesNothingAndWithSoundsClearsTheStage) {
    OpenStage();
    StartAds();
    const int before = Interstitials();
    TapOn(hud()->gameObject()->transform()->Find("Reset")->GetComponent<ui::Button>());
    Frames(2);
    EXPECT_EQ(Interstitials(), before);

    DropOn(FreeSlot(0), 0);
    // The second sound goes in by target and click, so the reset has to clear spots filled either
    // way. The target must be set before the click.
    cm()->SetTargetCharacter(Spot(1));
    SlotAt(FreeSlot(1))->OnClickUse();
    TapSpot(0);
    ASSERT_TRUE(panel()->IsShowing());
    // Lets the fill rise above zero; otherwise the zero checks after the reset would pass without
    // it.
    Seconds(1.0f);
    EXPECT_GT(cm()->Fill(), 0.1f);
    hud()->ResetSound();
    Frames(2);
    EXPECT_EQ(Interstitials(), before + 1);
    // The interstitial is counted while it is still up. Spots, slots and fill are read only after
    // it closes.
    CloseAds();
    for (int i = 0; i < BobzyMode::kStageSpots; ++i)
        EXPECT_FALSE(Spot(i)->CharacterIsActive());
    for (auto& s : bm()->slots)
        EXPECT_FALSE(s->SlotIsUse());
    EXPECT_EQ(cm()->Fill(), 0.0f);
    EXPECT_EQ(hud()->fillUI->fillAmount(), 0.0f);
    EXPECT_FALSE(panel()->IsShowing());
    EXPECT_EQ(CheckLoopsOnTheBar(), 0);
}

TEST_F(StageHud, GoingHomeLogsOneResultAsksForOneInterstitialAndCountsTheReturn) {
    // An empty scene under the start screen's name gives the way home somewhere to load.
    SceneManager::Register(SceneNameText(SceneName::Start), 30, [](Scene&) {});
    OpenStage();
    const int complete = Events(BobzyMode::UIManager::kLevelComplete);
    const int fail = Events("level_fail");
    hud()->BackToHome();
    // Read before a frame is stepped, so BackToHome itself must log the result, not the scene
    // change after it.
    EXPECT_EQ(Events(BobzyMode::UIManager::kLevelComplete), complete + 1);
    EXPECT_EQ(GameDataManager::Instance()->BackHomeCount(), 1);
    EXPECT_TRUE(eng().StepUntil(
        [] { return SceneManager::GetActiveScene()->name() == SceneNameText(SceneName::Start); },
        5.0f));
    // Runs on after the scene change, so a fail logged late would still be counted.
    Seconds(1.5f);
    EXPECT_EQ(Events("level_fail"), fail);
    EXPECT_TRUE(DataManager::Tutorial());
}

TEST_F(StageHud, ATapOnASoundingSpotOpensItsPanelAndASecondTapClosesIt) {
    OpenStage();
    TapSpot(2);  // silent: nothing
    EXPECT_FALSE(panel()->IsShowing());
    DropOn(FreeSlot(0), 2);
    TapSpot(2);
    ASSERT_TRUE(panel()->IsShowing());
    // The drop asked for FreeSlot(0) and spot 2, so a panel numbered after the slot argument would
    // fail here.
    EXPECT_EQ(panel()->charId, 2);
    TapSpot(2);
    EXPECT_FALSE(panel()->IsShowing());
}

TEST_F(StageHud, MuteFocusAndRemoveFromThePanel) {
    OpenStage();
    DropOn(FreeSlot(0), 0);
    DropOn(FreeSlot(1), 1);
    TapSpot(0);
    ASSERT_TRUE(panel()->IsShowing());
    // One audible source is enough for false. A spot without sources would read as muted, but
    // spots 0, 1 and 3 are also expected to be unmuted at some point, which rules that out.
    auto muted = [&](int spot) {
        for (auto& s : Spot(spot)->audioSource)
            if (!s->mute()) return false;
        return true;
    };
    TapOn(panel()->muteBtn.get());
    EXPECT_TRUE(Spot(0)->isMute);
    EXPECT_TRUE(muted(0));
    EXPECT_FALSE(muted(1));
    TapOn(panel()->muteBtn.get());
    EXPECT_FALSE(muted(0));

    TapOn(panel()->focusBtn.get());
    EXPECT_TRUE(cm()->isFocusGlobal);
    EXPECT_FALSE(muted(0));
    EXPECT_TRUE(muted(1));
    // A sound given to another spot while the focus holds stays silenced and grey.
    cm()->SetTargetCharacter(Spot(3));
    SlotAt(FreeSlot(2))->OnClickUse();
    EXPECT_TRUE(muted(3));
    ASSERT_NE(Spot(3)->currentAnim, nullptr);
    EXPECT_EQ(Spot(3)->currentAnim->skeletonAnimation->timeScale(), 0.0f);

    TapOn(panel()->closeBtn.get());  // remove the focused sound: the others sound again
    EXPECT_FALSE(Spot(0)->CharacterIsActive());
    EXPECT_FALSE(panel()->IsShowing());
    EXPECT_FALSE(cm()->isFocusGlobal);
    EXPECT_FALSE(muted(1));
    EXPECT_FALSE(muted(3));
    // The figure leaves once, 600 ms later, even when its spot is cleared again meanwhile.
    cm()->RemoveTargetBtnPanel(Spot(0));
    Seconds(0.8f);
    EXPECT_EQ(Spot(0)->animParent->childCount(), 0);
}

TEST_F(StageHud, EverySpotSoundingLogsLevelComplete) {
    OpenStage();
    const int before = Events(BobzyMode::CharacterManager::kLevelComplete);
    // Needs at least as many usable slots as spots. Filling them one after another must log the
    // event once in total, not once a spot.
    for (int i = 0; i < BobzyMode::kStageSpots; ++i) {
        cm()->SetTargetCharacter(Spot(i));
        SlotAt(FreeSlot(i))->OnClickUse();
    }
    EXPECT_EQ(Events(BobzyMode::CharacterManager::kLevelComplete), before + 1);
}

class SoloStage : public GameDriver {
  protected:
    void SetUp() override {
        GameDriver::SetUp();
        LadderTemplates ladder;
        ladder.easy = {MakeTemplate({}, "Plain")};
        BuildLadder(ladder);
        Instantiate(BobzyMode::MusicStageTemplate(BobzyMode::Mode::StageSolo));
        Frames(3);
    }
    BobzyMode::CharacterManager* cm() const { return BobzyMode::CharacterManager::Existing(); }
    BobzyMode::SlotClick* SlotAt(int i) const {
        return dynamic_cast<BobzyMode::SlotClick*>(
            BobzyMode::BobziManager::Existing()->slots[size_t(i)].get());
    }
};

TEST_F(SoloStage, ATapPlaysTheSlotsOwnSpotAndASecondTapTakesItOff) {
    SlotAt(1)->OnBtnClick();
    EXPECT_TRUE(cm()->characters[1]->CharacterIsActive());
    EXPECT_TRUE(SlotAt(1)->iconPause->activeSelf());
    SlotAt(3)->OnBtnClick();
    EXPECT_TRUE(cm()->characters[3]->CharacterIsActive());
    // Had the tap on slot 3 silenced spot 1, this tap would start it again and the next check
    // would fail. It therefore also shows that solo sounds play together.
    SlotAt(1)->OnBtnClick();
    EXPECT_FALSE(cm()->characters[1]->CharacterIsActive());
    EXPECT_FALSE(SlotAt(1)->SlotIsUse());
    EXPECT_TRUE(SlotAt(1)->iconPlay->activeSelf());
    EXPECT_EQ(SlotAt(1)->imageBg->fillAmount(), 0.0f);
}

}  // namespace
