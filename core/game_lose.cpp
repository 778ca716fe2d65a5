/*
 * Runs the loss panel: it pauses the game while shown and turns a press into one action that runs
 * after the panel has closed. Keep-going and retry store that action in `call` and start
 * ClosePanel, which plays the outro, hides the panel and then runs it. The home button goes
 * through a shared helper instead, and settings opens on top without leaving. isOnClicked is
 * shared by the leaving and paid buttons and is reset on each showing.
 */
#include "core/game_lose.h"

#include "app/sound_controller.h"
#include "core/global_config.h"
#include "core/level_manager.h"
#include "core/manager_game.h"
#include "core/menu_game.h"
#include "core/menu_mini_game.h"
#include "core/panel_actions.h"
#include "services/ads_manager.h"
#include "services/analytics_manager.h"

using namespace engine;
using namespace panel_actions;

namespace {
// May be null, when the level manager is already gone; callers have to check.
LevelManager* LM() {
    return ManagerGame::ExistingLevelManager();
}
}  // namespace

void GameLose::Awake() {
    if (btnRetry) btnRetry->onClick.AddListener(this, &GameLose::OnClickedBtnRetry);
    if (btnKeepGoing) btnKeepGoing->onClick.AddListener(this, &GameLose::OnClickedBtnKeepGoing);
    if (btnHome) btnHome->onClick.AddListener(this, &GameLose::OnClickedBtnHome);
    if (btnSetting) btnSetting->onClick.AddListener(this, &GameLose::OnClickedBtnSetting);
}

void GameLose::OnEnable() {
    // Drops what the hub still had scheduled, so a delayed call of its own does not fire over this
    // panel.
    ManagerGame::Ins()->CancelInvoke();
    GlobalConfig* gc = GlobalConfig::Ins();
    if (txtConfig) txtConfig->SetText(gc->IsListMode() ? kKeepGoing : kSkipLevel);
    if (AdsManager* ads = Ads()) {
        ads->ShowMrecCustom();
        ads->ShowBanner();
    }
    SoundController* s = SoundController::Ins();
    s->PlayOneShot(SoundType::SFX_Lose, 1.0f);
    s->PlayHaptic(HapticPreset::MediumImpact);
    if (btnKeepGoing) btnKeepGoing->SetInteractable(true);
    // While this is set, the touch listener and both input gates of the mini-games ignore presses.
    gc->isPauseGame = true;
    isOnClicked = false;
    call = nullptr;
}

// Runs inside ClosePanel's SetActive(false), so the pause is already lifted when the stored action
// starts.
void GameLose::OnDisable() {
    GlobalConfig::Ins()->isPauseGame = false;
    CancelInvoke();
    if (AdsManager* ads = Ads()) ads->HideMRec();
}

void GameLose::ClosePanel() {
    CancelInvoke();
    if (AdsManager* ads = Ads()) ads->HideMRec();
    if (anim) anim->Play(kStateClose);
    // Hiding and running the action are one step, so nothing can slip in between.
    Invoke(kCloseInvoke, kCloseTime, [this] {
        // Taken out of the member first: the action may show this panel again, and OnEnable clears
        // `call`, which must not destroy the function while it runs.
        auto action = std::move(call);
        call = nullptr;
        gameObject()->SetActive(false);
        if (action) action();
    });
}

void GameLose::OnClickedBtnKeepGoing() {
    if (isOnClicked) return;
    isOnClicked = true;
    GlobalConfig::Ins()->OffSound();
    TapSound();
    // The video can end after the panel is destroyed, so the callbacks hold a handle and test it.
    Ref<GameLose> self(this);
    ShowRewardThen(
        [self] {
            // One grant per press, however often the video reports it.
            if (!self || !self->gameObject()->activeInHierarchy() || self->call) return;
            self->call = [self] {
                if (self) self->KeepGoing();
            };
            self->ClosePanel();
        },
        [self] {
            if (self) self->isOnClicked = false;
        });
}

// Gives what the video paid for. Core mode skips the level. In list or event mode a level of three
// or more steps uses its registered callback; others are started again. For example, a two-step
// event level goes to PlayGameHallowinSelect even if a callback is set.
void GameLose::KeepGoing() {
    GlobalConfig* gc = GlobalConfig::Ins();
    LevelManager* lm = LM();
    if (gc->IsListMode()) {
        LevelController* lc = lm ? lm->lvlCurrObj.get() : nullptr;
        if (lc && lc->StepCount() >= 3 && callBackSkipLevelSpecial) {
            callBackSkipLevelSpecial();
        } else if (lm) {
            // A level of three steps without its own keep-going restarts, so the video is not lost.
            if (lc && lc->StepCount() >= 3)
                Log::Warning("GameLose: the level registered no keep-going action, it restarts");
            if (gc->modeGame == MODEGAME::Event)
                lm->PlayGameHallowinSelect(gc->typeMiniGame);
            else
                lm->PlayMiniGameSelect(gc->typeMiniGame);
        }
        AnalyticsManager::LogEvent("click_keep_going");
    } else if (lm) {
        // The video was watched: the skip happens even if the level went meanwhile.
        lm->SkipLevel();
        AnalyticsManager::LogEvent(AnalyticsEvent::CLICK_SKIP);
    }
    if (btnKeepGoing) btnKeepGoing->SetInteractable(false);
}

// The panel may have been hidden while the interstitial was up, in which case the press is
// dropped.
void GameLose::OnClickedBtnRetry() {
    Ref<GameLose> self(this);
    LeaveBehindInter(isOnClicked, [self] {
        if (!self || !self->gameObject()->activeInHierarchy()) return;
        self->call = [self] {
            if (self) self->Retry();
        };
        self->ClosePanel();
        AnalyticsManager::LogEvent("Click_no_thanks");
    });
}

// Core mode reloads the ladder level. A list game started at home goes back home through the menu;
// one started elsewhere returns to the list screen, with the level reset and its menu hidden.
void GameLose::Retry() {
    GlobalConfig* gc = GlobalConfig::Ins();
    LevelManager* lm = LM();
    if (!lm) return;
    if (!gc->IsListMode()) {
        lm->InitLvlFollowIndex(false, false);
    } else if (gc->TypeStart == TypeStart::ATHOME) {
        if (MenuGame* menu = lm->menuGame.get()) menu->BackHome(0);
    } else {
        OpenListScreen();
        lm->ResetGame();
        if (lm->menuMiniGame) lm->menuMiniGame->gameObject()->SetActive(false);
    }
}

void GameLose::OnClickedBtnHome() {
    GoHomeBehindInter(isOnClicked, gameObject());
}

// Leaves isOnClicked alone, so the other buttons still work after the settings close.
void GameLose::OnClickedBtnSetting() {
    TapSound();
    OpenSetting("GameLose");
}
