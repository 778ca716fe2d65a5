/*
 * Chooses, builds, times and tears down the level being played. A ladder run takes its template
 * from the saved counter, a list or event pick looks one up by mini-game; both then go through
 * CreateInstance, which builds the level inactive, and SetUpMiniGameNew, which switches it on and
 * loads its time. The countdown is separate and ticks only after RunCountDown. Tearing down drops
 * the instance, its template's copy and the callbacks it left behind.
 */
#include "core/level_manager.h"

#include <cmath>
#include <cstdio>

#include "app/sound_controller.h"
#include "core/game_lose.h"
#include "core/game_win.h"
#include "core/global_config.h"
#include "core/manager_game.h"
#include "core/menu_game.h"
#include "core/menu_mini_game.h"
#include "core/panel_complete_mini_game.h"
#include "core/process_level.h"
#include "engine/storage/save_store.h"
#include "engine/tween/game_tween.h"
#include "services/ads_manager.h"
#include "services/analytics_manager.h"
#include "services/mrec_banner_controller.h"

using namespace engine;

namespace {
// Null both for an empty reference and for a template without a LevelController, so callers test
// one result.
LevelController* TemplateRoot(const PrefabRef& p) {
    return p ? p->AssetComponent<LevelController>() : nullptr;
}

// Reads a template's designer values; a copy built only to be read is let go again.
template <class Read>
auto ReadTemplate(const PrefabRef& p, Read read) {
    // Must be asked before the read, because reading may build the copy. One that already existed
    // may belong to the level being played and is left alone. The reader should return a plain
    // value, not a pointer into the template.
    const bool built = p && p->HasAsset();
    auto value = read(TemplateRoot(p));
    if (p && !built) p->ReleaseAsset();
    return value;
}
}  // namespace

::MenuGame* LevelManager::MenuGame() const {
    return menuGame.get();
}

int LevelManager::lvlCur() const {
    return SaveStore::Load<int>(kLevelPlayingKey, 0);
}
void LevelManager::SetLvlCur(int v) {
    SaveStore::Save<int>(kLevelPlayingKey, v);
}

// Fractions are dropped: 125.9 becomes 125 and shows as 02:05. Minutes are not capped, so 6000
// seconds show as 100:00.
std::string LevelManager::FormatTime(float seconds) {
    int total = std::max(0, int(std::floor(seconds)));
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", total / 60, total % 60);
    return buf;
}

int LevelManager::WrapIndex(int counter, int total) {
    if (total <= 0) return -1;
    if (counter >= 0 && counter < total) return counter;
    // The remainder of a negative number is negative in C++, hence the added total: for 10 levels,
    // -1 gives (-1 + 10) % 10 = 9, and 12 gives 2.
    return ((counter % total) + total) % total;
}

void LevelManager::Awake() {
    if (menuGame) menuGame->gameObject()->SetActive(false);
    if (menuMiniGame) menuMiniGame->gameObject()->SetActive(false);
}

void LevelManager::Start() {
    BuildLadder();
}

// The order of the groups is the order of play: with three easy levels, index 3 is the first
// normal one. Clearing first keeps a rebuild from doubling the list.
void LevelManager::BuildLadder() {
    lvlFullSort.clear();
    for (auto* group : {&lvlDataEasy, &lvlDataNormal, &lvlDataHard})
        for (auto& p : *group)
            lvlFullSort.push_back(p);
}

bool LevelManager::CreateInstance(const PrefabRef& prefab) {
    if (!TemplateRoot(prefab)) {
        Log::Errorf("LevelManager: no level template to play (", prefab ? prefab->name() : "none",
                    ")");
        return false;
    }
    // Built inactive so that the level appears only when it is set up.
    GameObject* g = InstantiateInactive(prefab, containLevel.get());
    lvlCurrObj = g->GetComponent<LevelController>();
    // Released only when the template changes; for a replay of the same one this would let go of
    // the copy the new instance was just built from.
    if (lvlCurrTemplate_ && lvlCurrTemplate_ != prefab) lvlCurrTemplate_->ReleaseAsset();
    lvlCurrTemplate_ = prefab;
    return true;
}

