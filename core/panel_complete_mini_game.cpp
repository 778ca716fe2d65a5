/*
 * Runs the result panel after a won game. Showing it books a ticket, picks the preview picture,
 * fits the buttons to list or level play, and starts the delayed ad and ticket animation. The
 * leaving buttons set isOnClicked and act only after an interstitial; OnEnable clears the flag,
 * and StayOrHide does so when the next game fails to start. Callbacks that can outlive the panel
 * hold a Ref to it.
 */
#include "core/panel_complete_mini_game.h"

#include "app/sound_controller.h"
#include "core/global_config.h"
#include "core/level_manager.h"
#include "core/manager_game.h"
#include "core/menu_game.h"
#include "core/panel_actions.h"
#include "core/take_photo.h"
#include "engine/device/permissions.h"
#include "engine/storage/save_store.h"
#include "engine/tween/game_tween.h"
#include "services/ads_manager.h"
#include "services/analytics_manager.h"

using namespace engine;
using namespace panel_actions;

namespace {
LevelManager* LM() {
    return ManagerGame::ExistingLevelManager();
}
void HideCoreMenuCamera() {
    if (LevelManager* lm = LM())
        if (lm->menuGame) lm->menuGame->DeActiveUICam();
}
void SetActive(const Ref<GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}
IPanelBuildHome* BuildHome(const Ref<Component>& c) {
    // Null both when no component is set and when it lacks the interface; callers treat either as
    // no home building.
    return dynamic_cast<IPanelBuildHome*>(c.get());
}
}  // namespace

int PanelCompleteMiniGame::stiker() const {
    return SaveStore::Load<int>(kStikerKey, 0);
}
void PanelCompleteMiniGame::SetStiker(int v) {
    SaveStore::Save<int>(kStikerKey, v);
}
bool PanelCompleteMiniGame::firstWin() const {
    // The default is true, so a save without this key counts as the first win.
    return SaveStore::Load<bool>(kFirstWinKey, true);
}
void PanelCompleteMiniGame::SetFirstWin(bool v) {
    SaveStore::Save<bool>(kFirstWinKey, v);
}

void PanelCompleteMiniGame::Awake() {
    if (btnHome) btnHome->onClick.AddListener(this, &PanelCompleteMiniGame::OnClickedBtnHome);
    if (btnSetting)
        btnSetting->onClick.AddListener(this, &PanelCompleteMiniGame::OnClickedBtnSetting);
    if (btnSavePhoto)
        btnSavePhoto->onClick.AddListener(this, &PanelCompleteMiniGame::OnClickedBtnSavePhoto);
    if (btnPlayAgain)
        btnPlayAgain->onClick.AddListener(this, &PanelCompleteMiniGame::OnClickedBtnPlayAgain);
    if (btnBuild) btnBuild->onClick.AddListener(this, &PanelCompleteMiniGame::OnClickedBtnBuild);
    if (btnNext) btnNext->onClick.AddListener(this, &PanelCompleteMiniGame::OnClickedBtnNext);
}

void PanelCompleteMiniGame::OnEnable() {
    // Without this, the press that closed the panel last time would block its leaving buttons now.
    isOnClicked = false;
    const int tickets = stiker();
    if (txtStiker) txtStiker->SetText(std::to_string(tickets));
    // The new ticket is saved at once, while the label still shows the old count. With 4 stored,
    // the label reads 4, the save holds 5, and the label turns to 5 when the flying ticket lands.
    // Leaving early therefore loses nothing.
    SetStiker(tickets + 1);

    IPanelBuildHome* build = BuildHome(panelBuildHome);
    SetActive(iconWarringBuild, build && build->CheckShowIconWarning());

    // The hand points at Build: until home building is there it stays hidden and unspent.
    const bool first = firstWin() && build;
    // Spent on showing, not on pressing, so the hand does not come back at the next win.
    if (first) SetFirstWin(false);
    SetActive(objBgTut, first);
    SetActive(objHandTut, first);

    StartCoroutine(ShowMrecLater());
    if (AdsManager* ads = Ads()) ads->ShowBanner();

    LevelManager* lm = LM();
    if (LevelController* lc = lm ? lm->lvlCurrObj.get() : nullptr) {
        if (lc->isIconPreviewCamera) {
            // Such a level is pictured by a photo taken now, not by its fixed icon.
            if (TakePhoto* photo = ManagerGame::Ins()->takePhoto.get()) photo->TakePhotoInGame();
        } else {
            GetPreview(lc->SprIcon);
        }
    } else {
        Log::Warning("PanelCompleteMiniGame: no level to picture, the last picture stays");
    }

    SoundController* s = SoundController::Ins();
    s->PlayOneShot(SoundType::SFX_Win, 1.0f);
    s->PlayHaptic(HapticPreset::MediumImpact);

    GlobalConfig* gc = GlobalConfig::Ins();
    // In list mode the first button repeats the game and btnNext moves on. Otherwise the first
    // button takes the "next" look and text, and btnNext is hidden.
    const bool list = gc->IsListMode();
    if (btnPlayAgain) {
        if (auto* img = btnPlayAgain->GetComponent<ui::Image>()) {
            // A look that is not set leaves the button's present sprite in place.
            if (SpritePtr look = list ? sprBtnPlayAgain : sprBtnNext) img->SetSprite(look);
        }
    }
    if (txtPlayAgain) {
        txtPlayAgain->SetText(list ? kPlayAgain : kNext);
        if (FontPtr f = list ? tmpfBtnPlayAgain : tmpfBtnNext) txtPlayAgain->SetFont(f);
    }
    if (btnNext) btnNext->gameObject()->SetActive(list);

    // The hooks set in WireAdsHooks read this flag and clear it.
    if (gc->TypeStart == TypeStart::ATHOME && gc->IsMiniGameHome) gc->IsShowInterWin = true;

    SetActive(animStiker, false);
    StartCoroutine(StikerLater());
}

