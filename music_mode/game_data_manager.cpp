/*
 * Keeps the run's one profile manager and the operations that change its profile and save it.
 * Whichever of Instance and Awake comes first adopts a manager, which records it and loads the
 * profile from PlayerPrefs. Unlocks and ad counts go through records keyed by the shop icon's
 * name, while challenge results reach the game through callbacks that follow an interstitial.
 */
#include "music_mode/game_data_manager.h"

#include "app/es3_key_manager.h"
#include "core/panel_complete_mini_game.h"
#include "engine/core/rx.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/save_store.h"
#include "engine/time/clock.h"
#include "services/ads_manager.h"
#include "services/analytics_manager.h"

using namespace engine;

namespace {
struct Held {
    Ref<GameDataManager> manager;
};
Held& Current() {
    return Engine::CurrentLocal<Held>();
}
}  // namespace

GameDataManager* GameDataManager::Existing() {
    return Current().manager.get();
}

GameDataManager* GameDataManager::Instance() {
    if (GameDataManager* m = Existing()) return m;
    auto* m = GameObject::Create("GameDataManager")->AddComponent<GameDataManager>();
    // Inside a scene or template build its wake waits for the build's end: the profile must be
    // there for whoever asked now.
    m->Adopt();
    return m;
}

const GameDataScripable& GameDataManager::Data() const {
    return gameData ? *gameData : GameDataScripable::Default();
}

void GameDataManager::Awake() {
    Held& held = Current();
    if (held.manager.get() == this) return;  // adopted when it was made
    if (held.manager) {
        // The run already has its manager and profile; a second one would reload over it.
        Destroy(this);
        return;
    }
    Adopt();
}

void GameDataManager::Adopt() {
    // Recorded before anything else, so when this manager's own Awake comes later it finds itself
    // here and doesn't load again.
    Current().manager = this;
    // Only a root object is kept across loads; under a parent, the manager lives as long as that
    // parent.
    if (!gameObject()->transform()->parent()) DontDestroyOnLoad(gameObject());
    LoadData();
    if (isNoTut) {
        SaveStore::Save<bool>(ES3KeyManager::KeyTuTMix, true);
        SaveStore::Save<bool>(ES3KeyManager::KeyTuTSolo, true);
    }
    if (isTest) TestData();
}

void GameDataManager::LoadData() {
    if (!PlayerPrefs::HasKey(kPlayerDataKey)) {
        playerData = PlayerData{};
        Save();
        return;
    }
    std::string text = PlayerPrefs::GetString(kPlayerDataKey);
    if (auto p = PlayerData::FromJson(text)) {
        playerData = std::move(*p);
        return;
    }
    Log::Warning(kUnreadableLog);
    // Copied aside before Save writes the new profile over the old key, so a stop between the two
    // steps can't lose the text. A later unreadable text replaces this copy.
    PlayerPrefs::SetString(kUnreadablePlayerDataKey, text);
    playerData = PlayerData{};
    Save();
}

void GameDataManager::Save() {
    PlayerPrefs::SetString(kPlayerDataKey, playerData.ToJson());
}

void GameDataManager::OnApplicationPause(bool paused) {
    if (paused) Save();
}

void GameDataManager::OnApplicationQuit() {
    Save();
}

void GameDataManager::SetCurTheme(ThemeType t) {
    if (t == playerData.curTheme) return;
    playerData.curTheme = t;
    // Listeners run after the save, when CurTheme already returns the new theme.
    Save();
    OnChangeTheme.Invoke(t);
}

// Raises the saved count straight to the needed one, which is the value HasUnlock tests.
void GameDataManager::Unlock(const std::string& key, int needed, bool unlocked) {
    if (unlocked) return;
    if (SaveDataItem* r = playerData.FindRecord(key))
        r->adsCount = needed;
    else
        playerData.charactersCollection.emplace_back(key, needed);
    Save();
}

bool GameDataManager::CountAd(const std::string& key, int needed, bool unlocked) {
    if (unlocked) return true;
    SaveDataItem* r = playerData.FindRecord(key);
    if (!r) {
        playerData.charactersCollection.emplace_back(key, 0);
        // Fetched after the insertion, with the count at 0, so the shared increment below makes
        // the first ad 1. With 3 needed, a record at 2 becomes 3 and the call returns true; later
        // calls return true without counting.
        r = &playerData.charactersCollection.back();
    }
    r->adsCount += 1;
    Save();
    return r->adsCount >= needed;
}

