// The core game's sound manager: the three saved switches, effects on their sources, music,
// fades and haptic pulses, seen through the audio sources and the recorded pulses.
#include "app/sound_controller.h"

#include <set>

#include "app/sound_infor.h"
#include "engine/audio/recipes.h"
#include "engine/device/haptics.h"
#include "engine/storage/save_store.h"
#include "support/harness.h"

using testing_support::ExpectError;

using namespace engine;
using testing_support::EngineTest;

namespace {

// The tests call the one SoundController and read the outcome from its audio sources, SaveStore,
// the log and the list of recorded haptic pulses. Taps, other effects, second-channel effects and
// music each have a source of their own, so where a sound lands can be checked as well as whether
// it plays. The controller is fetched through sc() at each use, because a pointer kept across
// RestartEngine would belong to the old engine.
class AppSound : public EngineTest {
  protected:
    SoundController* sc() { return SoundController::Ins(); }
    // A missing source or clip gives an empty name, so a comparison fails with a readable text
    // instead of a null access.
    static std::string ClipName(const Ref<AudioSource>& s) {
        return s && s->clip() ? s->clip()->name() : std::string();
    }
    static size_t Pulses() { return Haptics::Played().size(); }
};

TEST_F(AppSound, AFreshInstallHasEverySwitchOnAndSavesThem) {
    SoundController* s = sc();
    EXPECT_TRUE(s->IsSoundOn());
    EXPECT_TRUE(s->IsMusicOn());
    EXPECT_TRUE(s->IsVibrationOn());
    // The fallback is false, so true can only come from a stored value.
    EXPECT_TRUE(SaveStore::Load<bool>("sound", false)) << "written back when it wakes";
    EXPECT_TRUE(SaveStore::Load<bool>("music", false));
    for (auto* src : {s->soundSource.get(), s->soundSourceTap.get(), s->soundSource2.get(),
                      s->musicSource.get()})
        EXPECT_TRUE(src && src->enabled());
    // Before any music is asked for, the current music is an effect value that no music clip has.
    EXPECT_EQ(s->SoundMusicCurr(), SoundType::SFX_Wrong);
}

TEST_F(AppSound, SwitchesAreSavedAndReadBackAfterARestart) {
    struct Case {
        const char* key;
        // The functions take the controller as an argument rather than capturing it, since each
        // row restarts the engine twice.
        std::function<void(SoundController*, bool)> set;
        std::function<bool(SoundController*)> get;
    };
    const Case cases[] = {
        {"sound", [](SoundController* s, bool on) { s->SetSoundOn(on); },
         [](SoundController* s) { return s->IsSoundOn(); }},
        {"music", [](SoundController* s, bool on) { s->SetMusicOn(on); },
         [](SoundController* s) { return s->IsMusicOn(); }},
        {"vibration", [](SoundController* s, bool on) { s->SetVibrationOn(on); },
         [](SoundController* s) { return s->IsVibrationOn(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        c.set(sc(), false);
        // The fallback is the opposite of what was set, so false proves that the switch was saved.
        EXPECT_FALSE(SaveStore::Load<bool>(c.key, true));
        RestartEngine();
        EXPECT_FALSE(c.get(sc()));
        // Switching back on tests the other value and leaves each switch on for the rows and
        // checks that follow.
        c.set(sc(), true);
        RestartEngine();
        EXPECT_TRUE(c.get(sc()));
    }
    sc()->SetSoundOn(false);
    RestartEngine();
    EXPECT_FALSE(sc()->soundSource->enabled()) << "a saved off switch disables the sources";
    EXPECT_FALSE(sc()->soundSourceTap->enabled());
    EXPECT_FALSE(sc()->soundSource2->enabled());
    // The sound switch covers the three effect sources only; music keeps its own.
    EXPECT_TRUE(sc()->musicSource->enabled());
    sc()->SetVibrationOn(false);
    EXPECT_TRUE(Log::Contains("Haptic False"));
}

TEST_F(AppSound, WithSoundOffNothingPlaysAndNoPulseIsFelt) {
    sc()->SetSoundOn(false);
    // The tap has its own source and the other two share the effect source, so with both calls all
    // three effect sources are covered.
    for (SoundType t : {SoundType::SFX_Tapbutton, SoundType::SFX_Win, SoundType::SFX_Bomb}) {
        sc()->PlayOneShot(t, 1);
        sc()->PlayOneShot2(t, 1);
    }
    EXPECT_FALSE(sc()->soundSource->isPlaying());
    EXPECT_FALSE(sc()->soundSourceTap->isPlaying());
    EXPECT_FALSE(sc()->CheckSoundSource2Play());
    // Vibration is on by default, so it is the sound switch that holds back the tap's pulse here.
    EXPECT_EQ(Pulses(), 0u);
}

TEST_F(AppSound, TheTapSoundPlaysOnTheTapSourceWithALightPulseWhenVibrationIsOn) {
    // With vibration off the tap is still heard; only its pulse is dropped.
    sc()->SetVibrationOn(false);
    sc()->PlayOneShot(SoundType::SFX_Tapbutton, 1);
    EXPECT_TRUE(sc()->soundSourceTap->isPlaying());
    EXPECT_FALSE(sc()->soundSource->isPlaying());
    EXPECT_EQ(Pulses(), 0u);

    sc()->SetVibrationOn(true);
    sc()->PlayOneShot(SoundType::SFX_Tapbutton, 1);
    ASSERT_EQ(Pulses(), 1u);
    EXPECT_EQ(Haptics::Played()[0], HapticImpact::Light);
    EXPECT_TRUE(Log::Contains("PlayHaptic"));
    // Neither another effect on the first call nor the tap on the second-source call adds a pulse.
    sc()->PlayOneShot(SoundType::SFX_Win, 1);
    sc()->PlayOneShot2(SoundType::SFX_Tapbutton, 1);
    EXPECT_EQ(Pulses(), 1u) << "only the tap on the effect call pulses";
    sc()->PlayHaptic(HapticPreset::MediumImpact);
    EXPECT_EQ(Haptics::Played().back(), HapticImpact::Medium);
}

TEST_F(AppSound, AScaleZeroOneShotSilencesTheEffectSourceUntilTheNextCall) {
    sc()->PlayOneShot(SoundType::SFX_Drill, 1);
    EXPECT_TRUE(sc()->soundSource->isPlaying());
    EXPECT_FLOAT_EQ(sc()->soundSource->volume(), 1.0f);
    // The scale is written to the source's own volume, not just to the new sound. That is why the
    // drill still playing from the first call goes silent too, and why the next call with scale 1
    // brings the source back.
    sc()->PlayOneShot(SoundType::SFX_Drill, 0);
    EXPECT_FLOAT_EQ(sc()->soundSource->volume(), 0.0f) << "what still sounds is cut";
    sc()->PlayOneShot(SoundType::SFX_Bomb, 1);
    EXPECT_FLOAT_EQ(sc()->soundSource->volume(), 1.0f);
    sc()->SetVolumeSound(0.3f);
    EXPECT_FLOAT_EQ(sc()->soundSource->volume(), 0.3f);
}

TEST_F(AppSound, SecondSourceStopPauseAndContinue) {
    sc()->PlayOneShot2(SoundType::SFX_Lead_a, 0.5f);
    EXPECT_TRUE(sc()->CheckSoundSource2Play());
    EXPECT_FLOAT_EQ(sc()->soundSource2->volume(), 0.5f);
    sc()->PlayOneShot(SoundType::SFX_Saw, 1);
    // Pausing covers both sources, while ContinueSound below brings back only the first. A
    // second-source sound has to be asked for again.
    sc()->PauseSound();
    EXPECT_FALSE(sc()->soundSource->isPlaying());
    EXPECT_FALSE(sc()->CheckSoundSource2Play());
    sc()->ContinueSound();
    EXPECT_TRUE(sc()->soundSource->isPlaying());
    EXPECT_FALSE(sc()->CheckSoundSource2Play()) << "only the effect source resumes";
    sc()->StopSound2();
    sc()->StopSound();
    EXPECT_FALSE(sc()->soundSource->isPlaying());
}

TEST_F(AppSound, AMissingClipIsLoggedAndNothingPlays) {
    ExpectError("SoundCollection does not have SFX_Bomb");
    ExpectError("SoundCollection does not have SFX_Win");
    // Removing the entry from the table in memory is enough to make the clip missing. SFX_Win
    // needs no such step, because PlayMusic searches the music table, which holds only Home and
    // BG_Gameplay.
    sc()->effectSoundData.soundCollection.erase(SoundType::SFX_Bomb);
    sc()->PlayOneShot(SoundType::SFX_Bomb, 1);
    EXPECT_TRUE(Log::Contains("SoundCollection does not have SFX_Bomb"));
    EXPECT_FALSE(sc()->soundSource->isPlaying());
    sc()->PlayMusic(SoundType::SFX_Win, 0.6f);
    EXPECT_TRUE(Log::Contains("SoundCollection does not have SFX_Win"));
    EXPECT_FALSE(sc()->musicSource->isPlaying());
}

TEST_F(AppSound, HomeMusicAskedTwiceKeepsPlayingGameplayMusicRestarts) {
    sc()->PlayMusic(SoundType::Home, 0.6f);
    EXPECT_EQ(ClipName(sc()->musicSource), "Home");
    Seconds(0.5f);
    // The position is kept so that the second request can be shown to carry on from it while still
    // applying its new volume.
    float t = sc()->musicSource->time();
    EXPECT_GT(t, 0.3f);
    sc()->PlayMusic(SoundType::Home, 0.4f);
    EXPECT_GE(sc()->musicSource->time(), t) << "no restart";
    EXPECT_FLOAT_EQ(sc()->musicSource->volume(), 0.4f);

    sc()->PlayMusic(SoundType::BG_Gameplay, 0.6f);
    Seconds(0.5f);
    // Without a restart the position would be near 0.5 s by now, far above the limit below.
    sc()->PlayMusic(SoundType::BG_Gameplay, 0.6f);
    EXPECT_LT(sc()->musicSource->time(), 0.1f) << "restarted";
    EXPECT_EQ(sc()->SoundMusicCurr(), SoundType::BG_Gameplay);
    EXPECT_TRUE(sc()->IsPlayingMusic());
    // The source is still running here; zero volume alone makes the controller report no music.
    sc()->SetVolumeMusic(0);
    EXPECT_FALSE(sc()->IsPlayingMusic());
}

TEST_F(AppSound, MusicAskedForWhileOffStartsWhenSwitchedOn) {
    int called = 0;
    sc()->OnOffMusicGame = [&] { ++called; };
    sc()->SetMusicOn(false);
    // The clip is set although the source is disabled, so switching on later has something to
    // start. The volume asked for is 0, yet the music comes on at 0.6.
    sc()->PlayMusic(SoundType::BG_Gameplay, 0);
    EXPECT_EQ(ClipName(sc()->musicSource), "BG_Gameplay");
    EXPECT_FALSE(sc()->musicSource->enabled());
    EXPECT_FALSE(sc()->musicSource->isPlaying());
    sc()->SetMusicOn(true);
    EXPECT_TRUE(sc()->musicSource->isPlaying());
    EXPECT_FLOAT_EQ(sc()->musicSource->volume(), 0.6f);
    EXPECT_FLOAT_EQ(sc()->soundSourceTap->volume(), 1.0f);
    // One switch off and one switch on have called the action once in total.
    EXPECT_EQ(called, 1);

    sc()->SetMusicOn(false);
    sc()->musicSource->SetEnabled(true);  // as the scene might leave it
    // The source is enabled again, so only the controller's own flag can keep the music from
    // starting now.
    sc()->SetIsMusicOn(false);
    sc()->PlayMusic(SoundType::Home, 0.6f);
    EXPECT_FALSE(sc()->musicSource->isPlaying()) << "music off: only set to loop";
    EXPECT_TRUE(sc()->musicSource->loop());
}

TEST_F(AppSound, APausedMusicSourceWithVolumeCountsAsPlaying) {
    sc()->PlayMusic(SoundType::Home, 0.6f);
    sc()->musicSource->Pause();
    EXPECT_FALSE(sc()->musicSource->isPlaying());
    // The controller's answer follows the volume, so it differs from isPlaying on the source. Code
    // that must know whether the music is paused has to ask the source.
    EXPECT_TRUE(sc()->IsPlayingMusic());
}

TEST_F(AppSound, ChangeBackgroundMusicFadesToTheNewClipAndPlaysItOnce) {
    sc()->PlayMusic(SoundType::BG_Gameplay, 0.6f);
    auto next = sc()->musicData.GetSound(SoundType::Home);
    // The old track fades out for about a second, the clip is swapped, and the new one fades in
    // for about as long. The checks fall at 0.5 s, 1.1 s and 2.2 s: still the old clip, the new
    // clip, and the full 0.8.
    sc()->ChangeBackgroundMusic(next, 0.8f, false);
    Seconds(0.5f);
    EXPECT_EQ(ClipName(sc()->musicSource), "BG_Gameplay") << "still fading out";
    EXPECT_LT(sc()->musicSource->volume(), 0.6f);
    Seconds(0.6f);
    EXPECT_EQ(ClipName(sc()->musicSource), "Home");
    EXPECT_FALSE(sc()->musicSource->loop());
    Seconds(1.1f);
    EXPECT_NEAR(sc()->musicSource->volume(), 0.8f, 1e-3);
    EXPECT_TRUE(sc()->musicSource->isPlaying());
    // The new clip has already been running for about a second, so its whole length and half a
    // second more is well past its end.
    Seconds(next->length() + 0.5f);
    EXPECT_FALSE(sc()->musicSource->isPlaying()) << "played once";
}

TEST_F(AppSound, AClipThatNeverLoadsLeavesTheMusicAsItIs) {
    ExpectError("Music clip Broken did not load; the music stays as it is");
    sc()->PlayMusic(SoundType::Home, 0.6f);
    sc()->ChangeBackgroundMusic(AudioClip::CreateFailed("Broken"), 0.8f, true);
    // The wait has to outlast the time the controller gives a clip to load. The volume checked
    // after it shows that no half-done fade is left behind.
    Seconds(6.0f);
    EXPECT_TRUE(Log::Contains("did not load"));
    EXPECT_EQ(ClipName(sc()->musicSource), "Home");
    EXPECT_FLOAT_EQ(sc()->musicSource->volume(), 0.6f);
}

TEST_F(AppSound, MusicWithAFinishActionRunsItWhenTheTrackEnds) {
    int finished = 0;
    // A looping track has no end, so the action would have nothing to wait for. This overload
    // takes the action in place of a volume.
    sc()->musicSource->SetLoop(false);
    sc()->PlayMusic(SoundType::Home, [&] { ++finished; });
    ASSERT_TRUE(sc()->musicSource->isPlaying());
    float len = sc()->musicSource->clip()->length();
    // The two checks fall half a second before and half a second after the end of the track.
    Seconds(len - 0.5f);
    EXPECT_EQ(finished, 0);
    Seconds(1.0f);
    EXPECT_EQ(finished, 1);
}

TEST_F(AppSound, EveryCatalogueValueHasADistinctSynthesizedClip) {
    std::set<std::string> names;
    std::set<const AudioClip*> clips;
    // The cast walks the values from 0 up to the count, so the catalogue must stay without gaps: a
    // value with no name fails the test at its number.
    for (int i = 0; i < kSoundTypeCount; ++i) {
        auto t = SoundType(i);
        std::string name = SoundTypeName(t);
        ASSERT_FALSE(name.empty()) << i;
        names.insert(name);
        // Just two values are music and live in their own table. A new music value has to be added
        // here, and the table sizes checked below change with it.
        bool music = t == SoundType::BG_Gameplay || t == SoundType::Home;
        const SoundData& table = music ? sc()->musicData : sc()->effectSoundData;
        AudioClipPtr clip = table.GetSound(t);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->name(), name);
        EXPECT_GT(clip->length(), 0.0f) << name;
        // The recipes tell music from effects by name alone, so that rule has to agree with the
        // table the clip is stored in.
        EXPECT_EQ(recipes::IsMusicName(name), music) << name;
        // Clips are collected by address, which catches two names that share one clip. The names
        // are collected too and catch two values with one name.
        clips.insert(clip.get());
    }
    EXPECT_EQ(names.size(), size_t(kSoundTypeCount));
    EXPECT_EQ(clips.size(), size_t(kSoundTypeCount));
    // The exact sizes show that neither table holds an extra entry, such as an effect filed under
    // music as well.
    EXPECT_EQ(sc()->musicData.soundCollection.size(), 2u);
    EXPECT_EQ(sc()->effectSoundData.soundCollection.size(), size_t(kSoundTypeCount - 2));
    EXPECT_STREQ(SoundTypeName(SoundType::SFX_Message), "SFX_Message");
    // A value outside the catalogue gives an empty text, not null, so callers can compare the
    // result without a null check.
    EXPECT_STREQ(SoundTypeName(SoundType(110)), "");

    // Wins, losses and taps sound like what they are.
    using recipes::Effect;
    EXPECT_EQ(recipes::PlanEffect("SFX_Win").kind, Effect::Win);
    EXPECT_EQ(recipes::PlanEffect("SFX_Lose").kind, Effect::Lose);
    EXPECT_EQ(recipes::PlanEffect("SFX_Tapbutton").kind, Effect::Click);
    EXPECT_GT(sc()->musicData.GetSound(SoundType::Home)->length(),
              sc()->effectSoundData.GetSound(SoundType::SFX_Win)->length());
}

TEST_F(AppSound, KeyTextsMatchTheSavedSwitches) {
    // These texts are the keys under which the switches are saved. Changing one would make the
    // controller miss the values already stored on a device.
    EXPECT_STREQ(PlayerPrefParameter::SOUND, "sound");
    EXPECT_STREQ(PlayerPrefParameter::MUSIC, "music");
    EXPECT_STREQ(PlayerPrefParameter::VIBRATION, "vibration");
    SoundInfor info;
    EXPECT_EQ(info.audioClip, nullptr);
}

}  // namespace
