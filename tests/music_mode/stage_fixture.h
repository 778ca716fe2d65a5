#pragma once
// The music stage played as the core game's special level, with helpers to drop and tap sounds.
#include "music_mode/bobzi_manager.h"
#include "music_mode/character_manager.h"
#include "music_mode/slot.h"
#include "music_mode/stage_ui_manager.h"
#include "support/game_driver.h"

class StageTest : public GameDriver {
  protected:
    // The core game with the music stage as its special level, opened from the list.
    void OpenStage();
    BobzyMode::CharacterManager* cm() const { return BobzyMode::CharacterManager::Existing(); }
    BobzyMode::BobziManager* bm() const { return BobzyMode::BobziManager::Existing(); }
    Character* Spot(int i) const { return cm()->characters[size_t(i)].get(); }
    Slot* SlotAt(int i) const { return bm()->slots[size_t(i)].get(); }
    // The first slot whose sound is free (or locked), from `from` on.
    int FreeSlot(int from = 0) const;
    int LockedSlot() const;
    // Drags slot `slot`'s icon onto spot `spot` the way a finger does.
    void DropOn(int slot, int spot);
    // The invariant of the bar clock on the mixer's own counters: every sounding loop of the
    // stage is 0 frames from its bar. Returns the number of loops checked.
    int CheckLoopsOnTheBar() const;
    int64_t Now() const { return cm()->Timeline()->frames(); }
};
