/*
 * Takes a furniture item from dirty to clean and restyled, keeping its saved record in step with
 * what is shown. SetUp loads the record and picks the look, so the style objects must be filled in
 * before it. A tap on a dirty item opens the info box, Clean plays the cleaning animation, a
 * registered message opens the style choice, and SetOptionClean saves the style and plays the
 * change. The wall and contrast items extend these steps, and the tap handlers ignore points over
 * the panel's interface.
 */
#include "home_build/furniture.h"

#include "core/panel_actions.h"
#include "engine/input/input.h"
#include "engine/render/messages.h"
#include "home_build/panel_build_home.h"

using namespace engine;

namespace {
Vec2 PointerScreen() {
    Vec3 m = Input::mousePosition();
    return {m.x, m.y};
}
void SetActive(const Ref<GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}
}  // namespace

void Furniture::Awake() {
    Messages::Register(this, kEventShowUI, [this] { ShowUIChooseClean(); });
}

void Furniture::SetUp() {
    Data = DataFurniture::Load(keyData, StyleCount());
    if (Data.IsClean) {
        SetActive(dirty, false);
        SetActive(clean, true);
        ActiveClick(false);
        ShowCleanObjOptionChoose();
        ShowLoadedStyle();
    } else {
        SetActive(dirty, true);
        SetActive(clean, false);
        ActiveClick(true);
    }
}

void Furniture::ActiveClick(bool isActive) {
    if (boxCollider2D) boxCollider2D->SetEnabled(isActive);
    SetActive(cleanIcon, isActive);
}

void Furniture::SetUI() {
    Log::Info(kSetUILog);
    // Brings back the icon that OnMouseDown hid, if the item is still dirty.
    SetActive(cleanIcon, !Data.IsClean);
}

void Furniture::SaveDataClean() {
    // Style 0 matches the object Clean switches on, so the record and the picture agree before the
    // player picks.
    Data.IdCleanOption = 0;
    Data.IsClean = true;
    SaveData();
}

void Furniture::Clean() {
    if (boxCollider2D) boxCollider2D->SetEnabled(false);
    for (auto& o : objsCleanOption)
        SetActive(o, false);
    if (!objsCleanOption.empty()) SetActive(objsCleanOption[0], true);
    // The clean object also carries the restyle tap target, so it stays off until ChangeFurniture
    // or a subclass shows it.
    SetActive(clean, false);
    if (animator) animator->Play(kStateClean);
    SetActive(cleanIcon, false);
}

void Furniture::SetOptionClean(int idOption) {
    Data.IdCleanOption = idOption;
    SaveData();
    ShowCleanObjOptionChoose();
    ChangeFurniture();
}

void Furniture::ShowCleanObjOptionChoose() {
    for (auto& o : objsCleanOption)
        SetActive(o, false);
    if (Data.IdCleanOption >= 0 && Data.IdCleanOption < StyleCount())
        SetActive(objsCleanOption[size_t(Data.IdCleanOption)], true);
}

void Furniture::ChangeFurniture() {
    ShowObjClean();
    if (animator) animator->Play(kStateChange, 0);
}

void Furniture::ShowObjClean() {
    SetActive(clean, true);
}

void Furniture::UnLockAds() {
    Data.IsUnlockAds = true;
    SaveData();
}

void Furniture::ShowUIChooseClean() {
    if (PanelBuildHome* panel = PanelBuildHome::Ins()) panel->ShowUIChooseClean();
}

void Furniture::OnMouseDown() {
    PanelBuildHome* panel = PanelBuildHome::Ins();
    if (panel && panel->OverInterface(PointerScreen())) return;  // the icon stays
    if (panel) {
        panel_actions::TapSound();
        panel->ShowBoxInfoFurniture(this);
    }
    SetActive(cleanIcon, false);
}

void FurnitureContrast::Clean() {
    Furniture::Clean();
    // Comes after the base call, which has just switched this object off.
    SetActive(clean, true);
    SetActive(dirty, false);
}

void FurnitureContrast::Start() {
    // Reads Data, so SetUp must have run before Start.
    if (Data.IsClean) SetActive(fx, false);
}

void FurnitureWall::Awake() {
    Furniture::Awake();
    Messages::Register(this, kEventHideDirty, [this] { HidelDity(); });
}

void FurnitureWall::Clean() {
    Furniture::Clean();
    SetActive(clean, true);
    SetUpMaskSpr(0);
}

void FurnitureWall::SetOptionClean(int idOption) {
    Data.IdCleanOption = idOption;
    SaveData();
    // Unlike the base version, earlier sets are left on beneath the new one; SetUpMaskSpr raises
    // the chosen set.
    if (idOption >= 0 && idOption < StyleCount())
        SetActive(objsCleanOption[size_t(idOption)], true);
    SetUpMaskSpr(idOption);
    ChangeFurniture();
}

void FurnitureWall::SetUpMaskSpr(int idOption) {
    std::vector<Ref<SpriteRenderer>>* sets[3] = {&sprsOption1, &sprsOption2, &sprsOption3};
    // Read once: a set whose first renderer is null measures from 0, so reading again after the
    // orders are rewritten would add to them on each call. The sets must not grow afterwards, as
    // offsets_ is indexed by their positions.
    if (offsets_.empty()) {
        for (auto* set : sets) {
            std::vector<int> off;
            const int first = set->empty() || !(*set)[0] ? 0 : (*set)[0]->sortingOrder();
            for (auto& r : *set)
                off.push_back(r ? r->sortingOrder() - first : 0);
            offsets_.push_back(off);
        }
    }
    const int chosen = idOption == 0 ? 0 : idOption == 1 ? 1 : 2;
    for (int k = 0; k < 3; ++k) {
        auto& set = *sets[k];
        for (size_t i = 0; i < set.size(); ++i) {
            SpriteRenderer* r = set[i].get();
            if (!r) continue;
            const bool on = k == chosen;
            r->SetMaskInteraction(on ? SpriteMaskInteraction::VisibleOutsideMask
                                     : SpriteMaskInteraction::None);
            // With a wall order of 2, a chosen set authored at 7 and 9 has offsets 0 and 2 and
            // gets 3 and 5; unchosen it gets 2 and 4.
            r->SetSortingOrder(OrderInLayerWall + (on ? 1 : 0) + offsets_[size_t(k)][i]);
        }
    }
}

void FurnitureWall::HidelDity() {
    SetActive(dirty, false);
}

void FurnitureClean::OnMouseDown() {
    Log::Infof(kNameLog, furniture ? furniture->gameObject()->name : gameObject()->name);
    PanelBuildHome* panel = PanelBuildHome::Ins();
    if (!panel || !furniture) return;
    const Vec2 p = PointerScreen();
    if (panel->OverInterface(p) || panel->OverMrec(p)) return;
    panel->OnClickFurnitureClean(furniture.get());
}

void InputBgRoom::OnMouseDown() {
    PanelBuildHome* panel = PanelBuildHome::Ins();
    if (panel && !panel->OverInterface(PointerScreen())) panel->ClickBoxBg();
}
