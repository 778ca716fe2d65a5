/*
 * Gives the panels one common way to request ads, play the tap sound, reach the list screen and
 * leave behind an interstitial. The ad calls fall back to running a callback directly when there
 * is no facade, so a panel's flow still goes on. The leaving helpers share the caller's
 * isOnClicked flag to let one press through at a time.
 */
#include "core/panel_actions.h"

#include "app/sound_controller.h"
#include "core/global_config.h"
#include "core/level_manager.h"
#include "core/manager_game.h"
#include "core/menu_game.h"
#include "core/ui_mini_game.h"
#include "services/ads_manager.h"

using namespace engine;

namespace panel_actions {

AdsManager* Ads() {
    return AdsManager::Instance();
}

void ShowInterThen(std::function<void()> done) {
    if (AdsManager* ads = Ads()) {
        ads->ShowInterstitial(std::move(done), "", false, true);
        return;
    }
    if (done) done();
}

void ShowRewardThen(std::function<void()> reward, std::function<void()> noReward) {
    if (AdsManager* ads = Ads()) {
        ads->ShowRewarded(std::move(reward), "", std::move(noReward));
        return;
    }
    // A missing service counts as a reward not earned, so nothing is given for free.
    Log::Warning("No ad service: no rewarded video to show");
    if (noReward) noReward();
}

void TapSound() {
    SoundController::Ins()->PlayOneShot(SoundType::SFX_Tapbutton, 1.0f);
}

void OpenSetting(const char* who) {
    Log::Infof(who, ": the settings popup is not in the game yet, nothing opens");
}

namespace {
UIMiniGame* ListScreen() {
    ManagerGame* hub = ManagerGame::Existing();
    return hub ? hub->PanelListGame() : nullptr;
}
}  // namespace

bool HasListScreen() {
    return ListScreen() != nullptr;
}

bool ListScreenOpen() {
    UIMiniGame* list = ListScreen();
    return list && list->gameObject()->activeInHierarchy();
}

void OpenListScreen() {
    if (UIMiniGame* list = ListScreen()) list->gameObject()->SetActive(true);
}

void WireAdsHooks() {
    // The config is looked up on every call and not captured, so the hooks work whether it appears
    // later or goes away; without it the answer is false.
    AdsManager::isShowInterWin = [] {
        GlobalConfig* gc = GlobalConfig::Existing();
        return gc && gc->IsShowInterWin;
    };
    AdsManager::clearShowInterWin = [] {
        if (GlobalConfig* gc = GlobalConfig::Existing()) gc->IsShowInterWin = false;
    };
}

bool LeaveBehindInter(bool& isOnClicked, std::function<void()> act) {
    if (isOnClicked) return false;
    // Set before the ad request, so a second press during the ad is ignored.
    isOnClicked = true;
    GlobalConfig::Ins()->OffSound();
    TapSound();
    ShowInterThen(std::move(act));
    return true;
}

void GoHomeBehindInter(bool& isOnClicked, engine::GameObject* panel) {
    // Tested here too, so an ignored press does not touch the camera buttons. The flag must not be
    // set here, or LeaveBehindInter would refuse this very press.
    if (isOnClicked) return;
    if (LevelManager* lm = ManagerGame::ExistingLevelManager())
        if (lm->menuGame) lm->menuGame->DeActiveUICam();
    // The panel may be destroyed while the ad runs, so it is held by a Ref and tested afterwards.
    engine::Ref<engine::GameObject> ref(panel);
    LeaveBehindInter(isOnClicked, [ref] {
        ManagerGame::Ins()->ActivePanel(TYPEPANEL::HomePanel, true, 0);
        if (ref) ref->SetActive(false);
    });
}

}  // namespace panel_actions
