/*
 * Runs the home screen: showing it resets the game to core mode, ends a level still loaded and
 * fills the tile list; hiding it gives the tiles and the ad zone back. Play and the two list
 * buttons leave through ClosePanelAnim, which hides the panel and runs a callback on separate
 * timers. isOnClicked stops a second leaving press until the screen shows again. NewEventAnim, at
 * the end, shows a hand at the event button once.
 */
#include "core/home_panel.h"

#include "app/sound_controller.h"
#include "core/bg_controller.h"
#include "core/global_config.h"
#include "core/level_manager.h"
#include "core/manager_game.h"
#include "core/panel_actions.h"
#include "core/panel_complete_mini_game.h"
#include "core/tut_controller.h"
#include "core/ui_element_mini_game.h"
#include "core/ui_mini_game.h"
#include "engine/storage/save_store.h"
#include "foundation/simple_pool.h"
#include "services/ads_manager.h"
#include "services/analytics_manager.h"
#include "services/mrec_banner_controller.h"

using namespace engine;
using namespace panel_actions;

namespace {
// A cross-cast from the component to its interface; null both for an empty handle and for a
// component of another kind.
IPanelBuildHome* BuildHome(const Ref<Component>& c) {
    return dynamic_cast<IPanelBuildHome*>(c.get());
}
}  // namespace

void HomePanel::Awake() {
    if (btnMiniGame) btnMiniGame->onClick.AddListener(this, &HomePanel::OnClickedBtnMiniGame);
    if (btnPlay) btnPlay->onClick.AddListener(this, &HomePanel::OnClickedBtnPlay);
    if (btnBuild) btnBuild->onClick.AddListener(this, &HomePanel::OnClickedBtnBuild);
    if (btnSetting) btnSetting->onClick.AddListener(this, &HomePanel::OnClickedBtnSetting);
    if (btnModeHalloween)
        btnModeHalloween->onClick.AddListener(this, &HomePanel::OnClickedBtnModeHalloween);
}

void HomePanel::Start() {
    GlobalConfig::Ins()->isLoadedGame = true;
}

void HomePanel::OnEnable() {
    GlobalConfig* gc = GlobalConfig::Ins();
    if (txtStiker)
        txtStiker->SetText(
            std::to_string(SaveStore::Load<int>(PanelCompleteMiniGame::kStikerKey, 0)));
    isPressMinGame = false;
    BuildTiles();
    if (rectListGame) rectListGame->SetAnchoredPosition({0, 0});
    // Stopping the picture also clears the camera-on flag, so the next level shows its background.
    if (BGController* bg = BGController::Existing()) bg->StopCamera();
    IPanelBuildHome* build = BuildHome(panelBuildHome);
    if (iconWarringBuild) iconWarringBuild->SetActive(build && build->CheckShowIconWarning());
    // The event button leaves the mode at Event, so coming home has to set it back.
    gc->modeGame = MODEGAME::COREMODE;
    TutController::Ins()->CheckTut();
    SoundController::Ins()->PlayMusic(SoundType::Home, 0.6f);
    if (ManagerGame* hub = ManagerGame::Existing()) {
        // Coming home with a level still loaded ends it here; without one there is nothing to
        // stop.
        if (LevelManager* lm = hub->levelManager.get(); lm && lm->lvlCurrObj) {
            lm->StopExitMiniGame();
            lm->SetUpUIGameDeActive();
        }
    }
    isOnClicked = false;
    gc->isResetSound = false;
    if (MrecBannerController* zone = MrecBannerController::I()) {
        // A zone still marked as shown is hidden first, then started afresh below.
        if (zone->_isShow) {
            zone->HideBanner();
            if (AdsManager* ads = Ads()) ads->ShowBanner();
        }
        zone->ShowBannerNoCapping();
    }
}

void HomePanel::OnDisable() {
    if (AdsManager* ads = Ads(); ads && ads->IsMrecShow()) ads->HideMRec();
    // The zone this screen started ends with it, or it would keep refusing the banner; unless
    // the list screen, opening over it, has just started the zone for itself.
    ManagerGame* hub = ManagerGame::Existing();
    // The list is already up when home hides: the mini-game button opens it after 0.3 s and the
    // event button at once, while home goes after 0.7 s.
    const bool listTookZone =
        hub && hub->panelListGame && hub->panelListGame->gameObject()->activeInHierarchy();
    if (MrecBannerController* zone = MrecBannerController::I(); zone && !listTookZone)
        zone->HideBanner();
    ReturnTiles();
    // Skipped after the event button, whose handler has already asked for the banner.
    if (!isPressMinGame)
        if (AdsManager* ads = Ads()) ads->ShowBanner();
}

// Called on each showing and undone by ReturnTiles on hiding; without that pairing the tiles would
// pile up.
void HomePanel::BuildTiles() {
    lvsData = GlobalConfig::Ins()->m_DataLevelNormal;
    if (!lvsData) return;
    const auto& levels = lvsData->Levels;
    for (size_t i = 0; i < levels.size(); ++i) {
        auto* tile = SimplePool::Spawn<UIElementMiniGame>(PoolType::UIMiniGame, tfContain.get());
        if (!tile) {
            Log::Error("HomePanel: no mini-game tile template in the pool");
            // Tiles spawned so far stay in miniGameList, so ReturnTiles still gives them back.
            return;
        }
        tile->OnInit(levels[i], *lvsData, true, false);
        miniGameList.push_back(tile);
        // An ad follows the tiles with index 2, 6, 10 and so on: seven levels give three tiles, an
        // ad, four tiles, an ad.
        if ((i + 2) % 4 == 0 && nativeAds) {
            if (GameUnit* ad = SimplePool::Spawn<GameUnit>(nativeAds, tfContain.get())) {
                ad->gameObject()->SetActive(true);
                listNativeAds.push_back(ad);
            }
        }
    }
}

