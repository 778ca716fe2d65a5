/*
 * Turns taps into starting and stopping the sound of the slot's own character. A free slot goes
 * through Place, directly if unlocked and otherwise from the rewarded ad's callback. A slot in use
 * has its sound removed and its idle look restored. The background fill loops by restarting itself
 * whenever its tween completes.
 */
#include "music_mode/slot_click.h"

#include "app/es3_key_manager.h"
#include "engine/storage/save_store.h"
#include "engine/tween_ui/game_tween_ui.h"
#include "music_mode/character.h"
#include "music_mode/character_manager.h"
#include "music_mode/game_data_manager.h"
#include "services/ads_manager.h"

using namespace engine;

namespace BobzyMode {

void SlotClick::Init(const BobziDatabasePtr& data) {
    if (imageBg) imageBg->SetFillAmount(0);
    Slot::Init(data);
    if (iconPause) iconPause->SetActive(false);
    // Read after Slot::Init, which has just set the badge: a locked sound shows no play icon.
    if (iconPlay) iconPlay->SetActive(!(adsIcon && adsIcon->activeSelf()));
}

void SlotClick::Place() {
    UIPlay();
    // The target is chosen before the use is announced, so observers find it in place.
    if (CharacterManager* m = CharacterManager::Existing()) m->SetTargetCharacter(_character.get());
    SlotClickUse();
}

void SlotClick::OnBtnClick() {
    if (!SaveStore::Load<bool>(ES3KeyManager::KeyTuTSolo, false) && endSoloTutorial)
        endSoloTutorial();
    PlayFx();
    CharacterManager* m = CharacterManager::Existing();
    if (isUse) {
        if (m) {
            // RemoveTargetSound names no character, so this slot's own must be made the target
            // first.
            m->SetTargetCharacter(_character.get());
            m->RemoveTargetSound();
        }
        UIUnPlay();
        return;
    }
    if (Unlocked()) {
        Place();
        return;
    }
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    Ref<SlotClick> self(this);
    ads->ShowRewarded(
        [self] {
            SlotClick* s = self.get();
            // A second reward for a sound already unlocked in this visit changes nothing.
            if (!s || s->tempUnlock) return;
            if (GameDataManager* g = GameDataManager::Instance(); g && s->bobziDatabase)
                g->UnlockCharacterItem(s->bobziDatabase->characterData);
            s->tempUnlock = true;
            if (s->adsIcon) s->adsIcon->SetActive(false);
            s->Place();
        },
        kUnlockPlacement);
}

void SlotClick::UIPlay() {
    if (iconPause) iconPause->SetActive(true);
    if (iconPlay) iconPlay->SetActive(false);
    if (Bg && spritesBg.size() > 1) Bg->SetSprite(spritesBg[1]);
    LoopFillBg();
}

void SlotClick::UIUnPlay() {
    if (iconPause) iconPause->SetActive(false);
    if (iconPlay) iconPlay->SetActive(true);
    if (Bg && !spritesBg.empty()) Bg->SetSprite(spritesBg[0]);
    // Killed before the fill is cleared, or the running tween would fill it again.
    fill_.Kill();
    if (imageBg) imageBg->SetFillAmount(0);
}

void SlotClick::LoopFillBg() {
    if (!imageBg) return;
    // Stops an earlier loop so that two tweens never drive the same fill.
    fill_.Kill();
    imageBg->SetFillAmount(0);
    Ref<SlotClick> self(this);
    fill_ = TweenFillAmount(imageBg.get(), 1.0f, kFillLoop).OnComplete([self] {
        if (self) self->LoopFillBg();
    });
}

void SlotClick::UntargetUse() {
    Slot::UntargetUse();
    UIUnPlay();
}

}  // namespace BobzyMode
