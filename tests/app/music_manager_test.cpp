// The music mode's sound manager: its own switches and volumes, a growing set of effect
// sources, one manager for the run, and music that waits paused while the switch is off.
#include "app/music_manager.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/button.h"
#include "support/harness.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// The tests put a MusicManager on a game object, ask it for music or effects, and judge the result
// by its AudioSources rather than by what it reports. Its switches and volumes live in
// PlayerPrefs, so they can be set before a manager exists and survive an engine restart. The
// stored switches are inverted: 0 means on and 1 means off, which is why an empty store reads as
// on.
class MusicManagerTest : public EngineTest {
  protected:
    MusicManager* Make(const std::string& name = "MusicManager") {
        return GameObject::Create(name)->AddComponent<MusicManager>();
    }
    static AudioClipPtr Clip(const std::string& name) { return AudioClips::Get(name); }
};

TEST_F(MusicManagerTest, AFreshInstallReadsOnAndFullVolumes) {
    MusicManager* m = Make();
    EXPECT_TRUE(MusicManager::musicTurn());
    EXPECT_TRUE(MusicManager::soundTurn());
    // The master volume has its own scale: 0 is its full level and MIN_VALUE all but mutes, while
    // the other two are full at 1.
    EXPECT_EQ(m->MasterVolume(), 0.0f);
    EXPECT_EQ(m->MusicVolume(), 1.0f);
    EXPECT_EQ(m->SoundVolume(), 1.0f);
    // Reading a default does not store it. The keys appear with the first PlayMusic.
    EXPECT_FALSE(PlayerPrefs::HasKey(MusicManager::MUSIC_KEY));
    m->PlayMusic(m->homeMusic);
    for (const char* key :
         {MusicManager::MASTER_KEY, MusicManager::MUSIC_KEY, MusicManager::SOUND_KEY})
        EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
}

TEST_F(MusicManagerTest, SwitchesStoredOffSilenceTheirSources) {
    struct Case {
        const char* what;
        int musicTurn, soundTurn;
        MusicManager::SourceAudio source;
        bool heard;
    };
    // The two numbers are the stored values, so 0 is on and 1 is off. Each row with a switch off
    // leaves the other one on, which shows that each source obeys its own switch.
    const Case cases[] = {
        {"click, sound on", 0, 0, MusicManager::SourceAudio::Sound, true},
        {"click, sound off", 0, 1, MusicManager::SourceAudio::Sound, false},
        {"effect, sound off", 0, 1, MusicManager::SourceAudio::Effect, false},
        {"music one-shot, music off", 1, 0, MusicManager::SourceAudio::Music, false},
        {"music one-shot, music on", 0, 1, MusicManager::SourceAudio::Music, true},
    };
    MusicManager* m = Make();
    for (const Case& c : cases) {
        // The keys are written behind the manager's back, so it has to read them at the moment it
        // plays; one manager serves all rows.
        PlayerPrefs::SetInt(MusicManager::kMusicTurnKey, c.musicTurn);
        PlayerPrefs::SetInt(MusicManager::kSoundTurnKey, c.soundTurn);
        // A clip still sounding from the row before would count as heard in this one.
        m->musicSource->Stop();
        m->soundSource->Stop();
        for (auto& s : m->effectSource)
            s->Stop();
        m->PlayOneShot(m->sfx_ClickButton, c.source);
        // Every source is asked, so a sound that came out of the wrong one fails a silent row too.
        bool any = m->musicSource->isPlaying() || m->soundSource->isPlaying();
        for (auto& s : m->effectSource)
            any = any || s->isPlaying();
        EXPECT_EQ(any, c.heard) << c.what;
    }
}

