/*
 * Plays music and effects through one kept manager, gated by switches and volumes stored in the
 * preferences. Awake claims the kept slot and fills in missing sources and clips, so the play
 * methods can rely on them afterwards. Volume setters store first and then call ApplyVolumes,
 * which recomputes the level of each source from the stored values. Music runs on one source,
 * while effects draw on a pool that grows when its sources are busy. Buttons and toggles reach the
 * manager through Instance().
 */
#include "app/music_manager.h"

#include "engine/core/random.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"

using namespace engine;

namespace {
// Holds a reference without owning the manager; Awake treats an empty one as free to claim.
struct Held {
    Ref<MusicManager> instance;
};
Held& Kept() {
    return Engine::CurrentLocal<Held>();
}

Ref<AudioSource> AddSource(GameObject* owner, const char* name, bool loop) {
    // The source sits on a child object, so it follows its owner across scene loads and is
    // destroyed with it.
    auto* s = GameObject::Create(name, owner->transform())->AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->SetLoop(loop);
    return s;
}
}  // namespace

MusicManager* MusicManager::Instance() {
    return Kept().instance.get();
}

bool MusicManager::musicTurn() {
    // The stored sense is inverted so that a missing key, read as 0, means music is on.
    return PlayerPrefs::GetInt(kMusicTurnKey, 0) == 0;
}
void MusicManager::SetmusicTurn(bool on) {
    PlayerPrefs::SetInt(kMusicTurnKey, on ? 0 : 1);
}
bool MusicManager::soundTurn() {
    return PlayerPrefs::GetInt(kSoundTurnKey, 0) == 0;
}
void MusicManager::SetsoundTurn(bool on) {
    PlayerPrefs::SetInt(kSoundTurnKey, on ? 0 : 1);
}

float MusicManager::MasterVolume() const {
    return PlayerPrefs::GetFloat(MASTER_KEY, 0.0f);
}
void MusicManager::SetMasterVolume(float v) {
    // The value is stored as given; the limits are applied when ApplyVolumes reads it back.
    PlayerPrefs::SetFloat(MASTER_KEY, v);
    ApplyVolumes();
}
float MusicManager::MusicVolume() const {
    return PlayerPrefs::GetFloat(MUSIC_KEY, 1.0f);
}
void MusicManager::SetMusicVolume(float v) {
    PlayerPrefs::SetFloat(MUSIC_KEY, v);
    ApplyVolumes();
}
float MusicManager::SoundVolume() const {
    return PlayerPrefs::GetFloat(SOUND_KEY, 1.0f);
}
void MusicManager::SetSoundVolume(float v) {
    PlayerPrefs::SetFloat(SOUND_KEY, v);
    ApplyVolumes();
}

void MusicManager::ApplyVolumes() {
    // The dB value is clamped, then turned into a linear gain that multiplies the 0..1 volumes. A
    // stored 6 counts as 0 dB, gain 1, so a music volume of 0.5 gives the source 0.5.
    float master = AudioMixer::DbToGain(std::clamp(MasterVolume(), MIN_VALUE, MAX_VALUE));
    if (musicSource) musicSource->SetVolume(master * MusicVolume());
    float sound = master * SoundVolume();
    if (soundSource) soundSource->SetVolume(sound);
    for (auto& s : effectSource)
        if (s) s->SetVolume(sound);
}

