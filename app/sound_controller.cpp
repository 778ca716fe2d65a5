/*
 * Plays effects and music by SoundType through four sources, under sound, music and vibration
 * switches kept in the save store. Awake makes sure the sources exist, then Init loads the
 * switches and applies them. Effects go straight out as one-shots. Music either starts at once or
 * is swapped in by a coroutine that waits for the clip and then fades between volumes. The
 * SetIs... methods only record and save a switch, while SetSoundOn and SetMusicOn also act on the
 * sources.
 */
#include "app/sound_controller.h"

#include "engine/device/haptics.h"
#include "engine/storage/save_store.h"
#include "engine/tween/game_tween.h"

using namespace engine;

namespace {
// A scene that carries no sources of its own still gets the four the manager needs.
Ref<AudioSource> EnsureSource(GameObject* owner, Ref<AudioSource>& field, const char* name,
                              bool loop) {
    // The field is taken by reference, so a source made here is kept in the controller's member;
    // one set in the scene is left untouched.
    if (!field) {
        auto* g = GameObject::Create(name, owner->transform());
        field = g->AddComponent<AudioSource>();
        field->playOnAwake = false;
        field->SetLoop(loop);
    }
    return field;
}
// A clip that is still loading gives up after this many seconds instead of waiting forever.
constexpr float kClipLoadTimeout = 5.0f;
}  // namespace

void SoundController::Awake() {
    EnsureSource(gameObject(), soundSource, "SoundSource", false);
    EnsureSource(gameObject(), soundSourceTap, "SoundSourceTap", false);
    EnsureSource(gameObject(), soundSource2, "SoundSource2", false);
    EnsureSource(gameObject(), musicSource, "MusicSource", true);
    // Runs after the sources exist, because Init enables or disables them.
    Init();
}

void SoundController::Init() {
    // Switches that were never saved start as on.
    isSoundOn = SaveStore::Load<bool>(kSoundKey, true);
    isMusicOn = SaveStore::Load<bool>(kMusicKey, true);
    isVibrationOn = SaveStore::Load<bool>(kVibrationKey, true);
    // Saves the value just loaded once more, which is harmless; the point is to bring the sources
    // in line with it.
    SetSoundOn(isSoundOn);
    SetMusicOn(isMusicOn);
}

void SoundController::SetIsSoundOn(bool v) {
    isSoundOn = v;
    SaveStore::Save<bool>(kSoundKey, v);
}
void SoundController::SetIsMusicOn(bool v) {
    isMusicOn = v;
    SaveStore::Save<bool>(kMusicKey, v);
}
void SoundController::SetIsVibrationOn(bool v) {
    isVibrationOn = v;
    SaveStore::Save<bool>(kVibrationKey, v);
}

void SoundController::PlayOneShot(SoundType soundType, float volumeScale) {
    AudioSource* fx = soundSource.get();
    // soundSource is the gate for taps too, although they play on soundSourceTap.
    if (!fx || !fx->enabled() || !isSoundOn) return;
    // Placed before the clip lookup, so a tap vibrates even when no clip is assigned to it.
    if (soundType == SoundType::SFX_Tapbutton) PlayHaptic(HapticPreset::LightImpact);
    AudioClipPtr clip = effectSoundData.GetSound(soundType);
    if (!clip) return;
    // SetVolume below affects whatever the source is still playing. Taps have their own source, so
    // a click does not change the level of a longer effect.
    AudioSource* src = soundType == SoundType::SFX_Tapbutton ? soundSourceTap.get() : fx;
    if (!src) return;
    src->SetVolume(volumeScale);
    src->PlayOneShot(clip, volumeScale);
}

// Uses a second source so that StopSound2 and CheckSoundSource2Play can deal with these sounds
// apart from the rest.
void SoundController::PlayOneShot2(SoundType soundType, float volumeScale) {
    AudioSource* src = soundSource2.get();
    if (!src || !src->enabled() || !isSoundOn) return;
    AudioClipPtr clip = effectSoundData.GetSound(soundType);
    if (!clip) return;
    src->SetVolume(volumeScale);
    src->PlayOneShot(clip, volumeScale);
}

void SoundController::StopSound() {
    if (soundSource) soundSource->Stop();
    if (soundSource2) soundSource2->Stop();
}
void SoundController::StopSound2() {
    if (soundSource2) soundSource2->Stop();
}
void SoundController::PauseSound() {
    if (soundSource) soundSource->Pause();
    if (soundSource2) soundSource2->Pause();
}
void SoundController::ContinueSound() {
    if (soundSource) soundSource->UnPause();
}
bool SoundController::CheckSoundSource2Play() const {
    return soundSource2 && soundSource2->isPlaying();
}

void SoundController::PlayMusic(SoundType soundType, float volume) {
    AudioSource* music = musicSource.get();
    if (!music) return;
    // Asking for Home while it is current only adjusts the volume, so the track does not start
    // over. Other types restart even when repeated.
    if (soundType == SoundType::Home && soundMusicCurr == SoundType::Home) {
        music->SetVolume(volume);
        return;
    }
    soundMusicCurr = soundType;
    AudioClipPtr clip = musicData.GetSound(soundType);
    // Set before the enabled check, so that with music off the clip is ready for SetMusicOn(true)
    // to play.
    music->SetClip(clip);
    if (!music->enabled() || !clip) return;
    if (!isMusicOn) {
        music->SetLoop(true);
        return;
    }
    music->SetVolume(volume);
    music->Play();
}

