// The character shop and the theme screen as a player reaches them from the mode's home: pages of
// three with one ad card each, the pager's dots and buttons, themes unlocked by counted rewarded
// ads and applied to the mix stage, and the ways back home.
#include "music_mode/shop/shop_screens.h"
#include "core/ui_kit.h"
#include "engine/input/input.h"
#include "engine/render/sprite_renderer.h"
#include "engine/sdk/ad_overlay.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/scroll_rect.h"
#include "music_mode/game_data_manager.h"
#include "music_mode/popups/rate_game_dialog.h"
#include "music_mode/stage_ui_manager.h"
#include "scenes/music_mode_scenes.h"
#include "scenes/music_stage_scenes.h"
#include "support/game_driver.h"

using namespace engine;
using BobzyMode::ChangeThemePanel;
using BobzyMode::ThemeBtn;

namespace {

class ShopScreens : public GameDriver {
  protected:
    void SetUp() override {
        GameDriver::SetUp();
        RegisterMusicModeContent();
        RegisterMusicStageScenes();
    }
    void TearDown() override {
        // The manager may hold a pointer to data_, which dies with the fixture, so it is cleared
        // before the engine is torn down. Existing can return null when the test made no manager,
        // hence the check.
        if (GameDataManager* m = GameDataManager::Existing()) m->gameData = nullptr;
        GameDriver::TearDown();
    }
    void Open(const char* scene) {
        SceneManager::LoadScene(scene);
        Frames(2);
        Seconds(0.6f);
    }
    // Game time for a change of scene started by a button or key to finish; Active is read only
    // after it.
    void Fade() { Seconds(3); }
    std::string Active() const { return SceneManager::GetActiveScene()->name(); }
    CharacterPanel* shop() const { return FindObjectOfType<CharacterPanel>(); }
    PageSwiper* pager() const { return shop()->pageItem.get(); }
    ChangeThemePanel* themes() const { return FindObjectOfType<ChangeThemePanel>(); }
    // Finds the tile by its theme's id, passing over empty entries and tiles without data. Gives
    // null when no tile has the theme.
    ThemeBtn* Tile(ThemeType t) const {
        for (auto& b : themes()->btns)
            if (b && b->themeData && b->themeData->id == t) return b.get();
        return nullptr;
    }
    GameDataManager* gdm() const { return GameDataManager::Instance(); }
    // A copy of the shared data with `n` characters (the first ones, then repeats).
    void UseCharacters(int n) {
        data_ = GameDataScripable::Default();
        // Copied before the list is cleared, as the entries are drawn from it again. The index
        // wraps: with 12 entries, number 12 is entry 0 once more.
        const auto all = data_.charaterDatas;
        data_.charaterDatas.clear();
        for (int i = 0; i < n; ++i)
            data_.charaterDatas.push_back(all[size_t(i) % all.size()]);
        // The manager gets a pointer, not a copy, so this has to come before Open, where the
        // screen is laid out from the data.
        gdm()->gameData = &data_;
    }
    // Must stay alive as long as the manager points at it; TearDown ends that link.
    GameDataScripable data_;
};

struct PageShape {
    int items;
    int ads;
};

// Reads the pages back from the built hierarchy, one shape per child of the tab transform. A child
// without a CharacterItemShop counts as an ad, so anything else added to a page would show up in
// the ads number.
std::vector<PageShape> Pages(const CharacterPanel& panel) {
    std::vector<PageShape> out;
    Transform* tabs = panel.tabTrf.get();
    for (int i = 0; i < int(tabs->childCount()); ++i) {
        Transform* page = tabs->GetChild(i);
        PageShape s{0, 0};
        for (int j = 0; j < int(page->childCount()); ++j)
            ++(page->GetChild(j)->GetComponent<CharacterItemShop>() ? s.items : s.ads);
        out.push_back(s);
    }
    return out;
}

TEST_F(ShopScreens, TheShopLaysOutPagesOfThreeEachFullPageWithOneAd) {
    struct Case {
        int entries;
        std::vector<std::pair<int, int>> pages;  // items, ads
    };
    // Seven entries split into 3 + 3 + 1: the two full pages carry an ad, the last page does not.
    // Exactly three give one full page with its ad and no empty page after it.
    const Case cases[] = {
        {7, {{3, 1}, {3, 1}, {1, 0}}},
        {12, {{3, 1}, {3, 1}, {3, 1}, {3, 1}}},
        {3, {{3, 1}}},
        {1, {{1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.entries << " entries");
        UseCharacters(c.entries);
        Open("CharacterSelect");
        ASSERT_NE(shop(), nullptr);
        // PageShape has no comparison of its own, so the shapes become pairs, which EXPECT_EQ can
        // compare and print.
        std::vector<std::pair<int, int>> got;
        for (PageShape s : Pages(*shop()))
            got.push_back({s.items, s.ads});
        EXPECT_EQ(got, c.pages);
        EXPECT_EQ(int(shop()->characterItemShops.size()), c.entries);
        EXPECT_EQ(pager()->listPoint.size(), c.pages.size()) << "one dot per page";
        EXPECT_EQ(pager()->tabPointTrf->childCount(), int(c.pages.size()));
        // Each item shows its own entry.
        for (size_t i = 0; i < shop()->characterItemShops.size(); ++i)
            EXPECT_EQ(shop()->characterItemShops[i]->displayNameTxt->text(),
                      data_.charaterDatas[i].displayName);
    }
}

TEST_F(ShopScreens, ALockedCharacterShowsItsAdsCountAndAFreeOneNothing) {
    Open("CharacterSelect");
    for (auto& item : shop()->characterItemShops) {
        SCOPED_TRACE(item->data->displayName);
        // The data decides what the item should show. The count is compared only for a locked one,
        // as the icon is hidden on the others.
        const bool locked = !item->data->HasUnlock();
        EXPECT_EQ(item->adsIcon->activeSelf(), locked);
        if (locked) {
            EXPECT_EQ(item->coinValue->text(), item->data->GetAdsCount());
        }
    }
}

TEST_F(ShopScreens, ThePagerStepsWithinItsPagesAndMovesTheLitDot) {
    Open("CharacterSelect");  // 12 entries: four pages
    PageSwiper* p = pager();
    // Page i of n rests at i / (n - 1) on the scroll bar's 0 to 1 range, so four pages give 0,
    // 1/3, 2/3 and 1. The comparison is exact, with no tolerance for rounding.
    ASSERT_EQ(p->pos, (std::vector<float>{0, 1.0f / 3, 2.0f / 3, 1}));
    EXPECT_FALSE(p->prevBtn->gameObject()->activeSelf());
    EXPECT_TRUE(p->nextBtn->gameObject()->activeSelf());
    for (int page = 1; page <= 3; ++page) {
        TapOn(p->nextBtn.get());
        // The bar needs time to travel to the page, and is then compared within 0.01 rather than
        // exactly.
        Seconds(1);
        EXPECT_EQ(p->possisi, page);
        EXPECT_NEAR(p->scrollBar->value(), p->pos[size_t(page)], 0.01f);
        // The lit dot shows the page by its place among its siblings, so moving it means changing
        // its sibling index.
        EXPECT_EQ(p->tabPointTarget->transform()->GetSiblingIndex(), page);
    }
    EXPECT_FALSE(p->nextBtn->gameObject()->activeSelf()) << "none past the last page";
    // Called directly because the button is hidden by now: the limit has to hold in Next itself,
    // not just in the button. Index 3 is the last of four pages.
    p->Next();
    EXPECT_EQ(p->possisi, 3);
    TapOn(p->prevBtn.get());
    Seconds(1);
    EXPECT_EQ(p->possisi, 2);
    EXPECT_TRUE(p->nextBtn->gameObject()->activeSelf());

    // A swipe to the left, released: one page on, whatever its length.
    const Vec2 from = ScreenCentre(shop()->tabTrf->parent()->GetComponent<ui::ScrollRect>());
    // Back from page 2 to page 1, so that the swipes below have a page on either side.
    p->Prev();
    Seconds(1);
    ASSERT_EQ(p->possisi, 1);
    // A drag of 600 pixels to the left moves from page 1 to 2 and no further; the 100 pixel drag
    // to the right below is still enough to go back to 1.
    Drag({from, {from.x - 300, from.y}, {from.x - 600, from.y}}, 0.3f);
    Seconds(1);
    EXPECT_EQ(p->possisi, 2);
    EXPECT_NEAR(p->scrollBar->value(), p->pos[2], 0.01f);
    EXPECT_EQ(p->tabPointTarget->transform()->GetSiblingIndex(), 2);
    Drag({from, {from.x + 100, from.y}}, 0.2f);
    Seconds(1);
    EXPECT_EQ(p->possisi, 1);
}

TEST_F(ShopScreens, APagerOfOnePageStaysAtTheStart) {
    // Two entries fit on one page. The even spacing used for several pages would divide by zero
    // here, so the single position must be plain 0.
    UseCharacters(2);
    Open("CharacterSelect");
    PageSwiper* p = pager();
    EXPECT_EQ(p->pos, std::vector<float>{0});
    EXPECT_FALSE(p->nextBtn->gameObject()->activeSelf());
    EXPECT_FALSE(p->prevBtn->gameObject()->activeSelf());
    p->Next();
    Seconds(0.5f);
    EXPECT_EQ(p->possisi, 0);
    EXPECT_FLOAT_EQ(p->scrollBar->value(), 0);
}

TEST_F(ShopScreens, ALockedThemeUnlocksOnItsSecondAdAndIsSavedAtOnce) {
    Open("ThemeSelect");
    // Ads have to be running before the first tap, since a locked tile answers with a fullscreen
    // ad.
    StartAds();
    ThemeBtn* snow = Tile(ThemeType::SnowNight);
    ASSERT_NE(snow, nullptr);
    // The steps below depend on this number: the first ad must leave the theme locked and the
    // second must open it.
    ASSERT_EQ(snow->themeData->adsCount, 2);
    EXPECT_TRUE(snow->iconAds->activeSelf());
    GameObject* popup = themes()->popupReward->gameObject();

    TapOn(snow);
    Frames(2);
    ASSERT_TRUE(sdk::AdOverlay::FullscreenShowing());
    CloseAds();
    Seconds(0.5f);
    EXPECT_TRUE(snow->iconAds->activeSelf()) << "one ad of two";
    // A tap on a locked theme does not select it; the current theme changes only with the unlock.
    EXPECT_EQ(gdm()->CurTheme(), ThemeType::Default);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(Active(), "ThemeSelect");

    TapOn(snow);
    Frames(2);
    CloseAds();
    Seconds(0.5f);
    EXPECT_FALSE(snow->iconAds->activeSelf());
    EXPECT_EQ(snow->imagePreview->sprite(), snow->themeData->iconShop);
    EXPECT_EQ(gdm()->CurTheme(), ThemeType::SnowNight);
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_EQ(themes()->popupReward->tmprName->text(), "Snow Night");
    EXPECT_GT(Shot("music_theme_reward"), 8);
    // Read from the stored profile while the reward popup is still open, so the save cannot be due
    // to closing it or leaving the screen. The theme is stored as its number, 1 for SnowNight.
    const std::string saved = PlayerPrefs::GetString(GameDataManager::kPlayerDataKey, "");
    EXPECT_NE(saved.find(R"("curTheme":1)"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("adsCount":2)"), std::string::npos) << saved;

    TapOn(themes()->popupReward->closeBtn.get());
    Frames(2);
    // No ad is asserted after closing the popup; what counts is that the popup goes and the theme
    // screen stays.
    CloseAds();
    Seconds(0.5f);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(Active(), "ThemeSelect");
}

TEST_F(ShopScreens, AnUnlockedThemeBecomesCurrentAndOpensTheMixStageInItsLook) {
    Open("Stage1");
    // Looks the object up afresh on every call, because the stage is loaded twice and the first
    // Sky goes with its scene.
    auto sky = [] {
        GameObject* g = GameObject::Find("Sky");
        return g ? g->GetComponent<SpriteRenderer>()->sprite() : nullptr;
    };
    const SpritePtr day = sky();
    ASSERT_NE(day, nullptr);
    // Unlocked through the manager and not by ads, so the tap below meets a tile that is already
    // open and leads on to the stage.
    gdm()->UnlockTheme(gdm()->Data().FindTheme(ThemeType::SnowNight));
    Open("ThemeSelect");
    StartAds();
    TapOn(Tile(ThemeType::SnowNight));
    Frames(2);
    CloseAds();  // the tile's interstitial, and the mix button's after it
    Frames(2);
    CloseAds();
    Fade();
    EXPECT_EQ(Active(), "Stage1");
    EXPECT_EQ(gdm()->CurTheme(), ThemeType::SnowNight);
    EXPECT_NE(sky(), day);
    // One tap on the tile counts as one press of the mix button.
    EXPECT_EQ(Events("Click_mix"), 1);
}

TEST_F(ShopScreens, TilesAreMadeForTheThemesTheDataHolds) {
    // Theme numbers with a gap, and no default entry: a tile for each, nothing looked up.
    data_ = GameDataScripable::Default();
    // Taken as a copy before the dictionary is changed. It becomes theme 5 while 2 to 4 stay
    // empty, so tiles cannot be made by counting up from 0.
    ThemeData far = data_.dataThemDic.at(ThemeType::SnowNight);
    far.id = ThemeType(5);
    far.displayName = "Far";
    data_.dataThemDic.erase(ThemeType::Default);
    data_.dataThemDic[far.id] = far;
    // Set before Open, since the tiles are made from the data as the screen opens.
    gdm()->gameData = &data_;
    Open("ThemeSelect");
    ASSERT_NE(themes(), nullptr);
    std::vector<std::string> names;
    Transform* list = themes()->btnTrf.get();
    for (int i = 0; i < int(list->childCount()); ++i)
        names.push_back(list->GetChild(i)->GetComponent<ThemeBtn>()->textName->text());
    // Tiles are expected in the order of their theme numbers, 1 before 5.
    EXPECT_EQ(names, (std::vector<std::string>{"Snow Night", "Far"}));

    // Assigned in place: the manager still points at data_, so loading the screen again is enough
    // to get the new tiles.
    data_ = GameDataScripable::Default();
    Open("ThemeSelect");
    names.clear();
    for (int i = 0; i < int(themes()->btnTrf->childCount()); ++i)
        names.push_back(themes()->btnTrf->GetChild(i)->GetComponent<ThemeBtn>()->textName->text());
    EXPECT_EQ(names, (std::vector<std::string>{"Default", "Snow Night"}));
}

TEST_F(ShopScreens, EveryWayBackLeadsToTheModesHome) {
    struct Case {
        const char* scene;
        bool key;  // the back key, else the screen's back button
    };
    const Case cases[] = {{"ThemeSelect", false},
                          {"ThemeSelect", true},
                          {"CharacterSelect", false},
                          {"CharacterSelect", true}};
    // Taken before any of the screens opens, as the mark to compare with after four visits. A
    // themed part that stayed subscribed would leave the count higher.
    const size_t listeners = gdm()->OnChangeTheme.Count();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scene << (c.key ? " key" : " button"));
        Open(c.scene);
        if (c.key) {
            InputInjector::KeyDown(KeyCode::Escape);
            // Press and release fall in separate frames, so the press is there for a whole frame
            // to be read.
            Frames(1);
            InputInjector::KeyUp(KeyCode::Escape);
            Frames(1);
        } else {
            GameObject* b = GameObject::Find("BtnBack");
            ASSERT_NE(b, nullptr);
            TapOn(b->GetComponent<ui::Button>());
        }
        Fade();
        EXPECT_EQ(Active(), "Start");
    }
    // A total over all four rounds, so the ways back do not each log the event.
    EXPECT_EQ(Events(ChangeThemePanel::kClickClose), 1);
    EXPECT_EQ(gdm()->OnChangeTheme.Count(), listeners) << "the screens' themed parts let go";
}

TEST_F(ShopScreens, TheHomeAndTheStageLeadToTheScreens) {
    struct Case {
        const char* from;
        const char* button;
        const char* scene;
    };
    const Case cases[] = {
        {"Start", "BtnTheme", "ThemeSelect"},
        {"Start", "BtnCharacter", "CharacterSelect"},
        {"Stage1", "Shop", "CharacterSelect"},
    };
    RateGameDialog::SetCanShowRate(false);  // no rating dialog over the home's buttons
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Open(c.from);
        GameObject* b = GameObject::Find(c.button);
        ASSERT_NE(b, nullptr);
        TapOn(b->GetComponent<ui::Button>());
        Frames(2);
        // Comes before the fade, so that an ad raised by the button is gone before the new scene
        // is awaited.
        CloseAds();
        Fade();
        EXPECT_EQ(Active(), c.scene);
        // Each screen is known by its own panel, so the scene reached decides which one to look
        // for.
        const bool shown =
            std::string(c.scene) == "ThemeSelect" ? themes() != nullptr : shop() != nullptr;
        EXPECT_TRUE(shown);
        EXPECT_GT(Shot(std::string("music_") + c.scene), 8) << "the screen draws";
    }
}

TEST_F(ShopScreens, ThemedPartsFollowTheCurrentTheme) {
    // Two mirrored gradients serve as stand-out sprites; the checks compare the pointers, not the
    // pixels.
    const SpritePtr day = ui_kit::GradientSprite(Color::White(), Color::Black());
    const SpritePtr night = ui_kit::GradientSprite(Color::Black(), Color::White());
    auto make = [&](const char* name) {
        GameObject* g = GameObject::Create(name);
        auto* img = g->AddComponent<ui::Image>();
        auto* t = g->AddComponent<ChageThemeImage>();
        // Filled in after the component is added, yet it counts, as the part takes its sprite on
        // its first frame.
        t->sprDic = {{ThemeType::Default, day}, {ThemeType::SnowNight, night}};
        return img;
    };
    ui::Image* first = make("First");
    GameObject* snowOnly = GameObject::Create("Snowflakes");
    // Starts hidden, so that finding it active later shows the theme change turned it on.
    snowOnly->SetActive(false);
    auto* r = GameObject::Create("Sky")->AddComponent<SpriteRenderer>();
    auto* sky = r->gameObject()->AddComponent<ChangeTheme>();
    sky->sprDic = {{ThemeType::SnowNight, night}};
    sky->GameItemUIs[ThemeType::SnowNight] = snowOnly;
    Frames(1);
    EXPECT_EQ(first->sprite(), day);
    EXPECT_EQ(r->sprite(), nullptr) << "no sprite for the default theme: left as it is";

    // No frame runs between this call and the checks, so the parts must be told of the change
    // directly and not notice it in an update.
    gdm()->SetCurTheme(ThemeType::SnowNight);
    EXPECT_EQ(first->sprite(), night) << "at once";
    EXPECT_EQ(r->sprite(), night);
    EXPECT_TRUE(snowOnly->activeSelf());
    // Made after the change, so it had no notice to hear and has to ask for the current theme
    // itself.
    ui::Image* later = make("Later");
    Frames(1);
    EXPECT_EQ(later->sprite(), night) << "the current theme on its first frame";
}

}  // namespace
