#pragma once
// The owner of the music mode's saved profile and designer data. One manager serves the whole
// run (it survives scene changes), so nothing changed in one scene is lost in the next, and the
// profile is written after every change so a kill loses nothing either.
#include <functional>
#include <string>

#include "engine/engine.h"
#include "engine/sdk/event.h"
#include "music_mode/game_data_scripable.h"
#include "music_mode/player_data.h"

// The mode's rating popup as the data manager drives it: set by the scene that builds it.
struct RatingPanel {
    engine::Ref<engine::GameObject> object;  // activated before it opens; gone = no popup
    std::function<bool()> IsRated;
    std::function<void()> ShowPopup;
};

class GameDataManager : public engine::Component {
  public:
    static constexpr const char* kPlayerDataKey = "PlayerData";
    // Where a profile text that could not be read is kept.
    static constexpr const char* kUnreadablePlayerDataKey = "PlayerData_unreadable";
    static constexpr const char* kUnreadableLog =
        "PlayerData could not be read: starting from a new profile, the old text is kept under "
        "PlayerData_unreadable";
    static constexpr const char* kPlacementWinChallenge = "win_challenge_mode";
    static constexpr const char* kPlacementLoseChallenge = "lose_challenge_mode";
    static constexpr const char* kEventWinChallenge = "level_complete_cl";
    static constexpr const char* kEventLoseChallenge = "level_fail_cl";
    static constexpr int kTestStickers = 200;
    static constexpr int kRateDelayMs = 1000;

    // The run's manager, made (on its own object, kept across loads) on first use.
    static GameDataManager* Instance();
    // The run's manager if one exists.
    static GameDataManager* Existing();

    PlayerData playerData;
    const GameDataScripable* gameData = nullptr;  // the shared asset unless a scene sets one
    RatingPanel ratingPanel;
    bool isNoTut = false;
    bool isTest = false;
    std::function<void(int)> OnCountChange;
    engine::sdk::Event<ThemeType> OnChangeTheme;
    int curLevelChallenge = 0;
    int winCount = 0;
    std::function<void()> ActionOnWin;
    std::function<void()> ActionOnFaild;
    // The character the shop tutorial features; null when there is none.
    const CharacterData* characterUnlockTut = nullptr;

    void LoadData();
    void Save();

    ThemeType CurTheme() const { return playerData.curTheme; }
    void SetCurTheme(ThemeType t);

    // A null item is ignored (false from the checks).
    void UnlockCharacterItem(const CharacterData* item);
    bool CheckCharacterAdsCount(const CharacterData* item);
    void UnlockTheme(const ThemeData* item);
    bool CheckThemeAdsCount(const ThemeData* item);

    void ShowRate();
    void CheckBackHomeShowRate();
    bool CheckWinChallengeShowRate();
    bool CheckNextDay(int& day);

    void LoadLevelChallenge() {}
    void OnWinLevelChallenge();
    void OnLoseLevelChallenge();
    void TestData();

    int BackHomeCount() const { return backHomeCount; }
    const GameDataScripable& Data() const;

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

  private:
    void Adopt();
    void Unlock(const std::string& key, int needed, bool unlocked);
    bool CountAd(const std::string& key, int needed, bool unlocked);

    int backHomeCount = 0;
};
