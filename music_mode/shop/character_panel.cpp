/*
 * Fills the character shop and pages through it. CharacterPanel creates item cards from the data
 * entries, page by page, then tells PageSwiper to lay out its dots and start at the first page.
 * From there the swiper keeps one page index, changed by drags or by the next and previous
 * buttons, and eases the scroll bar towards it every frame. Pages have to exist before the swiper
 * is told, because it counts them.
 */
#include "music_mode/shop/character_panel.h"

#include <algorithm>

#include "app/fade_load_scene.h"
#include "app/scene_name.h"
#include "engine/core/prefab.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "music_mode/game_data_manager.h"
#include "music_mode/popups/mode_click.h"

using namespace engine;

// ---- Items.

void ItemInfoPopup::OnAwake() {
    if (closeBtn) closeBtn->onClick.AddListener([this] { Hide(); });
}

void ItemInfoPopup::Show(SpritePtr sprite) {
    if (icon) icon->SetSprite(std::move(sprite));
    BasePanel::Show();
}

void CharacterItemShop::Awake() {
    if (btn) btn->onClick.AddListener([this] { OnClickItem(); });
}

// Keeps the pointer and not a copy, so the entry has to stay in place as long as the card uses it.
void CharacterItemShop::Init(const CharacterData* entry) {
    data = entry;
    if (!data) return;
    if (displayNameTxt) displayNameTxt->SetText(data->displayName);
    if (icon && data->iconShop) icon->SetSprite(data->iconShop);
    // The mode keeps no coins: a paid entry shows what it takes in ads.
    UpdateData(0);
}

void CharacterItemShop::UpdateData(long long coins) {
    if (!data) return;
    // The text's parent is treated as the whole price block, so hiding it takes whatever sits
    // beside the number along.
    GameObject* price = coinValue && coinValue->transform()->parent()
                            ? coinValue->transform()->parent()->gameObject()
                            : nullptr;
    if (data->HasUnlock()) {
        if (adsIcon) adsIcon->SetActive(false);
        if (price) price->SetActive(false);
        return;
    }
    if (price) price->SetActive(true);
    // With 0 coins any price above 0 shows the ads count and icon, while a price of 0 is not short
    // and shows "0".
    const bool short_ = coins < data->price;
    if (adsIcon) adsIcon->SetActive(short_);
    if (coinValue) coinValue->SetText(short_ ? data->GetAdsCount() : std::to_string(data->price));
}

// ---- The pager.

int PageSwiper::Pages() const {
    // Switched-off children do not count, so a hidden page takes no place on the bar.
    int n = 0;
    for (int i = 0; i < int(transform()->childCount()); ++i)
        if (transform()->GetChild(i)->gameObject()->activeSelf()) ++n;
    return n;
}

void PageSwiper::Awake() {
    if (nextBtn) nextBtn->onClick.AddListener([this] { Next(); });
    if (prevBtn) prevBtn->onClick.AddListener([this] { Prev(); });
}

void PageSwiper::OnEnable() {
    // Before positions are first computed the list is empty, and the range check leaves the bar
    // alone.
    if (scrollBar && possisi >= 0 && possisi < int(pos.size())) scrollBar->SetValue(pos[possisi]);
}

// One page has the whole bar to itself: it sits at 0.
void PageSwiper::UpdatePos() {
    const int n = Pages();
    pos.assign(size_t(n), 0.0f);
    // Three pages give 0, 0.5 and 1. Starting at 1 means the division is reached only with two
    // pages or more.
    for (int i = 1; i < n; ++i)
        pos[size_t(i)] = float(i) / float(n - 1);
}

void PageSwiper::OnUpdateTab(int page) {
    UpdatePos();
    if (scrollBar) scrollBar->SetValue(0);
    startValue = endValue = 0;
    // The inner max keeps the upper limit at 0 when there are no pages, since clamp needs its
    // limits in order.
    possisi = std::clamp(page, 0, std::max(0, int(pos.size()) - 1));
    SetActiveNextPrevBtn();
    if (!tabPointTrf) return;
    // One dot per page, however often the pages are laid out again.
    for (size_t i = 1; i < listPoint.size(); ++i)
        if (listPoint[i]) Destroy(listPoint[i]->gameObject());
    listPoint.clear();
    // The first dot belongs to the scene and is reused; the others are made from the prefab, which
    // is why the loop that destroys them starts at 1.
    if (tabPoint) listPoint.push_back(tabPoint);
    for (int i = 1; i < int(pos.size()) && tabPointPrf; ++i)
        if (GameObject* dot = Instantiate(tabPointPrf, tabPointTrf.get()))
            listPoint.push_back(Ref<ui::Image>(dot->GetComponent<ui::Image>()));
    // The highlighted dot is chosen only while there is none. After that the same dot is moved
    // along the row.
    if (!listPoint.empty() && !tabPointTarget && possisi < int(listPoint.size())) {
        tabPointTarget = listPoint[size_t(possisi)];
        if (tabPointTarget) {
            tabPointTarget->SetSprite(selectedPoint);
            tabPointTarget->SetNativeSize();
        }
    }
    UpdatePoint();
}

