/*
 * Runs the panel where a style is picked for the current furniture. Awake ties a select and an ads
 * button to each tile; a click changes the furniture, then TileState redraws the tiles from its
 * Data, so the choice is kept there and not in the tiles. The last style stays locked until
 * UnLockAds. Closing ends in EventOutro, which hides the panel and lets taps through to the room
 * again.
 */
#include "home_build/ui_choose_option_clean.h"

#include "core/panel_actions.h"
#include "engine/render/messages.h"
#include "engine/ui/rect_transform.h"
#include "home_build/panel_build_home.h"
#include "services/analytics_manager.h"

using namespace engine;

namespace {
void SetActive(Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
}  // namespace

void ItemOptionClean::SetUpUISelect(bool isShow) {
    if (IconSelect) IconSelect->SetActive(isShow);
    SetActive(ButtonSelect.get(), !isShow);
    SetActive(ButtonAds.get(), false);
}

void ItemOptionClean::SetUpUIAds(bool isShow) {
    SetActive(ButtonAds.get(), isShow);
    SetActive(ButtonSelect.get(), !isShow);
    if (IconSelect) IconSelect->SetActive(false);
}

void ItemOptionClean::UpdateImage(SpritePtr sprImage) {
    if (!targetImage) return;
    targetImage->SetSprite(sprImage);
    // A null or zero-height sprite keeps the last ratio; a 200 by 100 picture gives 2, so an image
    // 80 high becomes 160 wide.
    if (sprImage && sprImage->rect().height > 0)
        aspectFitter = sprImage->rect().width / sprImage->rect().height;
    UpdateAspectRatio();
}

void ItemOptionClean::UpdateAspectRatio() {
    // targetImage must be set by now; UpdateImage checks it before calling.
    RectTransform* r = UiObject::Rect(targetImage.get());
    Vec2 s = r->sizeDelta();
    r->SetSizeDelta({s.y * aspectFitter, s.y});
}

void UIChooseOptionClean::Awake() {
    Messages::Register(this, kEventOutro, [this] { EventOutro(); });
    for (size_t i = 0; i < itemOptionCleans.size(); ++i) {
        ItemOptionClean* tile = itemOptionCleans[i].get();
        if (!tile) continue;
        // The listener outlives the loop, so it captures its own copy of the index.
        const int id = int(i);
        if (tile->ButtonSelect)
            tile->ButtonSelect->onClick.AddListener([this, id] { OnClickSelectOptionClean(id); });
        if (tile->ButtonAds)
            tile->ButtonAds->onClick.AddListener(
                this, &UIChooseOptionClean::OnClickUnLockItemOptionClean);
    }
    if (btnClose)
        btnClose->onClick.AddListener(this, &UIChooseOptionClean::OnClickCloseOptionClean);
}

void UIChooseOptionClean::SetUpIconItemCleanOption() {
    Furniture* item = panelBuildHome ? panelBuildHome->furniture.get() : nullptr;
    for (size_t i = 0; i < itemOptionCleans.size(); ++i) {
        if (ItemOptionClean* tile = itemOptionCleans[i].get())
            if (item && i < item->sprsCleanOption.size())
                tile->UpdateImage(item->sprsCleanOption[i]);
        TileState(i);
    }
}

void UIChooseOptionClean::UpdateUIItemOptionClean() {
    for (size_t i = 0; i < itemOptionCleans.size(); ++i)
        TileState(i);
}

void UIChooseOptionClean::TileState(size_t i) {
    ItemOptionClean* tile = itemOptionCleans[i].get();
    Furniture* item = panelBuildHome ? panelBuildHome->furniture.get() : nullptr;
    if (!tile || !item) return;
    // The chosen style is tested first, so the last tile shows the selected mark and not the ads
    // button once it is picked. With three tiles, i = 2 is the last.
    if (item->Data.IsClean && int(i) == item->Data.IdCleanOption)
        tile->SetUpUISelect(true);
    else if (i + 1 == itemOptionCleans.size())
        tile->SetUpUIAds(!item->Data.IsUnlockAds);
    else
        tile->SetUpUISelect(false);
}

void UIChooseOptionClean::OnClickSelectOptionClean(int idOption) {
    panel_actions::TapSound();
    Furniture* item = panelBuildHome ? panelBuildHome->furniture.get() : nullptr;
    if (!item) return;
    // The last style is chosen only once it is paid for.
    if (idOption + 1 == int(itemOptionCleans.size()) && !item->Data.IsUnlockAds) return;
    item->SetOptionClean(idOption);
    UpdateUIItemOptionClean();
}

void UIChooseOptionClean::OnClickUnLockItemOptionClean() {
    panel_actions::TapSound();
    Ref<Furniture> item(panelBuildHome ? panelBuildHome->furniture.get() : nullptr);
    if (!item) return;
    // The reward may arrive after the item or this panel is gone, so both Refs are tested again
    // inside the callback.
    Ref<UIChooseOptionClean> self(this);
    panel_actions::ShowRewardThen([self, item] {
        if (!item) return;
        AnalyticsManager::LogEvent(kRewardEvent + item->strName);
        item->UnLockAds();
        // Unlocked first, then chosen: 2 is the last of the three looks that BuildItem makes.
        item->SetOptionClean(2);
        if (self) self->UpdateUIItemOptionClean();
    });
}

void UIChooseOptionClean::OnClickCloseOptionClean() {
    panel_actions::TapSound();
    if (panelBuildHome && panelBuildHome->room) panelBuildHome->room->ShowIconClean();
    // With an animator the outro waits for the kEventOutro message registered in Awake; without
    // one it has to run here, or the panel would stay open.
    if (animUI)
        animUI->Play(kStateHide);
    else
        EventOutro();
}

void UIChooseOptionClean::EventOutro() {
    gameObject()->SetActive(false);
    if (PanelBuildHome* panel = panelBuildHome.get()) {
        panel->ShowUIButton();
        if (panel->room && panel->room->LockClick) panel->room->LockClick->SetActive(false);
    }
}
