/*
 * Runs the theme screen and repaints whatever follows the current theme. The panel makes one tile
 * per theme, and a tapped tile either sets its theme and opens the mix stage or shows a rewarded
 * ad that may end in OnBuy and the reward popup. GameDataManager holds the current theme and the
 * change event; ThemeFollower subscribes to that event while enabled. Ad callbacks hold Refs and
 * test them, since the screen may be gone by the time an ad ends.
 */
#include "music_mode/shop/theme_panel.h"

#include "app/fade_load_scene.h"
#include "app/scene_name.h"
#include "engine/core/prefab.h"
#include "music_mode/game_data_manager.h"
#include "music_mode/popups/mode_click.h"
#include "music_mode/screens/mode_scenes.h"
#include "services/ads_manager.h"
#include "services/analytics_manager.h"

using namespace engine;

// ---- The reward popup.

void PopupReward::Awake() {
    if (closeBtn) closeBtn->onClick.AddListener([this] { Close(); });
}

// Trades the banner for the larger ad, and Close trades them back. The content is filled in before
// activation, so the popup never appears with the previous reward.
void PopupReward::ShowUI(const std::string& title, SpritePtr sprite) {
    if (AdsManager* ads = AdsManager::Instance()) {
        // Under the popup's card, clear of its button.
        ads->ShowMRec(AdsManager::Position::BottomCenter);
        ads->HideBanner();
    }
    if (tmprName) tmprName->SetText(title);
    if (iconReward) {
        iconReward->SetSprite(std::move(sprite));
        iconReward->SetNativeSize();
    }
    gameObject()->SetActive(true);
}

void PopupReward::Close() {
    mode_click::Play();
    Ref<GameObject> self(gameObject());
    // The popup stays up until the interstitial reports back. The ads are restored outside the
    // self check, so the banner returns even if the popup has been destroyed.
    mode_scenes::Interstitial("", [self] {
        if (self) self->SetActive(false);
        if (AdsManager* ads = AdsManager::Instance()) {
            ads->HideMRec();
            ads->ShowBanner();
        }
    });
}

// ---- Themed visuals.

void ThemeFollower::Start() {
    // The event reports only later changes, so the first look is fetched here. Awake has run by
    // now, so the subclasses have already found their image or renderer.
    OnChangeTheme(GameDataManager::Instance()->CurTheme());
}

void ThemeFollower::OnEnable() {
    // A nonzero token means a handler is registered; this keeps a second one from being added.
    if (token_) return;
    Ref<ThemeFollower> self(this);
    token_ = GameDataManager::Instance()->OnChangeTheme.Add([self](ThemeType t) {
        if (self) self->OnChangeTheme(t);
    });
}

// The data manager outlives the scene: the handler goes with the part.
void ThemeFollower::OnDisable() {
    if (!token_) return;
    if (GameDataManager* m = GameDataManager::Existing()) m->OnChangeTheme.Remove(token_);
    token_ = 0;
}

void ChageThemeImage::Awake() {
    if (!image) image = GetComponent<ui::Image>();
}

void ChageThemeImage::OnChangeTheme(ThemeType t) {
    auto it = sprDic.find(t);
    if (it != sprDic.end() && image) image->SetSprite(it->second);
}

void ChangeTheme::Awake() {
    if (!spr) spr = GetComponent<SpriteRenderer>();
}

void ChangeTheme::OnChangeTheme(ThemeType t) {
    // Sprite and object are looked up separately, so a theme may supply either, both or neither.
    if (auto it = sprDic.find(t); it != sprDic.end() && spr) spr->SetSprite(it->second);
    if (auto it = GameItemUIs.find(t); it != GameItemUIs.end() && it->second)
        it->second->SetActive(true);
}

