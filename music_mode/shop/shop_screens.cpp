/*
 * Assembles the character shop and the theme screen in code, as trees of UI nodes whose components
 * have their fields filled in directly. Each builder makes a sleeping root under the canvas, adds
 * the visuals, hands prefabs and child references to the panel component, and only then wakes the
 * root. That order matters because a panel starts working from those fields when it wakes.
 * Repeated pieces such as shop cells, pages and pager dots are kept as prefabs for the panels to
 * instantiate.
 */
#include "music_mode/shop/shop_screens.h"

#include "core/native_ad_views.h"
#include "core/ui_kit.h"
#include "engine/core/prefab.h"
#include "engine/ui/layout.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "music_mode/screens/mode_scene_root.h"

using namespace engine;
using namespace ui_kit;

namespace {
// A page is exactly two cells by two with 40 units of padding and spacing: 40 + 440 + 40 + 440 +
// 40 = 1000 across and 40 + 520 + 40 + 520 + 40 = 1160 down. Change the cell, the page or the
// grid's gaps together.
constexpr float kPageWidth = 1000, kPageHeight = 1160;
constexpr Vec2 kCell{440, 520};

// Writes the size twice on purpose: the rect size serves parents that leave their children's size
// alone, such as the dot row, and the preferred size serves layouts that measure their children,
// such as the fitter around the pages.
void Sized(GameObject& root, Vec2 size) {
    UiObject::Rect(&root)->SetSizeDelta(size);
    auto* layout = root.AddComponent<ui::LayoutElement>();
    layout->SetPreferredWidth(size.x);
    layout->SetPreferredHeight(size.y);
}

// The handle is a function-local static, so MakePrefab is called once, on the first request, and
// later calls return the same prefab.
const PrefabRef& ShopItem() {
    static const PrefabRef p = MakePrefab("CharacterItemShop", [](GameObject& root) {
        Sized(root, kCell);
        auto* item = root.AddComponent<CharacterItemShop>();
        AddImage(&root, Color::White(), RoundedSprite(palette::kCard, 440, 520, 0.12f));
        item->btn = root.AddComponent<ui::Button>();
        Transform* r = root.transform();
        GameObject* icon = Node("Icon", r, {0.5f, 0.5f}, {0, 50}, {240, 240});
        item->icon = AddImage(icon, Color::White(), CircleSprite(palette::kGrey, 240));
        item->displayNameTxt =
            Label("Name", r, {0.5f, 1}, {0, -60}, {400, 80}, "", 52, palette::kInk);
        GameObject* price = Node("Price", r, {0.5f, 0}, {0, 70}, {300, 80});
        AddImage(price, Color::White(), RoundedSprite(palette::kGold, 300, 80, 0.5f));
        item->coinValue = AddText(Stretch("Value", price->transform()), "", 44, palette::kInk);
        GameObject* ads = Node("AdsIcon", r, {1, 1}, {-60, -60}, {90, 90});
        AddImage(ads, Color::White(), CircleSprite(palette::kPink, 90));
        AddText(Stretch("Text", ads->transform()), "AD", 36, Color::White());
        item->adsIcon = ads;
    });
    return p;
}

const PrefabRef& ShopPage() {
    static const PrefabRef p = MakePrefab("CharacterTab", [](GameObject& root) {
        Sized(root, {kPageWidth, kPageHeight});
        auto* grid = root.AddComponent<ui::GridLayoutGroup>();
        grid->SetCellSize(kCell);
        grid->SetSpacing({40, 40});
        // Two fixed columns mean a fifth child starts a third row, which needs 40 + 3 * 520 + 2 *
        // 40 + 40 = 1720 units and no longer fits kPageHeight.
        grid->SetConstraint(ui::GridLayoutGroup::Constraint::FixedColumnCount);
        grid->SetConstraintCount(2);
        grid->SetPadding({40, 40, 40, 40});
    });
    return p;
}

// Takes the size of a shop item, so an ad can fill one place of the page grid without disturbing
// its neighbours.
const PrefabRef& ShopAd() {
    static const PrefabRef p = MakePrefab("NativeAdsCell", [](GameObject& root) {
        Sized(root, kCell);
        BuildNativeCard("NativeAdsUI", root.transform(), {0.5f, 0.5f}, {0, 0}, kCell);
    });
    return p;
}

const PrefabRef& PagerDot() {
    static const PrefabRef p = MakePrefab("Dot", [](GameObject& root) {
        Sized(root, {36, 36});
        AddImage(&root, Color::White(), CircleSprite(Color(1, 1, 1, 0.45f), 36));
    });
    return p;
}

ui::Button* BackButton(Transform* r) {
    return IconButton("BtnBack", r, {0, 1}, {90, -110}, 120, "<", Color(1, 1, 1, 0.3f));
}
}  // namespace

