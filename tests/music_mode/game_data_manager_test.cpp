// The music mode's profile: its JSON text, unlocks counted by rewarded ads, one manager for the
// whole run, a write after every change (restart and SIGKILL), and unreadable text set aside.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/storage/player_prefs.h"
#include "engine/storage/storage.h"
#include "engine/time/clock.h"
#include "music_mode/game_data_manager.h"
#include "support/harness.h"

using namespace engine;
using testing_support::EngineTest;

namespace {
// Compared as a whole string, so the order of the members and the absence of spaces matter as much
// as the values. A new member in the profile, or a changed default, has to be repeated here.
constexpr const char* kDefaultText =
    R"({"coin":325,"charactersCollection":[],"sound":true,"music":true,"vibration":true,)"
    R"("curTheme":0,"unlockThemes":[],"showRateCount":0,"interDisplayed":0,"curDayLogin":-1,)"
    R"("dayLoginCount":-1})";

// Fixture for the profile. The manager loads its text when it is first asked for, so a test that
// needs particular stored text writes it before the first call to gdm(), and a test that needs a
// reload restarts the engine.
class MusicProfile : public EngineTest {
  protected:
    GameDataManager* gdm() { return GameDataManager::Instance(); }
    std::string Stored() { return PlayerPrefs::GetString(GameDataManager::kPlayerDataKey); }
    // Finds a priced character by the ads it needs; free ones are passed over because they start
    // unlocked. It throws when the data holds no such character, since there would be nothing to
    // return a reference to.
    const CharacterData& Character(int adsNeeded) {
        for (const auto& c : GameDataScripable::Default().charaterDatas)
            if (c.price != 0 && c.adsCount == adsNeeded) return c;
        throw std::runtime_error("no such character");
    }
    // The result is dereferenced at once, so the default data must contain this theme.
    const ThemeData& SnowNight() {
        return *GameDataScripable::Default().FindTheme(ThemeType::SnowNight);
    }
};

// The first call to gdm() is enough to write the text; no change to the profile is needed.
TEST_F(MusicProfile, FirstStartWritesTheDefaultTextAndOnlyFreeItemsAreUnlocked) {
    gdm();
    EXPECT_EQ(Stored(), kDefaultText);
    for (const auto& c : gdm()->Data().charaterDatas)
        EXPECT_EQ(c.HasUnlock(), c.price == 0) << c.displayName;
    for (const auto& [type, t] : gdm()->Data().dataThemDic)
        EXPECT_EQ(t.HasUnlock(), t.price == 0) << t.displayName;
    EXPECT_TRUE(gdm()->playerData.charactersCollection.empty());
}

TEST_F(MusicProfile, OneRewardedUnlockFillsACharacterAndEachAdCountsOneForATheme) {
    const CharacterData& three = Character(3);
    EXPECT_EQ(three.GetAdsCount(), "0/3");
    // One call fills the whole count, from 0/3 to 3/3, unlike a theme, where one call adds a
    // single ad.
    gdm()->UnlockCharacterItem(&three);
    EXPECT_TRUE(three.HasUnlock());
    EXPECT_EQ(three.GetAdsCount(), "3/3");
    gdm()->UnlockCharacterItem(&three);  // already unlocked: no second record
    EXPECT_EQ(gdm()->playerData.charactersCollection.size(), 1u);

    const ThemeData& snow = SnowNight();
    // The steps below are counted for exactly two ads, so other data stops the test here instead
    // of failing in a confusing place.
    ASSERT_EQ(snow.adsCount, 2);
    // The result says whether the theme is unlocked after this ad: 1 of 2 gives false, 2 of 2
    // gives true, and a third call still gives true while the record stays at 2.
    EXPECT_FALSE(gdm()->CheckThemeAdsCount(&snow));
    EXPECT_FALSE(snow.HasUnlock());
    EXPECT_EQ(gdm()->playerData.FindRecord(snow.UnlockKey())->adsCount, 1);
    EXPECT_TRUE(gdm()->CheckThemeAdsCount(&snow));
    EXPECT_TRUE(snow.HasUnlock());
    EXPECT_TRUE(gdm()->CheckThemeAdsCount(&snow));  // unlocked: counts no further
    EXPECT_EQ(gdm()->playerData.FindRecord(snow.UnlockKey())->adsCount, 2);

    // Nothing to unlock is ignored.
    gdm()->UnlockCharacterItem(nullptr);
    EXPECT_FALSE(gdm()->CheckThemeAdsCount(nullptr));
}

TEST_F(MusicProfile, EveryChangeIsWrittenAtOnce) {
    // A change to the profile and a piece of text that must be in storage straight after it.
    struct Case {
        const char* what;
        std::function<void(GameDataManager&)> change;
        const char* expectInText;
    };
    const CharacterData& one = Character(1);
    // The cases run one after another on the same profile without a reset, so each expected piece
    // has to be something the earlier changes do not write. For the day it is the count moving
    // from -1 to 0.
    const std::vector<Case> cases = {
        {"unlock", [&](GameDataManager& m) { m.UnlockCharacterItem(&one); },
         R"({"name":"icon_character_)"},
        {"theme ad", [&](GameDataManager& m) { m.CheckThemeAdsCount(&SnowNight()); },
         R"({"name":"icon_theme_snow_night","adsCount":1})"},
        {"theme", [](GameDataManager& m) { m.SetCurTheme(ThemeType::SnowNight); },
         R"("curTheme":1)"},
        {"day",
         [](GameDataManager& m) {
             int d;
             m.CheckNextDay(d);
         },
         R"("dayLoginCount":0)"},
    };
    for (const auto& c : cases) {
        c.change(*gdm());
        EXPECT_NE(Stored().find(c.expectInText), std::string::npos) << c.what << ": " << Stored();
    }
}

// Default is already the current theme, so the first call is silent; the second is a real change
// and the third repeats it. One event out of three calls is expected.
TEST_F(MusicProfile, TheThemeEventFiresOnlyOnAChange) {
    std::vector<ThemeType> seen;
    gdm()->OnChangeTheme.Add([&](ThemeType t) { seen.push_back(t); });
    gdm()->SetCurTheme(ThemeType::Default);
    gdm()->SetCurTheme(ThemeType::SnowNight);
    gdm()->SetCurTheme(ThemeType::SnowNight);
    EXPECT_EQ(seen, std::vector<ThemeType>{ThemeType::SnowNight});
}

TEST_F(MusicProfile, TheProfileSurvivesARestart) {
    gdm()->UnlockCharacterItem(&Character(2));
    gdm()->SetCurTheme(ThemeType::SnowNight);
    // The restart drops the manager and reopening the storage drops what it held in memory, so the
    // checks below read what was really stored.
    RestartEngine();
    Storage::Reopen();
    EXPECT_TRUE(Character(2).HasUnlock());
    EXPECT_EQ(gdm()->CurTheme(), ThemeType::SnowNight);
}

TEST_F(MusicProfile, TheProfileSurvivesASigkillRightAfterTheChange) {
    // The manager is made before the fork, so the child starts from a copy of a loaded profile and
    // the default text is already written.
    gdm();
    Storage::Close();  // a SQLite connection must not cross a fork
    pid_t pid = fork();
    if (pid == 0) {
        gdm()->CheckThemeAdsCount(&SnowNight());
        gdm()->UnlockCharacterItem(&Character(3));
        // SIGKILL cannot be caught, so no destructor, exit handler or delayed save gets to run.
        // What the parent finds afterwards was written by the two calls themselves.
        raise(SIGKILL);
        // Reached only if the signal could not be raised. _exit leaves without running the
        // parent's test code and clean-up a second time in the child.
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // Proves the child died from the signal and not from an early exit, which would make the
    // checks below meaningless.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    RestartEngine();
    Storage::Reopen();
    EXPECT_TRUE(Character(3).HasUnlock());
    EXPECT_EQ(gdm()->playerData.FindRecord(SnowNight().UnlockKey())->adsCount, 1);
}

TEST_F(MusicProfile, ASecondManagerInALaterSceneKeepsTheRunsProfile) {
    SceneManager::Register("ModeSceneA", 40, [](Scene&) {});
    // This scene brings a manager component of its own, which has to give way to the one already
    // running.
    SceneManager::Register("ModeSceneB", 41, [](Scene&) {
        GameObject::Create("Data")->AddComponent<GameDataManager>();
    });
    SceneManager::LoadScene("ModeSceneA");
    Frames(1);
    GameDataManager* first = gdm();
    // The return count and the challenge level are not part of the stored text, so a manager
    // replaced by a newly loaded one would lose them. That is what tells a surviving manager from
    // a good reload.
    first->CheckBackHomeShowRate();
    first->curLevelChallenge = 4;
    first->UnlockCharacterItem(&Character(1));

    SceneManager::LoadScene("ModeSceneB");
    Frames(2);
    EXPECT_EQ(gdm(), first);
    EXPECT_EQ(gdm()->curLevelChallenge, 4);
    EXPECT_EQ(gdm()->BackHomeCount(), 1);
    EXPECT_TRUE(Character(1).HasUnlock());
    EXPECT_EQ(FindObjectsOfType<GameDataManager>().size(), 1u);
}

TEST_F(MusicProfile, UnreadableTextGivesDefaultsAndIsKeptAside) {
    // In order: no JSON, a list at the root, text for a number, a number for a name, an unknown
    // theme, and a count too big for a 32-bit int (the limit is 2147483647). One bad member is
    // enough to reject the whole text.
    const std::vector<std::string> bad = {
        "not json at all",    "[1,2,3]",
        R"({"coin":"many"})", R"({"charactersCollection":[{"name":7,"adsCount":1}]})",
        R"({"curTheme":9})",  R"({"showRateCount":99999999999})",
    };
    for (const auto& text : bad) {
        // Each text needs a new run, because a manager that has already loaded would not read the
        // stored text again.
        RestartEngine();
        Storage::Reopen();
        PlayerPrefs::SetString(GameDataManager::kPlayerDataKey, text);
        // Cleared for each text, so the log line from the previous one cannot satisfy the check.
        Log::ClearCaptured();
        EXPECT_EQ(gdm()->playerData.ToJson(), kDefaultText) << text;
        EXPECT_EQ(Stored(), kDefaultText) << text;
        EXPECT_EQ(PlayerPrefs::GetString(GameDataManager::kUnreadablePlayerDataKey), text);
        EXPECT_TRUE(Log::Contains(GameDataManager::kUnreadableLog)) << text;
    }
}

TEST_F(MusicProfile, UnknownMembersAreIgnoredAndAbsentOnesKeepDefaults) {
    // Valid text with one unknown member and most of the known ones left out: it is accepted, coin
    // falls back to 325 and dayLoginCount to -1, and nothing is set aside.
    PlayerPrefs::SetString(
        GameDataManager::kPlayerDataKey,
        R"({"curTheme":1,"future":{"x":1},"charactersCollection":[{"name":"k","adsCount":2}]})");
    const PlayerData& p = gdm()->playerData;
    EXPECT_EQ(p.curTheme, ThemeType::SnowNight);
    EXPECT_EQ(p.coin, 325);
    EXPECT_EQ(p.dayLoginCount, -1);
    ASSERT_EQ(p.charactersCollection.size(), 1u);
    EXPECT_EQ(p.charactersCollection[0].adsCount, 2);
    EXPECT_FALSE(PlayerPrefs::HasKey(GameDataManager::kUnreadablePlayerDataKey));
}

TEST_F(MusicProfile, TheRatingPromptShowsOnTheFirstAndThirdReturnAtMostTwice) {
    int shown = 0;
    bool rated = false;
    auto* popup = GameObject::Create("RatePopup");
    popup->SetActive(false);
    // The panel is the popup object, a question whether the user has rated, and the action that
    // shows it. The question reads a local variable by reference, so the test can change the
    // answer later.
    gdm()->ratingPanel = {popup, [&] { return rated; }, [&] { ++shown; }};

    std::vector<int> after;
    for (int i = 0; i < 5; ++i) {
        gdm()->CheckBackHomeShowRate();
        // The prompt comes with a delay after the return, so each round waits a little over a
        // second before counting.
        Seconds(1.1f);
        after.push_back(shown);
    }
    // Running totals after each return: the first shows, the second does not, the third shows, and
    // from then on the stored count of 2 stops the rest.
    EXPECT_EQ(after, (std::vector<int>{1, 1, 2, 2, 2}));
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_EQ(gdm()->playerData.showRateCount, 2);
    gdm()->ShowRate();  // the profile has had its two prompts
    EXPECT_EQ(shown, 2);

    RestartEngine();
    Storage::Reopen();
    gdm()->ratingPanel = {GameObject::Create("RatePopup"), [&] { return rated; }, [&] { ++shown; }};
    // With the count back at zero, having rated is the one thing left that can stop the prompt,
    // and the total stays at 2.
    gdm()->playerData.showRateCount = 0;
    rated = true;
    gdm()->ShowRate();
    EXPECT_EQ(shown, 2);
}

TEST_F(MusicProfile, ThePromptDueAfterTheSceneUnloadedFindsNoPopupAndDoesNothing) {
    int shown = 0;
    auto* popup = GameObject::Create("RatePopup");
    gdm()->ratingPanel = {popup, [] { return false; }, [&] { ++shown; }};
    gdm()->CheckBackHomeShowRate();
    // The popup goes while the prompt is still waiting. When it falls due there is nothing to
    // show, and the showing is not charged to the profile either.
    Destroy(popup);
    Seconds(1.1f);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(gdm()->playerData.showRateCount, 0);
}

TEST_F(MusicProfile, TheLoginDayCountsOncePerDayAndCyclesAfterSeven) {
    // The clock is fixed so the days can be stepped by hand. The first check on 1 March moves the
    // count from -1 to 0 and returns true; a second check on that day returns false and still
    // reports 0.
    Clock::Set(DateTime::FromLocal(2026, 3, 1, 9));
    int day = -5;
    EXPECT_TRUE(gdm()->CheckNextDay(day));
    EXPECT_EQ(day, 0);
    EXPECT_FALSE(gdm()->CheckNextDay(day));
    EXPECT_EQ(day, 0);
    std::vector<int> counts;
    // Nine more days, one check on each: the count climbs from 1 to 7 on 8 March, goes back to 0
    // on the 9th and reaches 1 on the 10th.
    for (int d = 2; d <= 10; ++d) {
        Clock::Set(DateTime::FromLocal(2026, 3, d, 9));
        gdm()->CheckNextDay(day);
        counts.push_back(day);
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0, 1}));
    // Hands the clock back to the system, so the fixed date does not reach other tests.
    Clock::UseSystem();
}
}  // namespace