namespace BobzyMode {

// ---- A theme tile.

void ThemeBtn::Awake() {
    if (btnOpen) btnOpen->onClick.AddListener([this] { OnChangeTheme(); });
}

void ThemeBtn::SetBg(size_t i) {
    if (!btnOpen || i >= _spritesBg.size() || !_spritesBg[i]) return;
    if (auto* img = btnOpen->GetComponent<ui::Image>()) img->SetSprite(_spritesBg[i]);
}

void ThemeBtn::Init(const ThemeData* theme) {
    // Only the pointer is kept, so the theme data must outlive the tile.
    themeData = theme;
    if (!themeData) return;
    if (textName) textName->SetText(themeData->displayName);
    UpdateData();
}

void ThemeBtn::UpdateData() {
    if (!themeData) return;
    // Either the saved unlock or this tile's own flag is enough. A locked theme gets the ads
    // badge, background 2 and the lock icon, while the default theme has background 1 in either
    // state.
    const bool locked = !themeData->HasUnlock() && !isUnLock;
    if (iconAds) iconAds->SetActive(locked);
    SetBg(themeData->id == ThemeType::Default ? 1 : locked ? 2 : 0);
    if (imagePreview)
        imagePreview->SetSprite(locked ? themeData->iconShopLock : themeData->iconShop);
}

void ThemeBtn::OnChangeTheme() {
    if (!themeData) return;
    ChangeThemePanel* panel = ChangeThemePanel::Instance.get();
    if (panel) panel->curBtnClick = Ref<ThemeBtn>(this);
    GameDataManager* data = GameDataManager::Instance();
    if (themeData->HasUnlock() || isUnLock) {
        // No callback is passed, so setting the theme and opening the stage do not wait for the
        // ad.
        mode_scenes::Interstitial("", nullptr);
        data->SetCurTheme(themeData->id);
        if (homePanel) homePanel->OnPlayModeMix();
    } else if (AdsManager* ads = AdsManager::Instance()) {
        Ref<ThemeBtn> self(this);
        ads->ShowRewarded(
            [self] {
                ThemeBtn* b = self.get();
                if (!b || !b->themeData) return;
                // A false result ends the reward here: the ad was watched, but the theme stays
                // locked.
                if (!GameDataManager::Instance()->CheckThemeAdsCount(b->themeData)) return;
                b->OnBuy();
                if (b->_popupReward)
                    b->_popupReward->ShowUI(b->themeData->displayName, b->themeData->iconReward);
            },
            kPlacementPrefix + themeData->displayName);
    }
    // This may run before a rewarded ad has finished, which is why OnBuy refreshes the tiles
    // itself.
    if (panel) panel->UpdateBtns();
    mode_click::Play();
}

void ThemeBtn::OnBuy() {
    if (!themeData) return;
    GameDataManager::Instance()->SetCurTheme(themeData->id);
    // Must be set before UpdateBtns, or this tile would be repainted from the saved state alone.
    isUnLock = true;
    if (ChangeThemePanel* panel = ChangeThemePanel::Instance.get()) panel->UpdateBtns();
}

void ThemeBtn::Preview() {
    // Raises the event without SetCurTheme, so followers show the theme while no new choice is
    // stored.
    if (themeData) GameDataManager::Instance()->OnChangeTheme.Invoke(themeData->id);
}

// ---- The screen.

void ChangeThemePanel::OnAwake() {
    Instance = Ref<ChangeThemePanel>(this);
    if (backBtn) backBtn->onClick.AddListener([this] { OnBackHome(); });
    Init();
}

ThemeBtn* ChangeThemePanel::MakeTile(const ThemeData& theme) {
    auto* tile = btnPrf && btnTrf ? Instantiate<ThemeBtn>(btnPrf, btnTrf.get()) : nullptr;
    if (!tile) return nullptr;
    // The shared references go in before the tile is initialised and listed. The tile of the
    // current theme starts out as curBtnClick.
    tile->_popupReward = popupReward;
    tile->homePanel = homePanel;
    tile->Init(&theme);
    if (theme.id == GameDataManager::Instance()->CurTheme()) curBtnClick = Ref<ThemeBtn>(tile);
    btns.push_back(Ref<ThemeBtn>(tile));
    return tile;
}

// The default theme's tile comes first, the others after it in descending order. Tiles are made
// for the themes the data holds, whatever their numbers.
void ChangeThemePanel::Init() {
    const auto& themes = GameDataManager::Instance()->Data().dataThemDic;
    if (auto it = themes.find(ThemeType::Default); it != themes.end()) MakeTile(it->second);
    for (const auto& [id, theme] : themes) {
        if (id == ThemeType::Default) continue;
        // Each new tile goes in right behind the first. Themes read as A, B, C after the default
        // are shown as default, C, B, A, while btns keeps the order of making.
        if (ThemeBtn* tile = MakeTile(theme)) tile->transform()->SetSiblingIndex(1);
    }
}

void ChangeThemePanel::UpdateBtns() {
    for (auto& b : btns)
        if (b) b->UpdateData();
}

// Back to the mode's home once the ad is over: the screen has nothing behind it.
void ChangeThemePanel::OnBackHome() {
    AnalyticsManager::LogEvent(kClickClose);
    mode_click::Exit();
    Ref<GameObject> self(gameObject());
    mode_scenes::Interstitial("", [self] {
        if (self) self->SetActive(false);
        mode_scenes::Go(SceneName::Start);
    });
}

}  // namespace BobzyMode