// Returns the panel component already awake; it lives on the new root under the canvas.
CharacterPanel* BuildCharacterShop(Transform* canvas) {
    // Asleep while it is put together: the shop lays itself out when it wakes.
    GameObject* root = Stretch("CharacterPanel", canvas, false);
    Transform* r = root->transform();
    Label("Title", r, {0.5f, 1}, {0, -110}, {800, 120}, "The Band", 84, Color::White());

    const SidewaysView view =
        Sideways("Pager", r, {0, 60}, {kPageWidth, kPageHeight}, {kPageWidth, kPageHeight});
    GameObject* content = view.content;
    content->AddComponent<ui::HorizontalLayoutGroup>();
    // The fitter widens the content to the sum of its pages' preferred widths, so three pages of
    // 1000 give 3000 units to scroll through. Without it the content would keep a fixed width
    // however many pages were added.
    content->AddComponent<ui::ContentSizeFitter>()->SetHorizontalFit(ui::FitMode::PreferredSize);
    auto* pager = content->AddComponent<PageSwiper>();

    pager->scrollBar = view.bar;

    GameObject* dots = Node("Dots", r, {0.5f, 0.5f}, {0, -590}, {600, 50});
    auto* row = dots->AddComponent<ui::HorizontalLayoutGroup>();
    row->SetSpacing(24);
    row->SetChildAlignment(TextAnchor::MiddleCenter);
    // With child control and forced expansion off, the dots keep their own 36 units and gather
    // around the middle instead of spreading over the 600 wide row. Three dots take 3 * 36 + 2 *
    // 24 = 156 units.
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    pager->tabPointTrf = dots->transform();
    pager->tabPointPrf = PagerDot();
    // One dot exists from the start and is handed over beside the prefab that further dots can be
    // made from.
    pager->tabPoint = Instantiate(PagerDot(), dots->transform())->GetComponent<ui::Image>();
    pager->selectedPoint = CircleSprite(Color::White(), 44);
    pager->prevBtn = IconButton("BtnPrev", r, {0, 0.5f}, {70, -590}, 110, "<", palette::kBlue);
    pager->nextBtn = IconButton("BtnNext", r, {1, 0.5f}, {-70, -590}, 110, ">", palette::kBlue);

    auto* panel = root->AddComponent<CharacterPanel>();
    panel->pageItem = pager;
    panel->characterItemPrf = ShopItem();
    panel->tabPrf = ShopPage();
    panel->nativeAds = ShopAd();
    panel->tabTrf = content->transform();
    panel->backBtn = BackButton(r);
    // Waking comes last, when the pager and the panel have their references.
    root->SetActive(true);
    return panel;
}