void PageSwiper::Update() {
    UpdatePos();
    if (!scrollBar) return;
    const int n = int(pos.size());
    if (Input::GetMouseButtonDown(0)) startValue = scrollBar->value();
    if (Input::GetMouseButtonUp(0)) {
        endValue = scrollBar->value();
        // Only the drag's direction counts, and it moves one page at most. With three pages,
        // dragging from 0.5 to 0.55 goes from page 1 to page 2; an unchanged value stays put.
        if (endValue > startValue && possisi < n - 1)
            ++possisi;
        else if (endValue < startValue && possisi > 0)
            --possisi;
        SetActiveNextPrevBtn();
        UpdatePoint();
    }
    // Eases only while the pointer is up, so it does not fight the drag. From 0.55 towards 1 the
    // first step reaches 0.6175.
    if (!Input::GetMouseButton(0) && possisi >= 0 && possisi < n)
        scrollBar->SetValue(Mathf::Lerp(scrollBar->value(), pos[size_t(possisi)], kEase));
}

// Stops at the last page and does not wrap; Prev likewise stops at the first.
void PageSwiper::Next() {
    if (possisi < Pages() - 1) ++possisi;
    SetActiveNextPrevBtn();
    UpdatePoint();
}

void PageSwiper::Prev() {
    if (possisi > 0) --possisi;
    SetActiveNextPrevBtn();
    UpdatePoint();
}

void PageSwiper::SetActiveNextPrevBtn() {
    const int n = Pages();
    if (nextBtn) nextBtn->gameObject()->SetActive(possisi < n - 1);
    if (prevBtn) prevBtn->gameObject()->SetActive(possisi > 0);
}

void PageSwiper::UpdatePoint() {
    // Shows the current page by moving the highlighted dot to that place among its siblings, with
    // no change of sprites.
    if (tabPointTarget) tabPointTarget->transform()->SetSiblingIndex(possisi);
}

// ---- The shop.

void CharacterPanel::OnAwake() {
    if (backBtn) backBtn->onClick.AddListener([this] { OnBack(); });
    Init();
}

void CharacterPanel::Init() {
    if (!tabTrf || !tabPrf || !characterItemPrf) return;
    const auto& entries = GameDataManager::Instance()->Data().charaterDatas;
    // One place of the limit is kept for the ad: 4 gives 3 items. The floor of 1 keeps a small
    // limit from closing pages with no item.
    const int perPage = std::max(1, limitItemPerTab - 1);
    Transform* page = Instantiate(tabPrf, tabTrf.get())->transform();
    // Full pages close with their ad card; a last page short of items has none.
    for (size_t i = 0; i < entries.size(); ++i) {
        if (auto* item = Instantiate<CharacterItemShop>(characterItemPrf, page)) {
            item->Init(&entries[i]);
            characterItemShops.push_back(Ref<CharacterItemShop>(item));
        }
        // Tested before the ad goes in, so the children counted are items, provided the page
        // prefab itself comes empty.
        if (int(page->childCount()) < perPage) continue;
        if (nativeAds)
            if (GameObject* ad = Instantiate(nativeAds, page))
                ad->transform()->SetSiblingIndex(Random::Range(0, limitItemPerTab));
        // A new page is made only if entries remain, so six entries fill two pages and leave no
        // empty third.
        if (i + 1 < entries.size()) page = Instantiate(tabPrf, tabTrf.get())->transform();
    }
    if (pageItem) pageItem->OnUpdateTab(0);
}

void CharacterPanel::OnBack() {
    FadeLoadScene::Fade(SceneNameText(SceneName::Start), Color::Black(), 1);
    mode_click::Exit();
}
