#include "core/ui_mini_game.h"

#include <algorithm>

#include "app/sound_controller.h"
#include "core/global_config.h"
#include "core/level_manager.h"
#include "core/manager_game.h"
#include "core/panel_actions.h"
#include "core/ui_element_mini_game.h"
#include "engine/core/random.h"
#include "foundation/holds.h"
#include "foundation/simple_pool.h"
#include "foundation/ui_manager.h"
#include "foundation/utilities.h"
#include "services/ads_manager.h"
#include "services/mrec_banner_controller.h"

using namespace engine;
using namespace panel_actions;

void UIMiniGame::Awake() {
    if (btnClose) btnClose->onClick.AddListener(this, &UIMiniGame::OnClickedBtnClose);
}

void UIMiniGame::Start() {
    UIManager::Ins()->InitOnGame<UIMiniGame>(this);
}

void UIMiniGame::OnEnable() {
    GlobalConfig* gc = GlobalConfig::Ins();
    closing_ = false;
    if (MrecBannerController* zone = MrecBannerController::I()) {
        if (zone->_isShow) {
            zone->HideBanner();
            if (AdsManager* ads = Ads()) ads->ShowBanner();
        }
        zone->ShowBannerNoCapping();
    }
    gc->ModePlay = MODEPLAY::TAPANDHOLD;
    BuildGrid();
    ManagerGame* hub = ManagerGame::Ins();
    SoundController* sound = SoundController::Ins();
    if (gc->isPressMiniGameFromHome) {
        hub->ActivePanel(TYPEPANEL::HomePanel, false, 0);
        sound->PlayMusic(SoundType::Home, 0.6f);
    } else {
        if (gc->isResetSound) {
            gc->isResetSound = false;
            sound->PlayMusic(SoundType::BG_Gameplay, 0.6f);
        }
        sound->SetVolumeMusic(0.6f);
    }
    if (scrollRect) scrollRect->SetEnabled(true);
    // A hold, not the time scale itself: a panel that stops time too (the native-ad panel over the
    // list) keeps it stopped when the list lets go.
    foundation::GamePause().Hold(kPauseHolder);
    frozeTime_ = true;
    isOnClicked = false;
    if (AdsManager* ads = Ads(); ads && ads->IsMrecShow()) ads->HideMRec();
}

void UIMiniGame::OnDisable() {
    ReturnTiles();
    // Switched off or torn down without its close: the level behind must not stay frozen.
    GiveTimeBack();
}

void UIMiniGame::OnDestroy() {
    GiveTimeBack();
}

void UIMiniGame::LateUpdate() {
    FitViewAboveAdZone();
}

// The zone's backdrop and MREC cover the bottom of the screen while it shows: the grid's view
// ends above them, so every tile can be scrolled into sight and tapped.
void UIMiniGame::FitViewAboveAdZone() {
    if (!scrollRect) return;
    RectTransform* view = UiObject::Rect(scrollRect->gameObject());
    Transform* parent = scrollRect->transform()->parent();
    if (!parent) return;
    RectTransform* frame = UiObject::Rect(parent->gameObject());
    Vec3 f[4];
    frame->GetWorldCorners(f);
    const float worldHigh = f[1].y - f[0].y;
    if (worldHigh <= 0) return;
    const float unitsPerWorld = frame->rect().height / worldHigh;
    float bottom = kViewBottom;
    MrecBannerController* zone = MrecBannerController::I();
    RectTransform* backdrop = zone ? zone->_nativeBannerRect.get() : nullptr;
    if (backdrop && backdrop->gameObject()->activeInHierarchy()) {
        Vec3 z[4];
        backdrop->GetWorldCorners(z);
        bottom = std::max(bottom, (z[1].y - f[0].y) * unitsPerWorld + kAboveZone);
    }
    const float current = view->offsetMin().y;
    RectTransform* content = scrollRect->content();
    if (bottom < current && content) {
        // Grown at once under a list scrolled to its end, the view would pull every tile down
        // under the finger: it grows as far as the tiles reach, the rest as they scroll up.
        Vec3 c[4];
        content->GetWorldCorners(c);
        bottom = std::min(current, std::max(bottom, (c[0].y - f[0].y) * unitsPerWorld));
    }
    if (current != bottom) view->SetOffsetMin({view->offsetMin().x, bottom});
}