void LevelManager::InitLvlFollowIndex(bool isWin, bool isMiniGame) {
    StopExitMiniGame();
    if (isWin)
        DestroyLvlCurr();
    else if (!isMiniGame)
        ResetGame();
    typeDifficultyCur = 0;
    // Covers a call that comes before Start, and groups whose number of levels has changed since
    // the last build.
    if (lvlFullSort.size() != size_t(TotalLevel())) BuildLadder();
    // Only the index wraps; the saved counter keeps growing. With 10 levels and a counter of 12,
    // index 2 is played while the menu is given 12.
    lvCurr = WrapIndex(lvlCur(), int(lvlFullSort.size()));
    if (lvCurr < 0) {
        Log::Error("LevelManager: the ladder has no levels");
        return;
    }
    if (!CreateInstance(lvlFullSort[size_t(lvCurr)])) return;
    typeMiniGameDoing = lvlCurrObj->typeMiniGame;
    SetUpMiniGameNew();
    AnalyticsManager::LogEvent(kLevelEventPrefix + std::to_string(ToInt(typeMiniGameDoing)));
    SetUpUIGame(lvlCurrObj ? lvlCurrObj->isActiveCam : true);
}

// Switching the level on runs its OnEnable, and with it outside hooks, so the step count is read
// before and the instance is checked again after. isGameRun is set last, once time and menus are
// ready.
void LevelManager::SetUpMiniGameNew() {
    LevelController* lc = lvlCurrObj.get();
    if (!lc) return;
    difficultyCurMax = lc->StepCount();
    lc->gameObject()->SetActive(true);
    if (!lvlCurrObj) return;  // its own appearance may have ended it
    timeGame = lc->timePlay;
    ManagerGame::Ins()->SetProcessLevel(typeDifficultyCur);
    if (menuGame) menuGame->UpdateLvlGame(lvlCur());
    ShowTimeOnMenus();
    lc->isGameRun = true;
}

void LevelManager::SpawnMiniGame(const PrefabRef& lvSpawn) {
    LevelController* tpl = TemplateRoot(lvSpawn);
    if (!tpl) {
        Log::Error("LevelManager: no template for the chosen mini-game");
        return;
    }
    GlobalConfig::Ins()->isOutingGame = false;
    SetUpUIGame(tpl->isActiveCam);
    StopExitMiniGame();
    // The template's own type wins over the one the caller set, which matters for events, where
    // the pick is a list index. Callers destroy the current level first, so the stop above has no
    // template to release while tpl is still in use.
    typeMiniGameDoing = tpl->typeMiniGame;
    if (!CreateInstance(lvSpawn)) return;
    SetUpMiniGameNew();
    AnalyticsManager::LogEvent(kLevelEventPrefix + std::to_string(ToInt(typeMiniGameDoing)));
}

// BobzyMode goes straight to the first special. For the others the first match in ladder order
// wins, and ReadTemplate lets go of copies built just for the search.
PrefabRef LevelManager::FindMiniGame(TypeMiniGame lv) const {
    if (lv == TypeMiniGame::BobzyMode) return lvSpecials.empty() ? PrefabRef() : lvSpecials[0];
    for (auto* group : {&lvlDataEasy, &lvlDataNormal, &lvlDataHard})
        for (auto& p : *group)
            if (ReadTemplate(p, [lv](LevelController* t) { return t && t->typeMiniGame == lv; }))
                return p;
    return {};
}

PrefabRef LevelManager::FindEventGame(TypeMiniGame lv) const {
    size_t i = size_t(ToInt(lv));
    // The value is used as an index. A negative one turns into a huge size_t and fails the range
    // test.
    return i < lvHalloween.size() && TemplateRoot(lvHalloween[i]) ? lvHalloween[i] : PrefabRef();
}