void HomePanel::ReturnTiles() {
    ReturnListTiles(miniGameList, listNativeAds);
}

// Hiding and the callback run on two independent timers, so the callback may come first. There is
// one callAnimDone slot: a later call replaces a callback that has not run yet.
void HomePanel::ClosePanelAnim(float timeAnim, float delayCallAction,
                               std::function<void()> callBack) {
    callAnimDone = std::move(callBack);
    if (anim) {
        anim->SetEnabled(true);
        anim->Play(kStateClose);
    }
    StartCoroutine(HideAfter(timeAnim));
    StartCoroutine(CallAfter(delayCallAction));
}

Routine HomePanel::HideAfter(float seconds) {
    co_await WaitForSeconds(seconds);
    gameObject()->SetActive(false);
}

Routine HomePanel::CallAfter(float seconds) {
    // Zero still waits a frame, so the callback does not run inside the button's own click.
    if (seconds <= 0)
        co_await NextFrame();
    else
        co_await WaitForSeconds(seconds);
    // Run from a copy, which stays whole if the callback sets a new callAnimDone.
    if (auto call = callAnimDone) call();
}

void HomePanel::OnClickedBtnPlay() {
    // A second tap during the closing animation would start the ladder level twice.
    if (isOnClicked) return;
    isOnClicked = true;
    TapSound();
    ClosePanelAnim(0.5f, 0, [this] {
        // Pause and leaving flags left by an earlier level would keep the input gates closed, so
        // they are cleared before the level starts.
        GlobalConfig* gc = GlobalConfig::Ins();
        gc->isPauseGame = false;
        gc->isOutingGame = false;
        gc->SetGamePlay(MODEGAME::COREMODE, typeMiniGameCurr);
        gc->IsMiniGameHome = false;
        CancelInvoke();
        if (LevelManager* lm = ManagerGame::Ins()->levelManager.get())
            lm->InitLvlFollowIndex(false, false);
        gameObject()->SetActive(false);
    });
}

void HomePanel::OnClickedBtnMiniGame() {
    if (ListScreenOpen() || isOnClicked) return;
    // Tested before isOnClicked is set, so with no list the other buttons keep working.
    if (!HasListScreen()) {
        AnalyticsManager::LogEvent(AnalyticsEvent::CLICK_BTN_MINIGAME);
        Log::Info("HomePanel: the mini-game list is not in the game yet");
        return;
    }
    isOnClicked = true;
    TapSound();
    AnalyticsManager::LogEvent(AnalyticsEvent::CLICK_BTN_MINIGAME);
    GlobalConfig::Ins()->isPressMiniGameFromHome = true;
    // The list opens at 0.3 s, while home is still closing until 0.7 s.
    ClosePanelAnim(0.7f, 0.3f, [] { OpenListScreen(); });
}

void HomePanel::OnClickedBtnModeHalloween() {
    if (ListScreenOpen() || isOnClicked) return;
    // Saved even when the list is missing: a player who has found the button needs no hand
    // pointing at it.
    SaveStore::Save<bool>(kEventAppearedKey, true);
    if (!HasListScreen()) {
        AnalyticsManager::LogEvent(kClickEvent);
        Log::Info("HomePanel: the event list is not in the game yet");
        return;
    }
    // Read by OnDisable, so it has to be set before the panel hides.
    isPressMinGame = true;
    GlobalConfig* gc = GlobalConfig::Ins();
    gc->isOutingGame = false;
    gc->IsMiniGameHome = false;
    isOnClicked = true;
    TapSound();
    AnalyticsManager::LogEvent(kClickEvent);
    gc->isPressMiniGameFromHome = true;
    // Set before OpenListScreen, so the event mode is already in place when the list opens.
    gc->modeGame = MODEGAME::Event;
    // The empty callback also replaces an older one; the list is opened directly below.
    ClosePanelAnim(0.7f, 0.3f, [] {});
    if (AdsManager* ads = Ads()) ads->ShowBanner();
    OpenListScreen();
}

void HomePanel::OnClickedBtnBuild() {
    AnalyticsManager::LogEvent("Click_Btn_Build_Home");
    TapSound();
    Component* build = panelBuildHome.get();
    // An empty handle fails this cast too, so `build` is not null past this test.
    if (!BuildHome(panelBuildHome)) {
        Log::Info("HomePanel: home building is not in the game yet");
        return;
    }
    build->gameObject()->SetActive(true);
    gameObject()->SetActive(false);
}

void HomePanel::OnClickedBtnSetting() {
    TapSound();
    OpenSetting("HomePanel");
}

void NewEventAnim::OnEnable() {
    // The hand points at the event button: until the list behind it is there it stays hidden and
    // unspent.
    if (!HasListScreen()) {
        if (handClick) handClick->SetActive(false);
        return;
    }
    // Before the tutorial is done the hand is left as it is and its one showing is not used up.
    if (!SaveStore::Load<bool>(TutController::kTutDoneKey, false)) return;
    if (SaveStore::Load<bool>(HomePanel::kEventAppearedKey, false)) {
        if (handClick) handClick->SetActive(false);
        return;
    }
    if (handClick) handClick->SetActive(true);
    // The event button saves the same key, so the hand shows once at most, and not at all after
    // that button was pressed.
    SaveStore::Save<bool>(HomePanel::kEventAppearedKey, true);
}
