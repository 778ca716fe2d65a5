/*
 * Fills the tray at Awake by instantiating the slot prefab once per sound and giving each new slot
 * its sound. The lookups and target switches then work on the resulting slot list, testing entries
 * before calling into them. The two dialog openers play the click sound first, then show their
 * dialog if one is set.
 */
#include "music_mode/bobzi_manager.h"

#include "app/music_manager.h"
#include "engine/core/rx.h"
#include "music_mode/game_data_manager.h"

using namespace engine;

namespace BobzyMode {

void BobziManager::Awake() {
    instance = this;
    for (const auto& db : bobziDatabases) {
        if (!slotPrefab || !parentSlot) break;
        GameObject* g = Instantiate(slotPrefab, parentSlot.get());
        auto* slot = g->GetComponent<Slot>();
        // A prefab without a Slot is skipped, so indexes count the slots made, not positions in
        // bobziDatabases. The hook runs before Init, so its binding is in place by then.
        if (!slot) continue;
        slots.push_back(slot);
        if (onSlotMade) onSlotMade(slot, int(slots.size()) - 1);
        slot->Init(db);
    }
    // Laid out once: the tray then holds still while icons are dragged out of it.
    Ref<BobziManager> self(this);
    // Waits about one frame, so the fitter and grid can arrange the slots before being switched
    // off.
    rx::Timer(Time::deltaTime())
        .Subscribe([self] {
            BobziManager* m = self.get();
            if (!m) return;
            if (m->contentSizeFitter) m->contentSizeFitter->SetEnabled(false);
            if (m->gridLayoutGroup) m->gridLayoutGroup->SetEnabled(false);
        })
        .AddTo(this);
    if (GameDataManager* g = GameDataManager::Instance(); g && g->characterUnlockTut)
        for (auto& s : slots)
            if (s && s->bobziDatabase && s->bobziDatabase->characterData &&
                s->bobziDatabase->characterData->id == g->characterUnlockTut->id)
                s->PlayFxShiny();
    AnimTutHandDrangItem(1);
}

Slot* BobziManager::GetSlot(int index) const {
    if (index < 0 || size_t(index) >= slots.size()) return nullptr;
    return slots[size_t(index)].get();
}

// Returns the first slot in tray order whose SlotIsUse() is false, or null when there is none.
Slot* BobziManager::GetSlotIsActive() const {
    for (auto& s : slots)
        if (s && !s->SlotIsUse()) return s.get();
    return nullptr;
}

void BobziManager::ActiveTargetSlots(bool on) {
    for (auto& s : slots)
        if (s) s->ActiveTargetBtn(on);
}

void BobziManager::Click() {
    if (MusicManager* m = MusicManager::Instance())
        m->PlayOneShot(m->sfx_ClickButton, MusicManager::SourceAudio::Effect);
}

void BobziManager::OnClickSetting() {
    Click();
    if (SettingsDialog) SettingsDialog->Show();
}

void BobziManager::OnClickButtonTut() {
    Click();
    if (PopupTut) PopupTut->Show();
}

void BobziManager::AnimTutHandDrangItem(float delay) {
    if (onAnimTutHandDrangItem) onAnimTutHandDrangItem(delay);
}

}  // namespace BobzyMode