void MusicManager::Awake() {
    Held& kept = Kept();
    // A second manager, such as one in a reloaded scene, removes its whole object before making
    // any sources.
    if (kept.instance && kept.instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    kept.instance = this;
    // Only a root object is marked to survive scene loads; a parented one shares its parent's
    // lifetime.
    if (!gameObject()->transform()->parent()) DontDestroyOnLoad(gameObject());
    // A scene that sets no sources or clips still gets working ones.
    if (!musicSource) musicSource = AddSource(gameObject(), "MusicSource", true);
    if (!soundSource) soundSource = AddSource(gameObject(), "SoundSource", false);
    if (effectSource.empty())
        effectSource.push_back(AddSource(gameObject(), "EffectSource", false));
    // Clips assigned in the scene win; the lookup by name fills only the gaps.
    if (!homeMusic) homeMusic = AudioClips::Get("MusicHome");
    if (!sfx_Popup_Open) sfx_Popup_Open = AudioClips::Get("Popup_Open");
    if (!sfx_Popup_Close) sfx_Popup_Close = AudioClips::Get("Popup_Close");
    if (!sfx_ClickButton) sfx_ClickButton = AudioClips::Get("Click_Button");
    if (!sfx_ClickStage) sfx_ClickStage = AudioClips::Get("Click_Stage");
    if (!sfx_ClickExit) sfx_ClickExit = AudioClips::Get("Click_Exit");
    if (!sfx_Start) sfx_Start = AudioClips::Get("Start_Whoosh");
    // Comes last because it sets volumes on the sources made above.
    ApplyVolumes();
}

// A switch that is off leaves the source null and the clip is dropped, not queued. The scale stays
// 1 because the source's own volume already holds the stored levels.
void MusicManager::PlayOneShot(const AudioClipPtr& clip, SourceAudio source) {
    if (!clip) return;
    AudioSource* s = nullptr;
    switch (source) {
        case SourceAudio::Sound:
            if (soundTurn()) s = soundSource.get();
            break;
        case SourceAudio::Effect:
            if (soundTurn()) s = GetSourceCanUse();
            break;
        case SourceAudio::Music:
            if (musicTurn()) s = musicSource.get();
            break;
    }
    if (s) s->PlayOneShot(clip, 1.0f);
}

void MusicManager::PlaySingle(const AudioClipPtr& clip, SourceAudio source) {
    if (!clip) return;
    AudioSource* s = nullptr;
    if (source == SourceAudio::Music) {
        if (musicTurn()) s = musicSource.get();
    } else if (source == SourceAudio::Effect || source == SourceAudio::Sound) {
        // SetClip below would cut off whatever the source is playing, so Sound also takes an idle
        // pool source here, unlike in PlayOneShot.
        if (soundTurn()) s = GetSourceCanUse();
    }
    if (!s) return;
    s->SetClip(clip);
    s->Play();
}

void MusicManager::PlayMusic(const AudioClipPtr& clip) {
    if (!clip) return;
    // Storing each volume back as read changes no level, but it writes the defaults for unset keys
    // and reapplies the volumes to the sources.
    SetMasterVolume(MasterVolume());
    SetMusicVolume(MusicVolume());
    SetSoundVolume(SoundVolume());
    // Must be set before the next call, which takes its clip from this field.
    _currentMusic = clip;
    StartMusicAfterDelay();
}

void MusicManager::StartMusicAfterDelay() {
    if (!musicSource) return;
    musicSource->Stop();
    musicSource->SetClip(_currentMusic);
    musicSource->PlayDelayed(delayTime);
    // With music off it waits paused, so switching music on resumes it.
    if (!musicTurn()) musicSource->Pause();
}

void MusicManager::StopMusic() {
    if (musicSource) musicSource->Stop();
}
void MusicManager::PauseBGMusic() {
    if (musicSource) musicSource->Pause();
}
void MusicManager::PauseMusic() {
    if (musicSource) musicSource->Pause();
}
void MusicManager::ResumeBGMusic() {
    if (musicSource) musicSource->UnPause();
}
void MusicManager::UnPauseMusic() {
    if (musicSource) musicSource->UnPause();
}
void MusicManager::ResetMusic() {
    if (musicSource) musicSource->SetClip(nullptr);
}
bool MusicManager::IsMusicPlaying() const {
    return musicSource && musicSource->isPlaying();
}

void MusicManager::RandomizeMusic(const std::vector<AudioClipPtr>& clips) {
    if (clips.empty()) return;
    const AudioClipPtr& pick = clips[size_t(Random::Range(0, int(clips.size())))];
    // Picking the clip that is already current leaves it running without a restart, so a list of
    // one does not start over on each call.
    if (!pick || pick == _currentMusic) return;
    _currentMusic = pick;
    StartMusicAfterDelay();
}

void MusicManager::RandomizeSfx(const std::vector<AudioClipPtr>& clips) {
    if (clips.empty()) return;
    (void)Random::Range(0, int(clips.size()));
    (void)Random::Range(lowPitchRange, highPitchRange);
}

void MusicManager::TurnSoundVolune(bool on) {
    // The stored switch stops new sounds in the play methods; muting also silences pool sources
    // that are already playing.
    SetsoundTurn(on);
    for (auto& s : effectSource)
        if (s) s->SetMute(!on);
}

void MusicManager::TurnMusicVolune(bool on) {
    SetmusicTurn(on);
    // Muting leaves the clip and its position in place, whereas Stop would lose them.
    if (musicSource) musicSource->SetMute(!on);
}

// Returns the first idle pool source, or adds one. With a single source, three overlapping effects
// leave three in the pool, and they stay for reuse.
AudioSource* MusicManager::GetSourceCanUse() {
    for (auto& s : effectSource)
        if (s && !s->isPlaying()) return s.get();
    Ref<AudioSource> added = AddSource(gameObject(), "EffectSource", false);
    added->SetOutputAudioMixerGroup(soundMixer);
    // ApplyVolumes gives soundSource and the pool the same level, so copying it brings the
    // newcomer in line.
    added->SetVolume(soundSource ? soundSource->volume() : 1.0f);
    effectSource.push_back(added);
    return added.get();
}

void PlaySoundOnClick::Awake() {
    if (auto* b = GetComponent<ui::Button>()) b->onClick.AddListener([this] { Play(); });
    // Read once on waking, so changing the flag later has no effect. The toggle's value is
    // ignored: it clicks when switched either way.
    if (isEnableSoundToggle)
        if (auto* t = GetComponent<ui::Toggle>())
            t->onValueChanged.AddListener([this](bool) { Play(); });
}

void PlaySoundOnClick::Play() {
    // Without a manager the click is silent.
    if (MusicManager* m = MusicManager::Instance())
        m->PlayOneShot(sound, MusicManager::SourceAudio::Sound);
}