void UIMiniGame::GiveTimeBack() {
    if (!frozeTime_) return;
    frozeTime_ = false;
    foundation::GamePause().Release(kPauseHolder);
}

void UIMiniGame::Close(float delayTime) {
    closing_ = true;
    GiveTimeBack();
    if (scrollRect) scrollRect->SetEnabled(false);
    if (anim) anim->Play(kStateClose);
    if (GlobalConfig::Ins()->modeGame == MODEGAME::Event)
        if (AdsManager* ads = Ads()) ads->ShowBanner();
    UICanvas::Close(delayTime);
}

void UIMiniGame::OnClickedBtnClose() {
    if (closing_) return;
    Ref<UIMiniGame> self(this);
    LeaveBehindInter(isOnClicked, [self] {
        if (!self) return;
        GlobalConfig* gc = GlobalConfig::Ins();
        ManagerGame* hub = ManagerGame::Ins();
        LevelManager* lm = hub->levelManager.get();
        if (gc->isPressMiniGameFromHome) {
            if (lm) lm->StopExitMiniGame();
            hub->ActivePanel(TYPEPANEL::HomePanel, true, 0);
        } else if (lm && !lm->lvlCurrObj) {
            gc->SetGamePlay(MODEGAME::COREMODE, static_cast<TypeMiniGame>(Random::Range(0, 20)));
            lm->ResetAndStartAgain();
        }
        gc->isPauseGame = false;
        self->Close(0.3f);
    });
}

void UIMiniGame::BuildGrid() {
    GlobalConfig* gc = GlobalConfig::Ins();
    const bool event = gc->modeGame == MODEGAME::Event;
    lvsData = event ? gc->m_DataLevelEvent : gc->m_DataLevelNormal;
    if (objListHalloween) objListHalloween->SetActive(event);
    if (objListMinigame) objListMinigame->SetActive(!event);
    Transform* parent = (event ? tfContainHalloween : tfContainNormal).get();
    if (!lvsData || !parent) return;
    if (scrollRect) {
        RectTransform* rt = UiObject::Rect(parent->gameObject());
        scrollRect->SetContent(rt);
        scrollRect->SetVelocity({0, 0});
        rt->SetAnchoredPosition({0, 0});
    }
    LevelManager* lm = ManagerGame::ExistingLevelManager();
    size_t shown = 0;
    for (const InfoLevel& entry : lvsData->Levels) {
        // An entry nothing can play gets no tile: a tap on it would lead nowhere.
        if (lm && !(event ? lm->FindEventGame(entry.TypeMiniGame)
                          : lm->FindMiniGame(entry.TypeMiniGame))) {
            Log::Warningf("UIMiniGame: no level plays ", TypeMiniGameName(entry.TypeMiniGame),
                          ", its tile is hidden");
            continue;
        }
        if (shown > 0 && shown % kAdEvery == 0 && nativeAds) {
            if (GameUnit* ad = SimplePool::Spawn<GameUnit>(nativeAds, parent)) {
                ad->gameObject()->SetActive(true);
                listNativeAds.push_back(ad);
            }
        }
        auto* tile = SimplePool::Spawn<UIElementMiniGame>(PoolType::UIMiniGame, parent);
        if (!tile) {
            Log::Error("UIMiniGame: no mini-game tile template in the pool");
            return;
        }
        tile->OnInit(entry, *lvsData, false, true);
        miniGameList.push_back(tile);
        ++shown;
    }
}

void UIMiniGame::ReturnTiles() {
    ReturnListTiles(miniGameList, listNativeAds);
}