bool LevelManager::PlayMiniGameSelect(TypeMiniGame lv) {
    // Looked up first: a missing template leaves the player where they were.
    PrefabRef found = FindMiniGame(lv);
    if (!found) {
        Log::Errorf("LevelManager: no template plays ", TypeMiniGameName(lv));
        return false;
    }
    typeDifficultyCur = 0;
    DestroyLvlCurr();
    typeMiniGameDoing = lv;
    SpawnMiniGame(found);
    // SpawnMiniGame set the menus up before its stop killed the running tweens, so they are set up
    // once more now that the level stands.
    SetUpUIGame(TemplateRoot(found)->isActiveCam);
    return true;
}

bool LevelManager::PlayGameHallowinSelect(TypeMiniGame lv) {
    PrefabRef found = FindEventGame(lv);
    if (!found) {
        Log::Errorf("LevelManager: the event list has no template at ", ToInt(lv));
        return false;
    }
    typeDifficultyCur = 0;
    DestroyLvlCurr();
    SetUpUIGame(true);
    typeMiniGameDoing = lv;
    SpawnMiniGame(found);
    return true;
}

void LevelManager::SetUpUIGame(bool isActiveCam) {
    if (MrecBannerController* mrec = MrecBannerController::I()) {
        // An MREC already on screen is taken down and the plain banner shown before the MREC is
        // shown anew.
        if (mrec->_isShow) {
            mrec->HideBanner();
            if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
        }
        mrec->ShowBanner();
    }
    if (GlobalConfig::Ins()->modeGame == MODEGAME::COREMODE) {
        if (menuGame) {
            menuGame->SetUp(isActiveCam);
            if (menuMiniGame) menuMiniGame->gameObject()->SetActive(false);
            menuGame->VisualUiGameCompleate(false);
            menuGame->gameObject()->SetActive(true);
            menuGame->PlayOpening();
        }
    } else if (menuMiniGame) {
        menuMiniGame->isActiveCam = isActiveCam;
        if (menuGame) menuGame->gameObject()->SetActive(false);
        menuMiniGame->gameObject()->SetActive(true);
    }
    // Done in both modes, so a hidden core menu still holds the current level number.
    if (menuGame) menuGame->UpdateLvlGame(lvlCur());
}

// Ends whatever is running. Timers on the hub and here are cancelled and tweens killed before the
// result panels are hidden, so a call still waiting cannot act on the next level.
void LevelManager::StopExitMiniGame() {
    DestroyLvlCurr();
    GlobalConfig::Ins()->OffSound();
    ManagerGame* hub = ManagerGame::Ins();
    hub->CancelInvoke();
    GameTween::KillAll(false);
    CancelInvoke();
    if (auto* p = hub->panelWinCamera.get()) p->gameObject()->SetActive(false);
    if (auto* p = hub->panelLose.get()) p->gameObject()->SetActive(false);
    if (auto* p = hub->panelWin.get()) p->gameObject()->SetActive(false);
}

// Can be called twice in a row, as InitLvlFollowIndex does through its helpers: the second time
// both references are empty and only the callbacks are cleared again.
void LevelManager::LeaveLvlCurr() {
    if (LevelController* lc = lvlCurrObj.get()) Destroy(lc->gameObject());
    lvlCurrObj.reset();
    if (lvlCurrTemplate_) lvlCurrTemplate_->ReleaseAsset();
    lvlCurrTemplate_.reset();
    ForgetLevelActions();
}

void LevelManager::DestroyLvlCurr() {
    LeaveLvlCurr();
    CancelInvoke();
}

