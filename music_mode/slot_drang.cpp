/*
 * Lets a sound be dragged from its slot onto a character. Pressing raises the slot's canvas,
 * dragging moves the icon and records the character under the pointer, and releasing puts the icon
 * back and decides the drop. An unlocked sound is applied at once or after an interstitial, a
 * locked one after a rewarded ad. UnLockItem earns the unlock without placing anything.
 */
#include "music_mode/slot_drang.h"

#include "engine/physics2d/physics2d.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "music_mode/bobzi_manager.h"
#include "music_mode/character.h"
#include "music_mode/character_manager.h"
#include "music_mode/game_data_manager.h"
#include "services/ads_manager.h"

using namespace engine;

namespace BobzyMode {

void SlotDrang::Awake() {
    Slot::Awake();
    if (btnSelf) btnSelf->onClick.AddListener([this] { UnLockItem(); });
    btnSelf = nullptr;
}

void SlotDrang::Start() {
    Slot::Start();
    // PutIconBack returns the icon here, so it must be read before a drag moves it.
    if (icon) firstPos = icon->transform()->localPosition();
}

void SlotDrang::OnPointerDown(PointerEventData&) {
    if (isUse || !canvas) return;
    // The sorting order takes effect only with the override on; 1000 lifts the dragged icon above
    // lower-ordered canvases.
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(1000);
}

void SlotDrang::OnDrag(PointerEventData& e) {
    if (isUse || !icon) return;
    if (auto* parent = icon->transform()->parent()->GetComponent<RectTransform>()) {
        Vec3 world;
        if (RectTransformUtility::ScreenPointToWorldPointInRectangle(parent, e.position, nullptr,
                                                                     world))
            icon->transform()->SetPosition(world);
    }
    Camera* cam = Camera::main();
    if (!cam) return;
    Vec3 w = cam->ScreenToWorldPoint({e.position.x, e.position.y, 0});
    Collider2D* hit = Physics2D::OverlapPoint({w.x, w.y});
    Character* spot = hit ? hit->GetComponent<Character>() : nullptr;
    // Written on each drag event, null included, so moving off a character cancels it as the
    // target.
    dragCharacterTarget = spot;
    if (spot) spot->LightFadeIn();
}

void SlotDrang::PutIconBack() {
    if (icon) icon->transform()->SetLocalPosition(firstPos);
    if (canvas) {
        canvas->SetOverrideSorting(false);
        canvas->SetSortingOrder(startSortOrder);
    }
}

void SlotDrang::Apply(Character* spot) {
    if (CharacterManager* m = CharacterManager::Existing()) m->SetTargetCharacter(spot);
    OnClickUse();
    dragCharacterTarget = nullptr;
    if (BobziManager* b = BobziManager::Existing()) b->AnimTutHandDrangItem(0);
}

void SlotDrang::OnPointerUp(PointerEventData&) {
    if (isUse) return;
    PutIconBack();
    // The spot is taken now: an ad between here and the drop must not change where it lands.
    Ref<Character> spot = dragCharacterTarget;
    if (!spot) return;
    Ref<SlotDrang> self(this);
    if (Unlocked()) {
        CharacterManager* m = CharacterManager::Existing();
        if (m && m->IgoreAdsItem <= 0) {
            auto apply = [self, spot] {
                // Checked again because the ad may outlast the slot or the spot, or the slot may
                // have been used meanwhile.
                if (self && spot && !self->isUse) self->Apply(spot.get());
            };
            if (AdsManager* ads = AdsManager::Instance())
                ads->ShowInterstitialIgnoreRate(apply, "", false, true);
            else
                apply();
            return;
        }
        // Spends one free drop. With IgoreAdsItem at 1, this drop lowers it to 0 and the next one
        // takes the interstitial branch.
        if (m) m->IgoreAdsItem -= 1;
        Apply(spot.get());
        return;
    }
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    ads->ShowRewarded(
        [self, spot] {
            SlotDrang* s = self.get();
            if (!s || s->tempUnlock) return;
            s->PlayFx();
            s->tempUnlock = true;
            if (s->adsIcon) s->adsIcon->SetActive(false);
            if (GameDataManager* g = GameDataManager::Instance(); g && s->bobziDatabase)
                g->UnlockCharacterItem(s->bobziDatabase->characterData);
            // The unlock above stands even if the spot has gone; only the placing is skipped.
            if (!spot) return;
            if (CharacterManager* m = CharacterManager::Existing())
                m->SetTargetCharacter(spot.get());
            s->OnClickUse();
            s->dragCharacterTarget = nullptr;
        },
        kUnlockPlacement);
}

void SlotDrang::UnLockItem() {
    if (Unlocked()) return;
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    Ref<SlotDrang> self(this);
    ads->ShowRewarded(
        [self] {
            SlotDrang* s = self.get();
            // A repeated reward must not unlock the same sound twice.
            if (!s || s->tempUnlock) return;
            s->tempUnlock = true;
            if (s->adsIcon) s->adsIcon->SetActive(false);
            if (GameDataManager* g = GameDataManager::Instance(); g && s->bobziDatabase)
                g->UnlockCharacterItem(s->bobziDatabase->characterData);
            s->dragCharacterTarget = nullptr;
        },
        kUnlockPlacement);
}

}  // namespace BobzyMode
