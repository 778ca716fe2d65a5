/*
 * Holds what the sound slots have in common: the bound sound, its lock badge and whether it is in
 * use. Awake routes the button to the virtual OnBtnClick, and Start runs Init for a sound assigned
 * beforehand. Use is announced first to the slot's own callback and then to observers.
 */
#include "music_mode/slot.h"

#include "foundation/observer.h"
#include "foundation/observer_name.h"

using namespace engine;
using CorvaBase::DesignPattern::Observer;

void Slot::Awake() {
    if (btn) btn->onClick.AddListener([this] { OnBtnClick(); });
}

void Slot::Start() {
    if (bobziDatabase) Init(bobziDatabase);
}

// A slot without a sound counts as unlocked.
bool Slot::Unlocked() const {
    return tempUnlock || !bobziDatabase || bobziDatabase->HasUnlock();
}

void Slot::Init(const BobziDatabasePtr& data) {
    gameObject()->SetActive(true);
    bobziDatabase = data;
    if (icon && data) {
        icon->SetSprite(data->icon);
        icon->SetNativeSize();
    }
    bool locked = data && !data->HasUnlock();
    if (adsIcon) adsIcon->SetActive(locked);
    if (locked && adsCountTxt && data->characterData)
        adsCountTxt->SetText(data->characterData->GetAdsCount());
}

void Slot::OnClickUse() {
    if (icon) icon->SetColor(material);
    if (btn) btn->SetInteractable(false);
    if (hand) hand->SetActive(false);
    isUse = true;
    if (onUseEvent) onUseEvent();
    Observer::Instance()->Notify(ObserverName::UseBobzi, this);
}

// Announces the use without tinting the icon or disabling the button, so the slot can be tapped
// again to stop.
void Slot::SlotClickUse() {
    isUse = true;
    if (onUseEvent) onUseEvent();
    Observer::Instance()->Notify(ObserverName::UseBobzi, this);
}

void Slot::UntargetUse() {
    if (icon) icon->SetColor(Color::White());
    if (btn) btn->SetInteractable(true);
    isUse = false;
}

void Slot::PlayFxShiny() {
    if (btn) btn->onClick.AddListener([this] { StopFxShiny(); });
}

void Slot::ActiveTargetBtn(bool on) {
    if (icon) icon->SetRaycastTarget(on);
    if (btn)
        if (auto* g = btn->GetComponent<ui::Image>()) g->SetRaycastTarget(on);
}

void Slot::PlayFx() {
    if (fxClick) fxClick->Play();
}
