/*
 * Runs the core mode's in-level menu: it shows level and time, guards the skip button and carries
 * out the way home. Enabling the menu restores its full interface and plays the opening; from then
 * on Update keeps the skip button in line with the level's state. Home, list and skip presses
 * first pass through an ad helper and do their work in its callback, so those callbacks check
 * again what may have changed meanwhile. Leaving has two halves, BackHome and, after a delay,
 * FinishBackHome.
 */
#include "core/menu_game.h"

#include "app/sound_controller.h"
#include "core/global_config.h"
#include "core/home_panel.h"
#include "core/level_manager.h"
#include "core/manager_game.h"
#include "core/panel_actions.h"
#include "core/process_level.h"
#include "services/analytics_manager.h"

using namespace engine;
using namespace panel_actions;

namespace {
// Null when the scene has no hub or the hub has no level manager, so callers test the result.
LevelManager* LM() {
    return ManagerGame::ExistingLevelManager();
}
void SetActive(GameObject* g, bool on) {
    if (g) g->SetActive(on);
}
}  // namespace

void MenuGame::Awake() {
    if (btnHome) btnHome->onClick.AddListener(this, &MenuGame::OnClickedBtnHome);
    if (btnMiniGame) btnMiniGame->onClick.AddListener(this, &MenuGame::OnClickedBtnMiniGame);
    if (btnSetting) btnSetting->onClick.AddListener(this, &MenuGame::OnClickedBtnSetting);
    if (btnSkip) btnSkip->onClick.AddListener(this, &MenuGame::OnClickedBtnSkip);
    if (btnHideUI) btnHideUI->onClick.AddListener(this, &MenuGame::OnClickedBtnHideUI);
}

// Brings back whatever the last session hid, so the menu does not start with a missing skip button
// or a hidden interface. The camera button waits 0.7 s if isActiveCam is set; clearing isOnClicked
// lets the player leave again.
void MenuGame::OnEnable() {
    ShowUIOnChooseOtionPlay();
    PlayOpening();
    if (isActiveCam)
        Invoke(kActiveCamInvoke, 0.7f, [this] { ActiveCam(); });
    else
        DeActiveUICam();
    SetActive(containUI.get(), true);
    isOnClicked = false;
    ResetInterface();
}

void MenuGame::Update() {
    if (!btnSkip) return;
    // Polled each frame because the answer depends on the level manager and the current level,
    // neither of which notifies the menu here. The button stays visible and just stops taking
    // presses.
    if (auto* group = btnSkip->GetComponent<CanvasGroup>()) group->SetInteractable(CanSkip());
}

// Example with difficultyCurMax = 3: a level in play can be skipped; once it is done at step 0 it
// can be skipped if callNextStep is empty, and once it is done at step 2 it cannot. True also
// guarantees that LM() and its current level exist, which OnClickedBtnSkip relies on.
bool MenuGame::CanSkip() const {
    LevelManager* lm = LM();
    LevelController* lc = lm ? lm->lvlCurrObj.get() : nullptr;
    if (!lc || !lc->isGameAppeared) return false;
    // A level with a result has nothing left to skip, except a won step with no next step to
    // go on to.
    return !lc->isGameDone ||
           (lm->typeDifficultyCur < lm->difficultyCurMax - 1 && !lm->callNextStep);
}

void MenuGame::ResetInterface() {
    isHideUI = false;
    // HideUIButton takes true while the interface is shown, the same sense as in
    // OnClickedBtnHideUI.
    if (panelRealCamera) panelRealCamera->HideUIButton(true);
    if (iconBtnHideUI && spriteOnHideUI) iconBtnHideUI->SetSprite(spriteOnHideUI);
    SetActive(containUI.get(), true);
}

