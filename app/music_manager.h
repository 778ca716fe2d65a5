#pragma once
// The music mode's own sound manager: its music, clicks and popup sounds under its own switches
// ("musicTurn", "soundTurn": 0 = on) and stored volumes, apart from the core SoundController.
// The first one made serves the whole run.
#include <vector>

#include "engine/audio/audio.h"
#include "engine/engine.h"

class MusicManager : public engine::Component {
  public:
    enum class SourceAudio { Music = 0, Effect = 1, Sound = 2 };

    static constexpr const char* kMusicTurnKey = "musicTurn";
    static constexpr const char* kSoundTurnKey = "soundTurn";
    static constexpr const char* MASTER_KEY = "MASTER_KEY";
    static constexpr const char* MUSIC_KEY = "MUSIC_KEY";
    static constexpr const char* SOUND_KEY = "SOUND_KEY";
    static constexpr float MIN_VALUE = -80.0f;
    static constexpr float MAX_VALUE = 0.0f;

    engine::AudioMixerPtr mixer;
    engine::AudioMixerGroupPtr soundMixer;
    std::vector<engine::Ref<engine::AudioSource>> effectSource;
    engine::Ref<engine::AudioSource> musicSource;
    engine::Ref<engine::AudioSource> soundSource;
    float lowPitchRange = 0.95f;
    float highPitchRange = 1.05f;
    float delayTime = 0.5f;
    engine::AudioClipPtr homeMusic, sfx_Popup_Open, sfx_Popup_Close, sfx_ClickButton,
        sfx_ClickStage, sfx_ClickExit, sfx_Start;

    // The kept instance; null before the first one wakes.
    static MusicManager* Instance();

    static bool musicTurn();
    static void SetmusicTurn(bool on);
    static bool soundTurn();
    static void SetsoundTurn(bool on);

    // The master volume is in dB (MIN_VALUE..MAX_VALUE, 0 = full), music and sound 0..1.
    float MasterVolume() const;
    void SetMasterVolume(float v);
    float MusicVolume() const;
    void SetMusicVolume(float v);
    float SoundVolume() const;
    void SetSoundVolume(float v);

    void PlayOneShot(const engine::AudioClipPtr& clip, SourceAudio source);
    void PlaySingle(const engine::AudioClipPtr& clip, SourceAudio source);
    void PlayMusic(const engine::AudioClipPtr& clip);
    void StopMusic();
    void PauseBGMusic();
    void PauseMusic();
    void ResumeBGMusic();
    void UnPauseMusic();
    void ResetMusic();
    bool IsMusicPlaying() const;
    void RandomizeMusic(const std::vector<engine::AudioClipPtr>& clips);
    void RandomizeSfx(const std::vector<engine::AudioClipPtr>& clips);
    void TurnSoundVolune(bool on);
    void TurnMusicVolune(bool on);
    engine::AudioSource* GetSourceCanUse();

    const engine::AudioClipPtr& CurrentMusic() const { return _currentMusic; }

    void Awake() override;

  private:
    static constexpr const char* kPlayMusicInvoke = "PlayMusicDelayed";
    void StartMusicAfterDelay();
    void ApplyVolumes();

    engine::AudioClipPtr _currentMusic;
};

// Gives a button (and a toggle, when asked) a click sound through MusicManager.
class PlaySoundOnClick : public engine::Component {
  public:
    engine::AudioClipPtr sound;
    bool isEnableSoundToggle = true;

    void Awake() override;

  private:
    void Play();
};