void PanelCompleteMiniGame::OnDisable() {
    if (AdsManager* ads = Ads()) ads->HideMRec();
}

Routine PanelCompleteMiniGame::ShowMrecLater() {
    co_await WaitForSeconds(0.15f);
    if (AdsManager* ads = Ads()) ads->ShowMrecCustom();
}

Routine PanelCompleteMiniGame::StikerLater() {
    co_await WaitForSeconds(kStikerStartTime);
    AnimStikerStart();
}

void PanelCompleteMiniGame::GetPreview(SpritePtr preview) {
    // A null picture keeps the one already shown.
    if (previewPhoto && preview) previewPhoto->SetSprite(std::move(preview));
}

void PanelCompleteMiniGame::AnimStikerStart() {
    GameObject* fly = animStiker.get();
    // Without the flying object or its target the animation is skipped, and the label keeps the
    // old count until the panel shows again.
    if (!fly || !transformIconStiker) return;
    fly->transform()->SetLocalPosition({0, 0, 0});
    fly->SetActive(true);
    // The ticket starts at double size and shrinks to normal in the same 0.7 seconds in which it
    // flies to the icon.
    fly->transform()->SetLocalScale({2, 2, 1});
    Ref<PanelCompleteMiniGame> self(this);
    TweenMove(fly->transform(), transformIconStiker->position(), 0.7f).OnComplete([self] {
        if (!self) return;
        SetActive(self->animStiker, false);
        // Read from the save again, which by now includes the ticket added in OnEnable.
        if (self->txtStiker) self->txtStiker->SetText(std::to_string(self->stiker()));
        SoundController::Ins()->PlayOneShot(SoundType::SFX_Coin, 1.0f);
    });
    TweenScale(fly->transform(), 1.0f, 0.7f);
}

void PanelCompleteMiniGame::OnClickedBtnHome() {
    GoHomeBehindInter(isOnClicked, gameObject());
}

void PanelCompleteMiniGame::OnClickedBtnBuild() {
    // The flag is handled here and not through LeaveBehindInter, because a press without home
    // building must leave it clear for the other buttons. The click is logged in both cases.
    if (isOnClicked) return;
    AnalyticsManager::LogEvent("Click_Btn_Build_Win");
    if (!BuildHome(panelBuildHome)) {
        Log::Info("PanelCompleteMiniGame: home building is not in the game yet");
        return;
    }
    isOnClicked = true;
    HideCoreMenuCamera();
    TapSound();
    GlobalConfig::Ins()->OffSound();
    SetActive(objBgTut, false);
    SetActive(objHandTut, false);
    Ref<PanelCompleteMiniGame> self(this);
    ShowInterThen([self] {
        // Done before the panel is tested, so the level ends even if the panel is gone by the time
        // the ad closes.
        if (LevelManager* lm = LM(); lm && lm->lvlCurrObj) {
            lm->StopExitMiniGame();
            lm->SetUpUIGameDeActive();
        }
        if (!self) return;
        self->gameObject()->SetActive(false);
        if (Component* build = self->panelBuildHome.get()) build->gameObject()->SetActive(true);
    });
}

void PanelCompleteMiniGame::OnClickedBtnSetting() {
    TapSound();
    OpenSetting("PanelCompleteMiniGame");
}