// May be called before the menu is open: then the flag is just stored and OnEnable applies it.
void MenuGame::SetUp(bool isCam) {
    isActiveCam = isCam;
    if (!gameObject()->activeInHierarchy()) return;
    // The camera object is left as it is while CheckCameraOpenClick() reports true.
    if (cameraController && !cameraController->CheckCameraOpenClick())
        cameraController->gameObject()->SetActive(isActiveCam);
    if (isActiveCam) {
        SetActive(containUI.get(), !isHideUI);
    } else {
        SetActive(containUI.get(), true);
        if (cameraController) cameraController->gameObject()->SetActive(false);
    }
}

// The argument is the reverse of visibility: true hides the skip button. ManagerGame::GetPanel
// passes true for a win or a loss, RessetUI passes false for a new start.
void MenuGame::VisualUiGameCompleate(bool isCompleteGame) {
    if (btnSkip) btnSkip->gameObject()->SetActive(!isCompleteGame);
}

void MenuGame::UpdateTimeGame(float time) {
    if (txtCountDown) txtCountDown->SetText(LevelManager::FormatTime(time));
}

void MenuGame::UpdateLvlGame(int lvl) {
    // lvl counts from zero, so 0 is shown as "Level 1".
    if (txtLvl) txtLvl->SetText("Level " + std::to_string(lvl + 1));
}

void MenuGame::DeActiveUICam() {
    if (cameraController) cameraController->gameObject()->SetActive(false);
}

void MenuGame::ActiveCam() {
    if (!cameraController) return;
    cameraController->gameObject()->SetActive(true);
    cameraController->OffCamera();
}

void MenuGame::OffCamera() {
    if (cameraController) cameraController->OffCamera();
}

void MenuGame::ShowUIOnChooseOtionPlay() {
    SetActive(topMiddle.get(), true);
    if (btnSkip) btnSkip->gameObject()->SetActive(true);
    if (btnMiniGame) btnMiniGame->gameObject()->SetActive(true);
    SetActive(btnTurnOnCamera.get(), true);
}

void MenuGame::HidelUIOnChooseOtionPlay() {
    SetActive(topMiddle.get(), false);
    if (btnSkip) btnSkip->gameObject()->SetActive(false);
    if (btnMiniGame) btnMiniGame->gameObject()->SetActive(false);
    SetActive(btnTurnOnCamera.get(), false);
}

// Outside the core mode the skip button and the animation are left alone and just the level text
// is refreshed.
void MenuGame::RessetUI() {
    if (GlobalConfig::Ins()->modeGame == MODEGAME::COREMODE) {
        VisualUiGameCompleate(false);
        PlayOpening();
    }
    if (LevelManager* lm = LM()) UpdateLvlGame(lm->lvlCur());
}

void MenuGame::PlayOpening() {
    if (anim) anim->Play(kStateOpen);
}

// First half of leaving: stops what is pending and plays the closing animations, while the panels
// change after delayTime.
void MenuGame::BackHome(float delayTime) {
    // Clears a waiting ActiveCam, which would bring the camera button back during the exit, and an
    // earlier BackHomeDone. It must stay ahead of the Invoke at the end, or it would cancel that
    // too.
    CancelInvoke();
    // A result panel scheduled by ActivePanel must not open while the player is leaving.
    if (ManagerGame* hub = ManagerGame::Existing()) hub->CancelInvoke();
    DeActiveUICam();
    if (gameObject()->activeInHierarchy() && anim) anim->Play(kStateClose);
    GlobalConfig::Ins()->isOutingGame = true;
    LevelManager* lm = LM();
    if (lm && lm->lvlCurrObj) lm->lvlCurrObj->DisAppear();
    if (ManagerGame* hub = ManagerGame::Existing())
        if (ProcessLevel* dots = hub->processLevel.get()) dots->DisAppear();
    Invoke(kBackHomeInvoke, delayTime, [this] { FinishBackHome(); });
}