// The panel makes its tiles while waking and copies popupReward and homePanel into each, so both
// must be set, along with btnPrf and btnTrf, before the root is activated.
BobzyMode::ChangeThemePanel* BuildThemeScreen(Transform* canvas) {
    GameObject* root = Stretch("ChangeThemePanel", canvas, false);
    Transform* r = root->transform();
    // The backdrop wears the current theme.
    auto* look = Stretch("Background", r)->AddComponent<ChageThemeImage>();
    // The image may be added after the theme component because the root still sleeps: Awake looks
    // it up on this same object later. Its gradient stays on show for a theme that has no entry in
    // sprDic.
    AddImage(look->gameObject(), Color::White(),
             GradientSprite(Color::Hex("#2D1B69"), Color::Hex("#7B5CFA")));
    look->sprDic[ThemeType::Default] = GradientSprite(Color::Hex("#3A86FF"), Color::Hex("#9BD7FF"));
    look->sprDic[ThemeType::SnowNight] =
        GradientSprite(Color::Hex("#0B1230"), Color::Hex("#2E3A7A"));
    Label("Title", r, {0.5f, 1}, {0, -110}, {800, 120}, "Themes", 84, Color::White());

    GameObject* list = Node("Tiles", r, {0.5f, 0.5f}, {0, 100}, {900, 1200});
    auto* column = list->AddComponent<ui::VerticalLayoutGroup>();
    // Two tiles at their preferred height take 420 + 50 + 420 = 890 of the column's 1200 units.
    column->SetSpacing(50);
    column->SetChildAlignment(TextAnchor::UpperCenter);

    auto* panel = root->AddComponent<BobzyMode::ChangeThemePanel>();
    panel->btnTrf = list->transform();
    panel->btnPrf = MakePrefab("ThemeBtn", [](GameObject& tile) {
        Sized(tile, {860, 420});
        auto* t = tile.AddComponent<BobzyMode::ThemeBtn>();
        AddImage(&tile, Color::White(), RoundedSprite(palette::kCard, 860, 420, 0.1f));
        t->btnOpen = tile.AddComponent<ui::Button>();
        // The order is fixed by ThemeBtn::UpdateData, which picks a background by index. The
        // sprite is swapped on the image beside btnOpen, so the button and the card image must
        // share one object.
        t->_spritesBg = {RoundedSprite(palette::kCard, 860, 420, 0.1f),
                         RoundedSprite(Color::Hex("#E6F4FF"), 860, 420, 0.1f),
                         RoundedSprite(Color::Hex("#B9B7CC"), 860, 420, 0.1f)};
        Transform* tr = tile.transform();
        t->imagePreview =
            AddImage(Node("Preview", tr, {0, 0.5f}, {210, 0}, {300, 300}), Color::White());
        t->textName = Label("Name", tr, {1, 0.5f}, {-250, 0}, {440, 120}, "", 60, palette::kInk);
        GameObject* ads = Node("IconAds", tr, {1, 1}, {-70, -70}, {110, 110});
        AddImage(ads, Color::White(), CircleSprite(palette::kPink, 110));
        AddText(Stretch("Text", ads->transform()), "AD", 44, Color::White());
        t->iconAds = ads;
    });
    panel->backBtn = BackButton(r);
    // The mix stage opens the way the home's Mix button opens it.
    panel->homePanel = root->AddComponent<BobzyMode::HomePanel>();

    // Its own active flag is off, so waking the root leaves the popup asleep until ShowUI. Being
    // built after the tiles, it also draws over them.
    GameObject* popup = Stretch("PopupReward", r, false);
    Dimmer(popup->transform());
    // The card sits 360 units above the middle to leave the lower part of the screen to the ad
    // that ShowUI brings up.
    GameObject* card = Node("Card", popup->transform(), {0.5f, 0.5f}, {0, 360}, {860, 900});
    AddImage(card, Color::White(), RoundedSprite(palette::kCard, 860, 900, 0.08f));
    Transform* c = card->transform();
    auto* reward = popup->AddComponent<PopupReward>();
    Label("Title", c, {0.5f, 1}, {0, -100}, {800, 110}, "Unlocked!", 72, palette::kInk);
    reward->iconReward =
        AddImage(Node("Icon", c, {0.5f, 0.5f}, {0, 40}, {300, 300}), Color::White());
    reward->tmprName = Label("Name", c, {0.5f, 0.5f}, {0, -180}, {800, 100}, "", 60, palette::kInk);
    reward->closeBtn =
        TextButton("BtnClose", c, {0.5f, 0}, {0, 120}, {420, 130}, "Great", palette::kGreen, 56);
    Ref<PopupReward> rp(reward);
    // The back key takes the same path as the button, including the ad and the banner swap in
    // Close. The Ref is tested because the popup may be gone when the key is pressed.
    CloseWithBackKey(
        popup,
        [rp] {
            if (rp) rp->Close();
        },
        0);
    panel->popupReward = reward;
    root->SetActive(true);
    return panel;
}
