/*
 * Runs the drag hint of the mix stages. Each call of AnimTutHandDrangItem counts one step, then
 * picks a free slot and a silent spot; after a delay the popup shows and the hand loops between
 * them. Hiding or destroying the popup stops both the waiting timer and the moving hand.
 */
#include "music_mode/tutorial/sound_mode_tut_popup.h"

#include "app/es3_key_manager.h"
#include "engine/storage/save_store.h"
#include "engine/tween/game_tween.h"
#include "music_mode/bobzi_manager.h"
#include "music_mode/tutorial/screen_point.h"
#include "music_mode/tutorial/stage_masks.h"

using namespace engine;

using BobzyMode::PixelsPerUnit;
using BobzyMode::ScreenCentreOf;
using BobzyMode::ScreenOfWorld;

void SoundModeTutPopup::OnEnable() {
    if (GrupMask) GrupMask->SetActive(true);
    if (ScrollRect) ScrollRect->SetVertical(false);
}

void SoundModeTutPopup::Hide() {
    // Cancelled first, so a waiting timer cannot reopen the popup after it was hidden.
    pending_.Dispose();
    BasePanel::Hide();
    tween.Kill();
    if (GrupMask) GrupMask->SetActive(false);
    if (ScrollRect) ScrollRect->SetVertical(true);
}

void SoundModeTutPopup::OnDestroy() {
    pending_.Dispose();
    tween.Kill();
}

void SoundModeTutPopup::AnimTutHandDrangItem(float delay, bool modeMix) {
    if (!modeMix || SaveStore::Load<bool>(ES3KeyManager::KeyTuTMix, false)) return;
    tutDragCount += 1;
    // With kHints at 2, calls one and two show a hint and the third ends the tutorial.
    if (tutDragCount > kHints) {
        // EndTuT saves the finished flag itself; without a mask it is saved here, so the hint
        // stays away either way.
        if (TUTStageMix* mask = TUTStageMix::Existing())
            mask->EndTuT();
        else
            SaveStore::Save(ES3KeyManager::KeyTuTMix, true);
        Hide();
        return;
    }
    if (BobzyMode::BobziManager* bm = BobzyMode::BobziManager::Existing())
        for (auto& s : bm->slots)
            if (s && !s->SlotIsUse()) {
                StepDrag(s.get(), delay);
                return;
            }
}

void SoundModeTutPopup::StepDrag(Slot* slot, float delay) {
    for (auto& c : chars)
        if (c && !c->CheckSound()) {
            groundchar = c->gameObject();
            break;
        }
    charBtn = slot;
    // A new step replaces the one still waiting, so at most one hint is pending.
    pending_.Dispose();
    // Real time, and dropped with the popup: a stage left within the delay shows nothing.
    Ref<SoundModeTutPopup> self(this);
    pending_ = rx::Timer(delay, true).Subscribe([self] {
        if (!self) return;
        self->Show();
        self->StartDrag();
    });
    pending_.AddTo(this);
}

void SoundModeTutPopup::StartDrag() {
    if (!hand || !charBtn || !groundchar) return;
    const float unit = PixelsPerUnit();
    Vec3 from = ScreenCentreOf(charBtn.get());
    // The offsets are in world units and the hand moves in pixels, hence the factor. At 100 pixels
    // per unit the hand starts 75 below the slot's centre and ends 50 above the spot.
    from.y -= kHandBelowSlot * unit;
    hand->SetPosition(from);
    tween.Kill();
    Vec3 to = ScreenOfWorld(groundchar->transform()->position());
    to.y += kHandAboveSpot * unit;
    tween =
        TweenMove(hand.get(), to, kHandMove).SetEase(Ease::OutQuad).SetLoops(-1, LoopType::Restart);
}