// Second half of leaving. isOutingGame, set in BackHome, stays true until the home panel is up and
// both result panels are closed. The mini-game is stopped last, after the menu itself is off.
void MenuGame::FinishBackHome() {
    ManagerGame* hub = ManagerGame::Ins();
    hub->ActivePanel(TYPEPANEL::HomePanel, true, 0);
    hub->PanelCloseDirectly(TYPEPANEL::WIN);
    hub->PanelCloseDirectly(TYPEPANEL::LOSE);
    GlobalConfig::Ins()->isOutingGame = false;
    gameObject()->SetActive(false);
    if (LevelManager* lm = LM()) lm->StopExitMiniGame();
}

void MenuGame::OnClickedBtnHome() {
    Ref<MenuGame> self(this);
    LeaveBehindInter(isOnClicked, [self] {
        if (self) self->BackHome(kHomeDelay);
    });
}

void MenuGame::OnClickedBtnMiniGame() {
    // A second press while the first one's interstitial runs would open the list twice.
    if (isOnClicked || listPending_ || ListScreenOpen()) return;
    if (!HasListScreen()) {
        AnalyticsManager::LogEvent(AnalyticsEvent::CLICK_BTN_MINIGAME);
        Log::Info("MenuGame: the mini-game list is not in the game yet");
        return;
    }
    // Set before the call, since a callback that ran at once would otherwise clear the flag first
    // and leave it stuck at true, blocking the button.
    listPending_ = true;
    Ref<MenuGame> self(this);
    ShowInterThen([self] {
        if (!self) return;
        self->listPending_ = false;
        GlobalConfig* gc = GlobalConfig::Ins();
        // MenuMiniGame reads this value: its back button then shows the back icon and returns to
        // the list, not to the home panel.
        gc->TypeStart = TypeStart::PANELMINIFGAME;
        AnalyticsManager::LogEvent(AnalyticsEvent::CLICK_BTN_MINIGAME);
        gc->isPauseGame = true;
        gc->isPressMiniGameFromHome = false;
        SoundController::Ins()->PauseSound();
        TapSound();
        OpenListScreen();
    });
}

void MenuGame::OnClickedBtnSetting() {
    TapSound();
    OpenSetting("MenuGame");
}

void MenuGame::OnClickedBtnSkip() {
    if (!CanSkip() || skipPending_) return;
    TapSound();
    // Blocks a second video while one runs; both the reward callback and the other one clear it.
    skipPending_ = true;
    LevelManager* lm = LM();
    // A final win already moved the ladder on; a reward arriving after it must not move it again.
    const int counterAtPress = lm->lvlCur();
    Ref<MenuGame> self(this);
    ShowRewardThen(
        [self, counterAtPress] {
            if (self) self->skipPending_ = false;
            LevelManager* now = LM();
            if (!now || !now->lvlCurrObj) return;
            // Example: skip is pressed at lvlCur 4, the level is won while the video runs and
            // ActivePanel raises it to 5; the reward then finds 5 instead of 4 and stops, so the
            // player moves one level and not two.
            if (now->lvlCur() != counterAtPress) {
                Log::Warning("MenuGame: the level was already won, the skip does not count twice");
                return;
            }
            now->SkipLevel();
            AnalyticsManager::LogEvent(AnalyticsEvent::CLICK_SKIP);
        },
        [self] {
            if (self) self->skipPending_ = false;
        });
}

// Flips the interface. This button sits outside containUI, so it stays on screen to bring the rest
// back.
void MenuGame::OnClickedBtnHideUI() {
    TapSound();
    isHideUI = !isHideUI;
    if (panelRealCamera) panelRealCamera->HideUIButton(!isHideUI);
    if (iconBtnHideUI) {
        SpritePtr s = isHideUI ? spriteOffHideUI : spriteOnHideUI;
        // A missing sprite keeps the current icon, but the interface still toggles.
        if (s) iconBtnHideUI->SetSprite(s);
    }
    SetActive(containUI.get(), !isHideUI);
}
