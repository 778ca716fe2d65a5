/*
 * Runs the launch on a fixed script: one routine moves the bar, starts the scene load and ends in
 * the terms page or the final wait, while another cycles the text. The bar follows the clock and
 * not the loading; whether the game is ready is checked only in FinalWait, through the config's
 * isLoadedGame. The paths with and without the terms page meet there, and it opens the home screen
 * and puts the launch canvas away.
 */
#include "core/panel_loading.h"

#include "app/sound_controller.h"
#include "core/global_config.h"
#include "core/home_panel.h"
#include "core/manager_game.h"
#include "engine/storage/save_store.h"
#include "engine/tween/game_tween.h"
#include "engine/tween_ui/game_tween_ui.h"
#include "services/ads_manager.h"

using namespace engine;

namespace {
// Read with the same index as kDotSeconds, so both keep three entries to match the % 3 in
// TextLoading; one round takes 0.7 s.
constexpr const char* kDots[] = {"Loading.", "Loading..", "Loading..."};
constexpr float kDotSeconds[] = {0.2f, 0.2f, 0.3f};
}  // namespace

void PanelLoading::Awake() {
    if (btnContiue) {
        Ref<PanelLoading> self(this);
        btnContiue->onClick.AddListener([self] {
            if (self) self->OnClickedBtnContinueConfirmTR();
        });
    }
    // True on the first launch alone, since the flag is saved below; later launches leave the
    // interstitial setting as it is.
    if (!SaveStore::Load<bool>(kFirstOpenGamess, false)) {
        // The first rating prompt switches interstitials on again.
        if (AdsManager* ads = AdsManager::Instance())
            ads->SetIsShowInter(false);
        else
            SaveStore::Save<bool>(AdsManager::kIsShowInter, false);
        SaveStore::Save<bool>(kFirstOpenGamess, true);
    }
}

void PanelLoading::OnEnable() {
    if (AdsManager* ads = AdsManager::Instance()) ads->IsLoading = true;
}

void PanelLoading::OnDisable() {
    if (AdsManager* ads = AdsManager::Instance()) ads->IsLoading = false;
}

void PanelLoading::Start() {
    // The panel opens the game scene's home screen after "Game" has replaced its own scene, so
    // its canvas comes along (marked here: the scene's objects have all woken by now).
    DontDestroyOnLoad(transform()->root()->gameObject());
    StartCoroutine(Loading());
    StartCoroutine(TextLoading());
}

void PanelLoading::FillTo(float amount, float seconds) {
    if (_imgFillLoading) TweenFillAmount(_imgFillLoading.get(), amount, seconds).SetUpdate(true);
}

Routine PanelLoading::TextLoading() {
    for (int i = 0;; i = (i + 1) % 3) {
        if (_txtLoading) _txtLoading->SetText(kDots[i]);
        co_await WaitForSecondsRealtime(kDotSeconds[i]);
    }
}

// The waits add up to 0.5 + 7 + 1 + 1 + 1 = 10.5 s, which kScriptSeconds repeats; change them
// together.
Routine PanelLoading::Loading() {
    FillTo(0.05f, 0.4f);
    SceneManager::LoadSceneAsync(kGameScene, LoadSceneMode::Single);
    co_await WaitForSecondsRealtime(0.5f);
    // Six seconds of filling within eight of waiting: the bar rests at 0.9 for about two seconds
    // before the next step.
    FillTo(0.9f, 6);
    co_await WaitForSecondsRealtime(7);
    co_await WaitForSecondsRealtime(1);
    FillTo(0.95f, 0.5f);
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowAOA(true);
    co_await WaitForSecondsRealtime(1);
    FillTo(1, 0.5f);
    co_await WaitForSecondsRealtime(1);
    if (SaveStore::Load<bool>(kConfirmLoading, false)) {
        StartCoroutine(FinalWait());
        co_return;
    }
    if (contentObj) contentObj->SetActive(false);
    if (termsAndPrivacy) {
        termsAndPrivacy->SetActive(true);
    } else {
        // kConfirmLoading is not saved on this path, so the next launch looks for the page again.
        Log::Error("PanelLoading: no terms page; going on as if accepted");
        StartCoroutine(FinalWait());
    }
}

void PanelLoading::OnClickedBtnContinueConfirmTR() {
    if (btnContiue) btnContiue->SetInteractable(false);
    if (SoundController* sound = SoundController::Ins())
        sound->PlayOneShot(SoundType::SFX_Tapbutton, 1.0f);
    // Saved before the wait, so quitting while the scene loads does not undo the consent.
    SaveStore::Save<bool>(kConfirmLoading, true);
    StartCoroutine(FinalWait());
}

bool PanelLoading::OpenHomeScreen() {
    ManagerGame* hub = ManagerGame::Existing();
    if (!hub || !hub->homePanel) {
        Log::Error("PanelLoading: the game scene has no home screen to open");
        return false;
    }
    hub->homePanel->gameObject()->SetActive(true);
    return true;
}

Routine PanelLoading::FinalWait() {
    // The flag is never cleared: one hand-over for each panel, whichever path gets here first.
    if (finalWaitStarted_) co_return;
    finalWaitStarted_ = true;
    // Never creates the game's config: it must be the one the game scene brings.
    co_await WaitUntil([] {
        GlobalConfig* gc = GlobalConfig::Existing();
        return gc && gc->isLoadedGame;
    });
    co_await WaitForSecondsRealtime(kAfterLoaded);
    // The home screen comes up before the launch canvas goes, so the change happens behind it.
    OpenHomeScreen();
    // The panel's canvas came over from the launch scene; it goes with the panel.
    Transform* root = transform()->root();
    if (root && root != transform())
        root->gameObject()->SetActive(false);
    else
        gameObject()->SetActive(false);
}
