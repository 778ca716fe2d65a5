// The tray: a drop places a sound on the spot under the finger, the first drop of a visit skips
// the interstitial gate, locked sounds unlock for good after their rewarded ad, and a used slot
// is free again once its spot loses the sound.
#include "engine/sdk/ad_overlay.h"
#include "engine/sdk/call_log.h"
#include "engine/sdk/mediation.h"
#include "engine/sdk/settings.h"
#include "engine/storage/player_prefs.h"
#include "music_mode/game_data_manager.h"
#include "music_mode/slot_click.h"
#include "music_mode/stage_template.h"
#include "stage_fixture.h"

using namespace engine;

namespace {

class SoundSlots : public StageTest {
  protected:
    // Counts from the call log keep adding up, so tests note the number beforehand and compare the
    // difference.
    static int Shows(const char* what) { return sdk::CallLog::Count("mediation", what); }
    static std::string RewardedUnit() { return sdk::Settings::Ids().mediationRewardedUnit; }
};

TEST_F(SoundSlots, TheFirstDropIsFreeAndTheNextWaitsForTheInterstitial) {
    OpenStage();
    StartAds();
    // Noted after the stage has opened and ads have started, so calls made up to then do not count
    // against the first drop.
    const int before = Shows("ShowInterstitial");
    DropOn(FreeSlot(0), 0);
    EXPECT_TRUE(Spot(0)->CharacterIsActive());
    EXPECT_EQ(Shows("ShowInterstitial"), before);
    // FreeSlot asks whether a slot is unlocked, not whether it is unused, so it still returns the
    // slot that was just dropped.
    EXPECT_TRUE(SlotAt(FreeSlot(0))->SlotIsUse());

    const int second = FreeSlot(1);
    DropOn(second, 3);
    Frames(2);
    ASSERT_TRUE(sdk::AdOverlay::FullscreenShowing());
    EXPECT_EQ(Shows("ShowInterstitial"), before + 1);
    // The drop has been accepted, but the sound is placed only when the ad closes.
    EXPECT_FALSE(Spot(3)->CharacterIsActive()) << "placed behind the ad";
    CloseAds();
    EXPECT_TRUE(Spot(3)->CharacterIsActive());
    // The spot holds the very data object of the slot, so the pointers are compared.
    EXPECT_EQ(Spot(3)->bobziData, SlotAt(second)->Data());
}

TEST_F(SoundSlots, ADropOutsideEverySpotPutsTheIconBackAndChangesNothing) {
    OpenStage();
    const int slot = FreeSlot(0);
    // Noted before the drag, as the icon leaves this place while it follows the finger.
    const Vec3 home = SlotAt(slot)->icon->transform()->localPosition();
    Vec2 from = ScreenCentre(SlotAt(slot)->icon.get());
    // Lets go 200 pixels above the slot, which is short of every spot.
    Drag({from, {from.x, from.y + 200}}, 0.2f);
    EXPECT_EQ(SlotAt(slot)->icon->transform()->localPosition(), home);
    EXPECT_FALSE(SlotAt(slot)->SlotIsUse());
    for (int i = 0; i < BobzyMode::kStageSpots; ++i)
        EXPECT_FALSE(Spot(i)->CharacterIsActive());
}

TEST_F(SoundSlots, ALockedSoundDroppedOnASpotUnlocksForGoodAndLandsWhereItWasDropped) {
    OpenStage();
    StartAds();
    // A sound that needs two ads: one rewarded drop unlocks it in full.
    int locked = -1;
    // Runs on after a match, so the last fitting slot is taken. Asking for more than one ad
    // matters: with a sound of one ad, a full unlock and a single counted ad would look the same.
    for (int i = 0; i < int(bm()->slots.size()); ++i)
        if (!SlotAt(i)->Unlocked() && SlotAt(i)->Data()->characterData->adsCount > 1) locked = i;
    ASSERT_GE(locked, 0);
    const CharacterData* data = SlotAt(locked)->Data()->characterData;
    // The label reads watched over needed, so a sound of two ads starts at "0/2".
    EXPECT_EQ(SlotAt(locked)->adsCountTxt->text(), "0/" + std::to_string(data->adsCount));
    EXPECT_TRUE(SlotAt(locked)->adsIcon->activeSelf());
    const int before = Shows("ShowRewardedAd");
    DropOn(locked, 2);
    Frames(2);
    ASSERT_TRUE(sdk::AdOverlay::FullscreenShowing());
    EXPECT_EQ(Shows("ShowRewardedAd"), before + 1);
    EXPECT_FALSE(Spot(2)->CharacterIsActive());
    CloseAds();
    EXPECT_TRUE(Spot(2)->CharacterIsActive());
    EXPECT_FALSE(SlotAt(locked)->adsIcon->activeSelf());
    EXPECT_TRUE(data->HasUnlock());
    // One rewarded ad writes the whole number into the record, for example from 0 straight to 2,
    // unlike themes, which count ad by ad.
    EXPECT_EQ(GameDataManager::Instance()->playerData.FindRecord(data->UnlockKey())->adsCount,
              data->adsCount);
    // Finding the key in the stored profile shows that the unlock was saved and not just held in
    // memory.
    EXPECT_NE(PlayerPrefs::GetString(GameDataManager::kPlayerDataKey).find(data->UnlockKey()),
              std::string::npos);
}

TEST_F(SoundSlots, TheSpotOfALockedDropIsTheOneUnderTheFingerWhateverHappensDuringTheAd) {
    OpenStage();
    StartAds();
    const int locked = LockedSlot();
    DropOn(locked, 1);
    Frames(2);
    ASSERT_TRUE(sdk::AdOverlay::FullscreenShowing());
    // Overwrites the slot's live target directly. The sound still lands on spot 1, so the spot has
    // to be remembered at the drop and not read again once the ad closes.
    SlotAt(locked)->dragCharacterTarget = Spot(4);  // a stray hover while the ad is up
    CloseAds();
    EXPECT_TRUE(Spot(1)->CharacterIsActive());
    EXPECT_FALSE(Spot(4)->CharacterIsActive());
}

TEST_F(SoundSlots, TappingALockedSlotUnlocksItWithoutPlacingIt) {
    OpenStage();
    StartAds();
    const int locked = LockedSlot();
    // A tap names no spot, so the reward can only unlock: the slot stays unused and all spots stay
    // empty.
    TapOn(SlotAt(locked)->btn.get());
    Frames(2);
    ASSERT_TRUE(sdk::AdOverlay::FullscreenShowing());
    CloseAds();
    EXPECT_TRUE(SlotAt(locked)->Data()->characterData->HasUnlock());
    EXPECT_FALSE(SlotAt(locked)->SlotIsUse());
    for (int i = 0; i < BobzyMode::kStageSpots; ++i)
        EXPECT_FALSE(Spot(i)->CharacterIsActive());
}

TEST_F(SoundSlots, AVideoWithoutItsRewardLeavesTheSoundLocked) {
    OpenStage();
    StartAds();
    // The video still plays and closes but pays nothing, which separates having watched an ad from
    // having earned its reward. Set after OpenStage, which starts a fresh engine, and before the
    // drop that asks for the ad.
    sdk::MediationScript::SetReward(RewardedUnit(), false);
    const int locked = LockedSlot();
    DropOn(locked, 1);
    Frames(2);
    CloseAds();
    EXPECT_FALSE(Spot(1)->CharacterIsActive());
    EXPECT_FALSE(SlotAt(locked)->Unlocked());
    EXPECT_TRUE(SlotAt(locked)->adsIcon->activeSelf());
}

TEST_F(SoundSlots, ANewSoundOnATakenSpotFreesTheOldSlotAndAUsedSlotCannotBeDragged) {
    OpenStage();
    // The second search starts one past the first result, so the two slots cannot be the same.
    const int first = FreeSlot(0), second = FreeSlot(first + 1);
    DropOn(first, 0);
    // Ads were not started in this test, so the second drop lands at once with no interstitial to
    // close.
    DropOn(second, 0);
    EXPECT_FALSE(SlotAt(first)->SlotIsUse());
    EXPECT_TRUE(SlotAt(second)->SlotIsUse());
    EXPECT_EQ(Spot(0)->bobziData, SlotAt(second)->Data());

    DropOn(second, 4);  // used: the drag does nothing
    EXPECT_FALSE(Spot(4)->CharacterIsActive());
    // The refused drag must also leave the sound where it was, not merely keep it off spot 4.
    EXPECT_EQ(Spot(0)->bobziData, SlotAt(second)->Data());
}

TEST_F(SoundSlots, TheProfileKeepsAnUnlockAcrossARestartOfTheGame) {
    OpenStage();
    StartAds();
    const int locked = LockedSlot();
    // The id is kept as a plain number because OpenStage replaces the slots, leaving nothing of
    // the old stage to hold on to.
    const int id = SlotAt(locked)->Data()->characterData->id;
    TapOn(SlotAt(locked)->btn.get());
    Frames(2);
    CloseAds();
    OpenStage();  // a fresh engine on the same saves
    for (auto& s : bm()->slots)
        if (s->Data()->characterData->id == id) {
            EXPECT_TRUE(s->Unlocked());
            EXPECT_FALSE(s->adsIcon->activeSelf());
        }
}

}  // namespace
