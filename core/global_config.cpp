/*
 * Keeps the current mode and pick, stops sounds on request and decides when to ask for a rating.
 * The rating counter and the first-time flag are saved, so they survive a restart.
 */
#include "core/global_config.h"

#include "app/sound_controller.h"
#include "engine/storage/save_store.h"
#include "services/ads_manager.h"
#include "services/panel_rating.h"
#include "services/remote_config_control.h"

using engine::SaveStore;

::PanelRating* GlobalConfig::PanelRating() const {
    return panelRating.get();
}

void GlobalConfig::SetGamePlay(MODEGAME mode, ::TypeMiniGame type) {
    modeGame = mode;
    typeMiniGame = type;
}

void GlobalConfig::OffSound() {
    SoundController* s = SoundController::Ins();
    s->PauseSound();
    s->StopSound();
}

int GlobalConfig::playTimesCallRate() const {
    return SaveStore::Load<int>(kPlayTimesCallRateKey, 0);
}
void GlobalConfig::SetPlayTimesCallRate(int v) {
    SaveStore::Save<int>(kPlayTimesCallRateKey, v);
}

// With a remote value of 5, calls 1 to 4 only count. Call 5 sets the first-time flag and asks;
// from then on, two calls make a turn.
void GlobalConfig::CheckShowRate() {
    SetPlayTimesCallRate(playTimesCallRate() + 1);
    int n = playTimesCallRate();
    int64_t r = RemoteConfigControl::ValueOrDefault(EnumRemoteVarible::level_show_rate).AsLong();
    if (n >= r && !SaveStore::Load<bool>(GLOBALSTRING::ShowRatingFirst, false)) {
        SaveStore::Save<bool>(GLOBALSTRING::ShowRatingFirst, true);
        // Lifts the count past the `< 2` test below, even if the remote value is 1.
        SetPlayTimesCallRate(3);
    }
    if (playTimesCallRate() < 2) return;
    if (!SaveStore::Load<bool>(GLOBALSTRING::ShowRatingFirst, false)) return;
    // Cleared before the checks below, so a turn without a prompt is spent too.
    SetPlayTimesCallRate(0);
    ::PanelRating* rating = panelRating.get();
    if (!rating) {
        engine::Log::Warning("GlobalConfig: no rating prompt in the scene");
        return;
    }
    if (rating->IsRated()) return;
    if (!AdsManager::IsShowInter()) AdsManager::SetIsShowInter(true);
    rating->ShowIfSatisfiedCondition(true);
}

void GlobalConfig::Start() {
    SoundController::Ins()->PlayMusic(SoundType::BG_Gameplay, 0.0f);
    engine::Log::SetEnabled(true);
}