void LevelManager::ForgetLevelActions() {
    // Actions registered by the finished level must not fire into the next one.
    callNextStep = nullptr;
    if (menuGame) menuGame->skipCallBack = nullptr;
    if (ManagerGame* hub = ManagerGame::Existing())
        if (GameLose* lose = hub->panelLose.get()) lose->callBackSkipLevelSpecial = nullptr;
}

void LevelManager::ResetGame() {
    LeaveLvlCurr();
    if (menuGame) menuGame->RessetUI();
    typeDifficultyCur = 0;
    typeMiniGameDoing = TypeMiniGame::Lv1;
    if (!lvlDataNormal.empty())
        difficultyCurMax = ReadTemplate(lvlDataNormal[0], [this](LevelController* t) {
            return t ? t->StepCount() : difficultyCurMax;
        });
    // A stand-by value equal to the default timePlay; SetUpMiniGameNew replaces it with the
    // level's own time.
    timeGame = 30;
    ManagerGame::Ins()->OnCamAction = nullptr;
}

void LevelManager::SetUpUIGameDeActive() {
    if (menuGame) menuGame->gameObject()->SetActive(false);
    if (menuMiniGame) menuMiniGame->gameObject()->SetActive(false);
    if (ManagerGame* hub = ManagerGame::Existing())
        if (ProcessLevel* dots = hub->processLevel.get()) dots->SetVisual(TypeProcessLevel::None);
}

void LevelManager::SkipLevel() {
    ManagerGame::Ins()->CancelInvoke();
    // Saved before the restart, because InitLvlFollowIndex reads the counter back to choose the
    // level. Passing isWin as true skips ResetGame.
    SetLvlCur(lvlCur() + 1);
    StopExitMiniGame();
    InitLvlFollowIndex(true, false);
}

// Moves the counter on and puts the clock back to 30 without loading a level. The countdown stays
// stopped until RunCountDown is called.
void LevelManager::SkipMiniGame() {
    CancelInvoke();
    GameTween::KillAll(false);
    SetLvlCur(lvlCur() + 1);
    if (menuGame) menuGame->UpdateLvlGame(lvlCur());
    timeGame = 30;
    if (menuMiniGame) menuMiniGame->UpdateTimeGame(timeGame);
}

void LevelManager::SetTimeGame(float t) {
    timeGame = t;
    ShowTimeOnMenus();
}

void LevelManager::ShowTimeOnMenus() {
    if (menuGame) menuGame->UpdateTimeGame(timeGame);
    if (menuMiniGame) menuMiniGame->UpdateTimeGame(timeGame);
}

void LevelManager::RunCountDown() {
    // Without this a second call would leave two timers running and take two seconds off per
    // second.
    CancelInvoke();
    InvokeRepeating(kCountDownInvoke, 1.0f, 1.0f, [this] { CountDownTime(); });
}

void LevelManager::StopGame() {
    SoundController::Ins()->StopSound();
    GameTween::KillAll(false);
    CancelInvoke();
}

void LevelManager::CountDownTime() {
    LevelController* lc = lvlCurrObj.get();
    // The timer keeps firing through a pause, the cheat, the opening fade or a finished level;
    // those ticks are dropped, not made up later.
    if (GlobalConfig::Ins()->isPauseGame || isCheatTime || !lc || !lc->isGameAppeared ||
        lc->isGameDone)
        return;
    timeGame -= 1;
    ShowTimeOnMenus();
    // A fractional time ends on the tick that passes zero: 0.5 becomes -0.5, which the clock shows
    // as 00:00.
    if (timeGame > 0) return;
    // Stops before the outcome is chosen, so no further tick comes in and tweens started by the
    // win or lose step are not killed.
    StopGame();
    if (lc->IsCountDownOverWin) {
        lc->GameWinOverTime();
    } else {
        lc->isOverTime = true;
        if (lc->callBackOverTime) lc->callBackOverTime();
        // The callback may have torn the level down, so the instance is checked again before the
        // loss is reported.
        if (lvlCurrObj) lc->GameLoseOverTime();
    }
}
