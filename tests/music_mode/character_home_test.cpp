// The home band: four different sounds drawn at random, played together bar after bar on one
// clock, silenced and brought back by the music switch; short or long bands do not break it.
#include <set>

#include "app/music_manager.h"
#include "engine/storage/player_prefs.h"
#include "foundation/observer.h"
#include "foundation/observer_name.h"
#include "music_mode/screens/character_home.h"
#include "support/game_driver.h"

using namespace engine;

namespace {

// Fixture that builds a band from code and reads back what it drew. A band takes its sounds from
// bobziDatabases and fills one Character per spot, so a test chooses both counts and then inspects
// intKeys, bobziData and the audio sources.
class HomeBand : public GameDriver {
  protected:
    CharacterHome* Band(int characters, int sounds) {
        GameObject* g = GameObject::Create("Band");
        // The object stays inactive until both lists are filled, so the band does not come to life
        // with missing characters or sounds. Activating it earlier would start it on empty lists.
        g->SetActive(false);
        auto* band = g->AddComponent<CharacterHome>();
        const auto& all = bobzi::AllDatabases();
        // The count is capped at the number of databases that exist, so asking for 8 when there
        // are fewer takes them all instead of running past the end.
        band->bobziDatabases.assign(all.begin(),
                                    all.begin() + std::min<size_t>(sounds, all.size()));
        for (int i = 0; i < characters; ++i) {
            GameObject* spot = GameObject::Create("Spot" + std::to_string(i), g->transform());
            auto* c = spot->AddComponent<Character>();
            c->animParent = GameObject::Create("Figure", spot->transform())->transform();
            band->characters.push_back(c);
        }
        g->SetActive(true);
        Frames(2);
        return band;
    }
    // Collects the sounds as a set of pointers, so a sound drawn twice counts once and a character
    // without a sound adds nothing. A size equal to the number of characters therefore means no
    // repeat and no silent place.
    static std::set<const BobziDatabase*> Sounds(CharacterHome* b) {
        std::set<const BobziDatabase*> s;
        for (auto& c : b->characters)
            if (c->bobziData) s.insert(c->bobziData.get());
        return s;
    }
    // Judged by whether the first audio source's object is active in the hierarchy, not by volume
    // or playback. A character without sources counts as silent.
    static bool Audible(Character* c) {
        return !c->audioSource.empty() && c->audioSource[0]->gameObject()->activeInHierarchy();
    }
};

TEST_F(HomeBand, FourDifferentSoundsPlayTogetherBarAfterBar) {
    ASSERT_GE(bobzi::AllDatabases().size(), 4u);
    // The draw is random, so one run could miss a repeat by luck; five fresh bands make that less
    // likely.
    for (int run = 0; run < 5; ++run) {
        CharacterHome* b = Band(4, int(bobzi::AllDatabases().size()));
        EXPECT_EQ(Sounds(b).size(), 4u) << "no sound twice";
        for (int i = 0; i < 4; ++i) {
            EXPECT_GE(b->intKeys[i], 0);
            EXPECT_LT(b->intKeys[i], int(b->bobziDatabases.size()));
        }
        Destroy(b->gameObject());
        Frames(1);
    }
    CharacterHome* b = Band(4, 8);
    // Half a second past the third bar line puts the check inside the fourth bar, away from the
    // moment of the restart.
    Seconds(3 * CharacterHome::kBarSeconds + 0.5f);
    const int64_t start = b->characters[0]->BarStart();
    // BarStart is compared in samples at 48000 per second: if a bar lasted 4 seconds it would be
    // 192000 samples, and the fourth bar would start at 576000.
    const int64_t bar = int64_t(CharacterHome::kBarSeconds * 48000);
    EXPECT_GE(start, 3 * bar) << "a fourth bar started for the whole band";
    for (auto& c : b->characters) {
        EXPECT_FALSE(c->playComplete) << "restarted with the others";
        EXPECT_TRUE(c->Audio() && c->Audio()->isPlaying()) << "on its next loop";
        EXPECT_EQ(c->BarStart(), start) << "in step on the band's clock";
    }
}

TEST_F(HomeBand, TheMusicSwitchSilencesTheBandAndBringsItBack) {
    CharacterHome* b = Band(4, 8);
    for (auto& c : b->characters)
        EXPECT_TRUE(Audible(c.get()));
    MusicManager::SetmusicTurn(false);
    // Storing the switch and announcing it are two steps; the band is checked after both.
    CorvaBase::DesignPattern::Observer::Instance()->Notify(ObserverName::ClickTurnMusic);
    for (auto& c : b->characters)
        EXPECT_FALSE(Audible(c.get()));
    MusicManager::SetmusicTurn(true);
    CorvaBase::DesignPattern::Observer::Instance()->Notify(ObserverName::ClickTurnMusic);
    for (auto& c : b->characters)
        EXPECT_TRUE(Audible(c.get()));

    // Stored off before the home opens: the band starts silent.
    Destroy(b->gameObject());
    Frames(1);
    // No notification follows this time, so the new band has to read the stored switch itself when
    // it starts.
    MusicManager::SetmusicTurn(false);
    b = Band(4, 8);
    for (auto& c : b->characters)
        EXPECT_FALSE(Audible(c.get()));
}

TEST_F(HomeBand, FewerSoundsThanCharactersOrAWiderBandStayInRange) {
    // Three sounds for four characters: the first three places get different sounds and the last
    // one gets none, rather than a repeat or an index past the list.
    CharacterHome* few = Band(4, 3);
    EXPECT_EQ(Sounds(few).size(), 3u);
    EXPECT_FALSE(few->characters[3]->CharacterIsActive()) << "the fourth stays silent";
    Seconds(2 * CharacterHome::kBarSeconds);
    EXPECT_TRUE(few->characters[0]->SoundIsPlay()) << "the rest keep playing bar after bar";

    CharacterHome* wide = Band(6, 8);
    ASSERT_EQ(wide->intKeys.size(), 6u) << "a place for every character";
    // The first four places must differ; the two beyond them just need a sound. The size assertion
    // above keeps this iterator range valid.
    std::set<int> drawn(wide->intKeys.begin(), wide->intKeys.begin() + 4);
    EXPECT_EQ(drawn.size(), 4u);
    for (auto& c : wide->characters)
        EXPECT_TRUE(c->CharacterIsActive());
}

}  // namespace