void GameDataManager::UnlockCharacterItem(const CharacterData* item) {
    if (!item) return;
    Unlock(item->UnlockKey(), item->adsCount, item->HasUnlock());
}

bool GameDataManager::CheckCharacterAdsCount(const CharacterData* item) {
    if (!item) return false;
    return CountAd(item->UnlockKey(), item->adsCount, item->HasUnlock());
}

void GameDataManager::UnlockTheme(const ThemeData* item) {
    if (!item) return;
    Unlock(item->UnlockKey(), item->adsCount, item->HasUnlock());
}

bool GameDataManager::CheckThemeAdsCount(const ThemeData* item) {
    if (!item) return false;
    return CountAd(item->UnlockKey(), item->adsCount, item->HasUnlock());
}

void GameDataManager::ShowRate() {
    if (ratingPanel.IsRated && ratingPanel.IsRated()) return;
    // Lets two showings through: the count goes from 0 to 1 to 2 and then blocks. It rises only
    // after the popup was opened, so the early returns use up nothing.
    if (playerData.showRateCount > 1) return;
    GameObject* panel = ratingPanel.object.get();
    if (!panel || !ratingPanel.ShowPopup) return;  // the popup's scene is gone
    panel->SetActive(true);
    ratingPanel.ShowPopup();
    playerData.showRateCount += 1;
    Save();
}

void GameDataManager::CheckBackHomeShowRate() {
    // Holds the number of earlier returns, so the first and third return home each schedule the
    // popup.
    int before = backHomeCount++;
    if (before == 0 || before == 2) DelayMs(this, kRateDelayMs, [this] { ShowRate(); });
}

// Asks on wins 1, 3, 5 and so on. The result says only that the count is odd, not that a popup
// opened.
bool GameDataManager::CheckWinChallengeShowRate() {
    bool odd = winCount % 2 != 0;
    if (odd) ShowRate();
    return odd;
}

bool GameDataManager::CheckNextDay(int& day) {
    int today = Clock::Now().Day();
    if (playerData.curDayLogin != today) {
        playerData.curDayLogin = today;
        // The count climbs to 7 and then starts over: 6 becomes 7, and 7 becomes 0.
        playerData.dayLoginCount = playerData.dayLoginCount < 7 ? playerData.dayLoginCount + 1 : 0;
        Save();
        day = playerData.dayLoginCount;
        return true;
    }
    day = playerData.dayLoginCount;
    return false;
}

void GameDataManager::OnWinLevelChallenge() {
    // The ad may finish after the manager is gone; the reference is then null and the callback
    // does nothing.
    Ref<GameDataManager> self(this);
    auto done = [self] {
        GameDataManager* m = self.get();
        if (!m) return;
        m->curLevelChallenge += 1;
        // Raised before ActionOnWin, so its handler already sees the new level and win count.
        m->winCount += 1;
        if (m->ActionOnWin) m->ActionOnWin();
    };
    if (AdsManager* ads = AdsManager::Instance())
        ads->ShowInterstitial(done, kPlacementWinChallenge, false, true);
    else
        done();
    AnalyticsManager::LogEvent(kEventWinChallenge);
}

// Takes the same route as a win but leaves curLevelChallenge and winCount unchanged. Without an
// ads manager the callback runs at once, so the handler isn't left waiting.
void GameDataManager::OnLoseLevelChallenge() {
    Ref<GameDataManager> self(this);
    auto done = [self] {
        GameDataManager* m = self.get();
        if (m && m->ActionOnFaild) m->ActionOnFaild();
    };
    if (AdsManager* ads = AdsManager::Instance())
        ads->ShowInterstitial(done, kPlacementLoseChallenge, false, true);
    else
        done();
    AnalyticsManager::LogEvent(kEventLoseChallenge);
}

void GameDataManager::TestData() {
    SaveStore::Save<int>(PanelCompleteMiniGame::kStikerKey, kTestStickers);
}