// Plays a clip and runs finishedAction when it ends. On the early returns nothing plays and the
// action is not called.
void SoundController::PlayMusic(SoundType soundType, std::function<void()> finishedAction) {
    AudioSource* music = musicSource.get();
    if (!music) return;
    AudioClipPtr clip = musicData.GetSound(soundType);
    music->SetClip(clip);
    if (!music->enabled() || !clip) return;
    rememberedClip_ = clip;
    if (!isMusicOn) {
        music->SetLoop(true);
        return;
    }
    music->Play();
    if (!finishedAction) {
        // Copied into the lambda, so a later call that changes rememberedClip_ does not alter
        // which clip follows this one.
        AudioClipPtr remembered = rememberedClip_;
        finishedAction = [this, remembered] { ChangeBackgroundMusic(remembered, 0.3f, false); };
    }
    StartCoroutine(WaitMusicEnd(std::move(finishedAction)));
}

Routine SoundController::WaitMusicEnd(std::function<void()> finishedAction) {
    // The wait watches isPlaying, so a stop, or the source being destroyed, also counts as the end
    // and runs the action.
    co_await WaitWhile([this] { return musicSource && musicSource->isPlaying(); });
    if (finishedAction) finishedAction();
}

void SoundController::ChangeBackgroundMusic(AudioClipPtr audio, float volume, bool isLoop) {
    if (!musicSource || !musicSource->enabled() || !audio) return;
    // The routine below waits for the data in a window; headless it is made here.
    if (audio->loadState() == AudioDataLoadState::Unloaded) audio->LoadForPlaying();
    StartCoroutine(ChangeMusicRoutine(audio, volume, isLoop));
}

Routine SoundController::ChangeMusicRoutine(AudioClipPtr audio, float volume, bool isLoop) {
    float waited = 0;
    // Waits frame by frame until the data is there. Unscaled time keeps the timeout running while
    // game time is held at zero.
    while (audio->loadState() != AudioDataLoadState::Loaded) {
        if (waited >= kClipLoadTimeout) {
            Log::Errorf("Music clip ", audio->name(), " did not load; the music stays as it is");
            co_return;
        }
        co_await NextFrame{};
        waited += Time::unscaledDeltaTime();
    }
    // The source may have been destroyed during the wait.
    if (!musicSource) co_return;
    musicSource->SetLoop(isLoop);
    // The tween callbacks hold this reference instead of the controller and test it on each use,
    // since they can run after the source is gone.
    Ref<AudioSource> src = musicSource;
    // Fades the old clip down to 0.1, swaps clips at that low level, then moves to the requested
    // volume. From 0.6 with a target of 0.3 the level goes 0.6, 0.1, 0.3. The swap sits in
    // OnComplete so that the old clip is not cut off while still loud.
    Tweens::Main()
        .To(
            src.get(), [src] { return src ? src->volume() : 0.0f; },
            [src](float v) {
                if (src) src->SetVolume(v);
            },
            0.1f, 1.0f)
        .OnComplete([src, audio, volume] {
            if (!src) return;
            src->SetClip(audio);
            src->Play();
            Tweens::Main().To(
                src.get(), [src] { return src ? src->volume() : 0.0f; },
                [src](float v) {
                    if (src) src->SetVolume(v);
                },
                volume, 1.0f);
        });
}

void SoundController::SetVolumeMusic(float v) {
    if (musicSource) musicSource->SetVolume(v);
}
void SoundController::SetVolumeSound(float v) {
    if (soundSource) soundSource->SetVolume(v);
}
bool SoundController::IsPlayingMusic() const {
    // Judged by volume, not by playback: a paused source at 0.6 still gives true.
    return musicSource && musicSource->volume() != 0;
}

void SoundController::PlayHaptic(HapticPreset preset) {
    if (!isVibrationOn) return;
    // Presets other than LightImpact play as Medium.
    Haptics::Play(preset == HapticPreset::LightImpact ? HapticImpact::Light : HapticImpact::Medium);
    Log::Info("PlayHaptic");
}

void SoundController::SetSoundOn(bool isOn) {
    SetIsSoundOn(isOn);
    // Disabling the sources backs up the flag: the play methods test both.
    for (auto* s : {soundSource.get(), soundSourceTap.get(), soundSource2.get()})
        if (s) s->SetEnabled(isOn);
}

void SoundController::SetMusicOn(bool isOn) {
    SetIsMusicOn(isOn);
    AudioSource* music = musicSource.get();
    if (!music) return;
    // Enabled before Play below, which needs an active source.
    music->SetEnabled(isOn);
    if (!isOn) {
        music->Pause();
        return;
    }
    if (soundSourceTap) soundSourceTap->SetVolume(1);
    // Switching on sets this fixed level, replacing the volume given to an earlier PlayMusic.
    music->SetVolume(0.6f);
    music->Play();
    // The hook is optional and runs only when music is switched on.
    if (OnOffMusicGame) OnOffMusicGame();
}

void SoundController::SetVibrationOn(bool isOn) {
    // No source needs updating, as PlayHaptic reads the flag on each call.
    SetIsVibrationOn(isOn);
    Log::Info(std::string("Haptic ") + (isOn ? "True" : "False"));
}