void PanelCompleteMiniGame::OnClickedBtnSavePhoto() {
    if (!Permissions::Has(Permission::ExternalStorageWrite))
        Permissions::Request(Permission::ExternalStorageWrite);
    TapSound();
    // Drops the hide timer of an earlier save, which could otherwise cut the new notice short.
    CancelInvoke();
    SetActive(objSaveSuccessfull, false);
    if (!callSavePhoto) {
        Log::Warning("PanelCompleteMiniGame: there is no picture to save");
        return;
    }
    Ref<PanelCompleteMiniGame> self(this);
    // The notice comes only once the gallery has the picture.
    callSavePhoto([self](bool saved) {
        // A failed save shows no notice, and neither does one that finishes after the panel is
        // destroyed.
        if (!self || !saved) return;
        SetActive(self->objSaveSuccessfull, true);
        // Two saves may finish one after the other; cancelling the first timer gives the later
        // notice its full time.
        self->CancelInvoke(kHideSavedInvoke);
        self->Invoke(kHideSavedInvoke, kSavedNoticeTime, [self] {
            if (self) SetActive(self->objSaveSuccessfull, false);
        });
    });
}

void PanelCompleteMiniGame::OnClickedBtnPlayAgain() {
    Ref<PanelCompleteMiniGame> self(this);
    LeaveBehindInter(isOnClicked, [self] {
        GlobalConfig* gc = GlobalConfig::Ins();
        // Only the two list starts can report a failure. An ordinary level, or no level manager at
        // all, counts as started and the panel hides.
        bool started = true;
        if (LevelManager* lm = LM()) {
            if (gc->modeGame == MODEGAME::SUBMODE) {
                gc->SetGamePlay(MODEGAME::SUBMODE, gc->typeMiniGame);
                started = lm->PlayMiniGameSelect(gc->typeMiniGame);
            } else if (gc->modeGame == MODEGAME::Event) {
                gc->SetGamePlay(MODEGAME::Event, gc->typeMiniGame);
                started = lm->PlayGameHallowinSelect(gc->typeMiniGame);
            } else {
                // PlayNextEntry makes this same call outside list mode, so there both buttons lead
                // to the same level.
                lm->InitLvlFollowIndex(true, false);
            }
        }
        if (self) self->StayOrHide(started);
    });
}

void PanelCompleteMiniGame::OnClickedBtnNext() {
    Ref<PanelCompleteMiniGame> self(this);
    LeaveBehindInter(isOnClicked, [self] {
        if (!self) return;
        const bool started = self->PlayNextEntry();
        // Tested a second time, because starting a game may destroy this panel.
        if (self) self->StayOrHide(started);
    });
}

// When the panel stays up OnEnable does not run again, so the flag has to be cleared here or the
// leaving buttons would stay dead.
void PanelCompleteMiniGame::StayOrHide(bool started) {
    // A pick that could not start leaves the panel up, so the player still has a way on.
    if (started)
        gameObject()->SetActive(false);
    else
        isOnClicked = false;
}

// Returns false only when the chosen list game refuses to start.
bool PanelCompleteMiniGame::PlayNextEntry() {
    GlobalConfig* gc = GlobalConfig::Ins();
    LevelManager* lm = LM();
    if (!lm) return true;
    if (!gc->IsListMode()) {
        lm->InitLvlFollowIndex(true, false);
        return true;
    }
    const bool event = gc->modeGame == MODEGAME::Event;
    const ILevel* list = event ? gc->m_DataLevelEvent.get() : gc->m_DataLevelNormal.get();
    // The current game is the default, so an empty list, or one that does not contain it, plays
    // the same game again.
    TypeMiniGame next = gc->typeMiniGame;
    if (!list || list->Levels.empty()) {
        Log::Warning("PanelCompleteMiniGame: the list is empty, the same mini-game plays again");
    } else {
        const auto& levels = list->Levels;
        for (size_t i = 0; i < levels.size(); ++i) {
            if (levels[i].TypeMiniGame != gc->typeMiniGame) continue;
            // The remainder wraps the end to the start: with 5 entries, index 4 leads to 5 % 5 =
            // 0. The search stops at the first match, so a type listed twice continues from its
            // first place.
            next = levels[(i + 1) % levels.size()].TypeMiniGame;
            break;
        }
    }
    // Kept before SetGamePlay receives the new type; if the start fails it is put back, so a
    // repeat or another try begins from the game just played.
    const TypeMiniGame current = gc->typeMiniGame;
    gc->SetGamePlay(event ? MODEGAME::Event : MODEGAME::SUBMODE, next);
    const bool started = event ? lm->PlayGameHallowinSelect(next) : lm->PlayMiniGameSelect(next);
    if (!started) gc->typeMiniGame = current;
    return started;
}
