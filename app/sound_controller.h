/*
 * Declares one shared object that holds the audio sources, two clip tables and the on/off
 * switches. The tables are filled as the object is constructed, one with music and one with the
 * other sounds, so a sound type has to be looked up in the table that matches it. Changing the
 * music and waiting for its end are declared as routines, apart from the plain play and stop
 * calls.
 */
#pragma once
// The core game's sound and haptics manager: effects, the tap sound, long voices and music,
// gated by the saved "sound", "music" and "vibration" switches.
#include <functional>

#include "app/player_pref_parameter.h"
#include "app/sound_data.h"
#include "engine/audio/audio_source.h"
#include "foundation/singleton.h"

enum class HapticPreset { LightImpact, MediumImpact };

class SoundController : public UIExample::Singleton<SoundController> {
  public:
    engine::Ref<engine::AudioSource> soundSource;
    engine::Ref<engine::AudioSource> soundSourceTap;
    engine::Ref<engine::AudioSource> soundSource2;
    engine::Ref<engine::AudioSource> musicSource;
    // GetSound logs an error and gives null for a type its table lacks: Home is found here but not
    // in effectSoundData, whose builder leaves it out.
    SoundData musicData = SoundData::MusicTable();
    SoundData effectSoundData = SoundData::EffectTable();
    float waitToChangeMusic = 0;
    std::function<void()> OnOffMusicGame;
    bool isSoundOn = true;
    bool isMusicOn = true;
    bool isVibrationOn = true;
    // Starts as an effect, so until something is assigned it equals neither of the two music
    // tracks.
    SoundType soundMusicCurr = SoundType::SFX_Wrong;

    static constexpr const char* kSoundKey = PlayerPrefParameter::SOUND;
    static constexpr const char* kMusicKey = PlayerPrefParameter::MUSIC;
    static constexpr const char* kVibrationKey = PlayerPrefParameter::VIBRATION;

    bool IsSoundOn() const { return isSoundOn; }
    void SetIsSoundOn(bool v);
    bool IsMusicOn() const { return isMusicOn; }
    void SetIsMusicOn(bool v);
    bool IsVibrationOn() const { return isVibrationOn; }
    void SetIsVibrationOn(bool v);
    SoundType SoundMusicCurr() const { return soundMusicCurr; }

    void PlayOneShot(SoundType soundType, float volumeScale = 1.0f);
    void PlayOneShot2(SoundType soundType, float volumeScale = 1.0f);
    void StopSound();
    void StopSound2();
    void PauseSound();
    void ContinueSound();
    void ClearSound() {}
    bool CheckSoundSource2Play() const;
    void PlayMusic(SoundType soundType, float volume);
    void PlayMusic(SoundType soundType, std::function<void()> finishedAction);
    void ChangeBackgroundMusic(engine::AudioClipPtr audio, float volume, bool isLoop);
    void SetVolumeMusic(float volumeScale);
    void SetVolumeSound(float volumeScale);
    bool IsPlayingMusic() const;
    void PlayHaptic(HapticPreset preset);
    void SetSoundOn(bool isOn);
    void SetMusicOn(bool isOn);
    void SetVibrationOn(bool isOn);
    void Init();

    void Awake() override;

  private:
    // The callback is taken by value because a coroutine keeps its own copy of such a parameter; a
    // reference could dangle once the caller has returned while the routine is suspended.
    engine::Routine WaitMusicEnd(std::function<void()> finishedAction);
    engine::Routine ChangeMusicRoutine(engine::AudioClipPtr audio, float volume, bool isLoop);
    engine::AudioClipPtr rememberedClip_;
};