TEST_F(MusicManagerTest, MusicAskedForWithMusicOffWaitsPausedAndResumesWhenSwitchedOn) {
    MusicManager::SetmusicTurn(false);
    MusicManager* m = Make();
    m->PlayMusic(m->homeMusic);
    Seconds(1.0f);
    EXPECT_FALSE(m->IsMusicPlaying());
    // The clip is assigned even though nothing sounds, which gives UnPauseMusic something to
    // resume.
    EXPECT_EQ(m->musicSource->clip(), m->homeMusic);
    MusicManager::SetmusicTurn(true);
    // The switch is a static setter, and the test follows it with UnPauseMusic on the manager to
    // start the waiting track.
    m->UnPauseMusic();
    Seconds(1.0f);
    EXPECT_TRUE(m->IsMusicPlaying());
    // The sample position shows that playback really moves on, which isPlaying alone would not.
    EXPECT_GT(m->musicSource->timeSamples(), 0);
}

TEST_F(MusicManagerTest, MusicStartsHalfASecondAfterItIsAskedFor) {
    MusicManager* m = Make();
    m->PlayMusic(m->homeMusic);
    // The position is still 0 at 0.45 s and has moved by 0.65 s, which brackets the half-second
    // delay.
    Seconds(0.45f);
    EXPECT_EQ(m->musicSource->timeSamples(), 0);
    Seconds(0.2f);
    EXPECT_GT(m->musicSource->timeSamples(), 0);
}

TEST_F(MusicManagerTest, OverlappingEffectsGrowTheSourcesAndReuseTheFirstIdleOne) {
    MusicManager* m = Make();
    for (int i = 0; i < 2; ++i)
        m->effectSource.push_back(
            GameObject::Create("Fx", m->transform())->AddComponent<AudioSource>());
    ASSERT_EQ(m->effectSource.size(), 3u);
    auto longClip = AudioClips::Get("Boom_Long");
    // The clip is long enough that none ends during the loop, so five effects need five sources:
    // the three present and two added.
    for (int i = 0; i < 5; ++i)
        m->PlayOneShot(longClip, MusicManager::SourceAudio::Effect);
    EXPECT_EQ(m->effectSource.size(), 5u);
    m->effectSource[1]->Stop();
    m->effectSource[3]->Stop();
    // Sources 1 and 3 are idle, and the search goes in list order, so 1 is returned and nothing is
    // added.
    EXPECT_EQ(m->GetSourceCanUse(), m->effectSource[1].get());
    EXPECT_EQ(m->effectSource.size(), 5u);
}

TEST_F(MusicManagerTest, TheFirstManagerServesEveryLaterScene) {
    MusicManager* first = Make("First");
    first->PlayMusic(first->homeMusic);
    Seconds(1.0f);
    // A Ref turns false once its object is destroyed, where a plain pointer would dangle. The
    // frame below lets the destruction take effect.
    Ref<GameObject> second = GameObject::Create("Second");
    second->AddComponent<MusicManager>();
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(MusicManager::Instance(), first);
    EXPECT_TRUE(first->IsMusicPlaying());
}

TEST_F(MusicManagerTest, StoredVolumesReachTheSources) {
    MusicManager* m = Make();
    m->SetMusicVolume(0.5f);
    m->SetSoundVolume(0.25f);
    EXPECT_FLOAT_EQ(m->musicSource->volume(), 0.5f);
    EXPECT_FLOAT_EQ(m->soundSource->volume(), 0.25f);
    // The master level scales the sources on top of their own volumes, so the music source drops
    // from 0.5 to almost nothing.
    m->SetMasterVolume(MusicManager::MIN_VALUE);
    EXPECT_LT(m->musicSource->volume(), 0.001f);
    // Restarted, the stored values apply from the start.
    RestartEngine();
    // The old pointer belongs to the engine before the restart, so a new manager is made. Only the
    // music source was checked for the master level above, so the sound source is checked now.
    m = Make();
    EXPECT_LT(m->soundSource->volume(), 0.001f);
}

TEST_F(MusicManagerTest, AClickSoundNeedsNoManagerToBeSafe) {
    auto* go = GameObject::Create("Button");
    auto* button = go->AddComponent<ui::Button>();
    go->AddComponent<PlaySoundOnClick>()->sound = Clip("Click");
    button->onClick.Invoke();  // no manager yet: nothing
    // The click component is older than the manager, so it has to look for one at each click
    // instead of once at its start.
    MusicManager* m = Make();
    button->onClick.Invoke();
    EXPECT_TRUE(m->soundSource->isPlaying());
}

}  // namespace
