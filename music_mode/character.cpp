/*
 * Runs one stage spot from receiving a sound to losing it. TakeSound builds one source per loop
 * and swaps the figure, PlaySound starts the current source on a timeline frame and sets when the
 * bar ends, and Tick readies the next loop and notifies observers, without starting it. Audibility
 * comes from two things: the spot's own isMute and a solo on another spot, seen through the
 * manager's isFocusGlobal. The methods that may unmute a spot against these rules finish with
 * CheckPlay, which silences it again where needed.
 */
#include "music_mode/character.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/tween_ui/game_tween_ui.h"
#include "foundation/observer.h"
#include "foundation/observer_name.h"
#include "music_mode/bobzi_manager.h"
#include "music_mode/character_btn_panel.h"
#include "music_mode/character_manager.h"
#include "music_mode/slot.h"

using namespace engine;
using CorvaBase::DesignPattern::Observer;

namespace {
// Built on first use and shared by the spots that have no audioPrefab. Its sources stay quiet
// until PlaySound schedules them, then repeat their clip until stopped.
PrefabRef LoopingSourceTemplate() {
    static PrefabRef p = MakePrefab("BobziAudioSource", [](GameObject& root) {
        auto* s = root.AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->SetLoop(true);
    });
    return p;
}

BobzyMode::CharacterManager* Manager() {
    return BobzyMode::CharacterManager::Existing();
}

BobzyMode::CharacterBtnPanel* Panel() {
    BobzyMode::BobziManager* m = BobzyMode::BobziManager::Existing();
    return m ? m->characterBtnPanel.get() : nullptr;
}
}  // namespace

const AudioTimelinePtr& Character::Timeline() {
    if (!timeline_) timeline_ = AudioTimeline::Create();
    return timeline_;
}

// Moves existing sources to the new timeline and output; sources made later pick both up in
// MakeSources.
void Character::SetTimeline(AudioTimelinePtr timeline, AudioMixerGroupPtr output) {
    timeline_ = std::move(timeline);
    output_ = std::move(output);
    for (auto& s : audioSource) {
        if (!s) continue;
        s->SetTimeline(timeline_);
        s->SetOutputAudioMixerGroup(output_);
    }
}

bool Character::SoundIsPlay() const {
    AudioSource* a = Audio();
    return a && a->isPlaying();
}

AudioSource* Character::Audio() const {
    if (indexClip < 0 || size_t(indexClip) >= audioSource.size()) return nullptr;
    return audioSource[size_t(indexClip)].get();
}

void Character::Start() {
    WakeIdleFigure();
}

// Freezes the idle figure and releases it after a random 0 to 5 seconds, so the spots do not all
// move in step. The previous timer is dropped first, or it could release the figure before the new
// delay has passed.
void Character::WakeIdleFigure() {
    if (!skeletonAnimation) return;
    skeletonAnimation->SetTimeScale(0);
    idleTimer_.Dispose();
    Ref<Character> self(this);
    idleTimer_ = rx::Timer(Random::Range(0.0f, kIdleDelayMax)).Subscribe([self] {
        if (Character* c = self.get(); c && c->skeletonAnimation)
            c->skeletonAnimation->SetTimeScale(1);
    });
    idleTimer_.AddTo(this);
}

void Character::OnDestroy() {
    idleTimer_.Dispose();
    disposableTarget.Dispose();
}

void Character::ClearSources() {
    for (auto& s : audioSource)
        if (s) Destroy(s->gameObject());
    audioSource.clear();
}

void Character::MakeSources(const BobziDatabasePtr& data) {
    ClearSources();
    if (!data) return;
    const PrefabRef& tpl = audioPrefab ? audioPrefab : LoopingSourceTemplate();
    for (size_t i = 0; i < data->clips.size(); ++i) {
        GameObject* g = Instantiate(tpl, transform());
        auto* s = g->GetComponent<AudioSource>();
        if (!s) s = g->AddComponent<AudioSource>();
        s->SetTimeline(Timeline());
        s->SetOutputAudioMixerGroup(output_);
        audioSource.push_back(s);
    }
}

// The steps both ways of giving a sound share: its sources and first loop, a new figure that
// appears (running `appeared` at its effect point), and the spot's own figure stepping aside.
bool Character::TakeSound(const BobziDatabasePtr& data, std::function<void()> appeared) {
    // Both indexes restart at the first loop together with the new sources. A null sound ends here
    // with false, leaving no sources and the figures untouched.
    MakeSources(data);
    indexClip = indexSource = 0;
    bobziData = data;
    if (!bobziData) return false;
    if (!audioSource.empty() && !bobziData->clips.empty())
        audioSource[0]->SetClip(bobziData->clips[0]);
    if (currentAnim) Destroy(currentAnim->gameObject());
    currentAnim = nullptr;
    if (bobziData->animationObj && animParent) {
        GameObject* fig = Instantiate(bobziData->animationObj, animParent.get());
        // Starts at zero scale so the figure is not seen at full size before its show state plays.
        fig->transform()->SetLocalScale({0, 0, 0});
        currentAnim = fig->GetComponent<CharacterAnimation>();
        if (currentAnim) currentAnim->AnimShow(std::move(appeared));
    }
    if (AnimatorSkeletonAnimation) AnimatorSkeletonAnimation->Play(strCharacter_main_hide);
    WakeIdleFigure();
    return true;
}

void Character::SetBobziData(const BobziDatabasePtr& data, Slot* slot, int sortOrder) {
    // The old slot is freed before targetSlot is overwritten, unless the same slot is being set
    // again.
    if (Slot* old = targetSlot.get(); old && old != slot) old->UntargetUse();
    targetSlot = slot;
    // The callback holds its own reference to the effect, so it does not need the spot to be alive
    // when it runs.
    Ref<ParticleSystem> fx = fxStart;
    if (!TakeSound(data, [fx] {
            if (fx) fx->Play();
        }))
        return;
    if (currentAnim) currentAnim->SetOrderInLayer(sortOrder);
    EnableRewardBonus();
    // Also ends a solo held by this spot, and leaves the new sound silent if another spot has the
    // solo.
    MuteSound(false);
}

// Gives the sound without a slot, reward timer or mute change, and starts its first bar at once.
void Character::SetBobziDataUI(const BobziDatabasePtr& data) {
    if (TakeSound(data, [] {})) PlaySound(4.785f);
}

// The sources are stopped but kept. With bobziData null, PlaySound returns early, while a running
// bar timer still ticks and notifies but readies no loop.
void Character::RemoveBobziData() {
    if (Slot* s = targetSlot.get()) s->UntargetUse();
    targetSlot = nullptr;
    bobziData = nullptr;
    if (!audioSource.empty()) {
        for (auto& s : audioSource)
            if (s) s->Stop();
        if (size_t(indexSource) < audioSource.size() && audioSource[size_t(indexSource)])
            audioSource[size_t(indexSource)]->SetClip(nullptr);
    }
    indexClip = 0;
    if (currentAnim) currentAnim->AnimHide();
    if (AnimatorSkeletonAnimation) AnimatorSkeletonAnimation->Play(strCharacter_main_Show);
    // Called once the sound is cleared, so the listener already finds CharacterIsActive() false.
    if (removeSoundEvent) removeSoundEvent();
    DisableRewardBonus();
}

void Character::PlaySound(float barSeconds) {
    PlaySound(barSeconds, Timeline()->StartFrame());
}

// Stops every source before starting the current one, so two loops of a spot never overlap. A
// start on frame 1000 with a bar of 400 frames makes the next tick due on 1400. The early returns
// leave the bar timer as it was.
void Character::PlaySound(float barSeconds, int64_t startFrame) {
    if (bobziData && audioSource.empty()) MakeSources(bobziData);
    if (!bobziData) return;
    if (size_t(indexSource) >= audioSource.size()) return;
    AudioSource* src = audioSource[size_t(indexSource)].get();
    if (!src || !src->clip()) return;
    for (auto& s : audioSource)
        if (s) s->Stop();
    src->PlayAtTimelineFrame(startFrame);
    playComplete = false;
    if (currentAnim) currentAnim->StartAnimation();
    // At least one frame: with a zero-length bar nextTick_ would never advance and TickUntil would
    // not end.
    barFrames_ = std::max<int64_t>(1, AudioClips::FramesFor(barSeconds));
    barStart_ = startFrame;
    nextTick_ = startFrame + barFrames_;
    ticking_ = true;
}

// The next bar starts from the due frame, not from the time of the call, so lateness does not add
// up. Both indexes wrap on their own lengths: a sound with two loops goes 0, 1, 0. Starting the
// readied clip takes another PlaySound.
void Character::Tick() {
    barStart_ = nextTick_;
    nextTick_ += barFrames_;
    if (bobziData && !audioSource.empty() && !bobziData->clips.empty()) {
        indexClip += 1;
        indexSource += 1;
        if (indexSource >= int(audioSource.size())) indexSource = 0;
        if (indexClip >= int(bobziData->clips.size())) indexClip = 0;
        if (AudioSource* s = audioSource[size_t(indexSource)].get())
            s->SetClip(bobziData->clips[size_t(indexClip)]);
    }
    playComplete = true;
    Observer::Instance()->Notify(ObserverName::CharacterPlayDone, this);
}

// Catches up on missed bars: with a tick due on 1400, bars of 400 and now at 2300, it ticks for
// 1400, 1800 and 2200 and leaves 2600 due, unless a listener restarts the spot. The reference is
// tested on each pass because a listener may destroy the spot.
void Character::TickUntil(int64_t now) {
    Ref<Character> self(this);
    while (self && ticking_ && nextTick_ <= now)
        Tick();
}

void Character::Update() {
    // A driven spot is skipped, or its bars would be counted both here and by the manager.
    if (!driven && ticking_ && timeline_) TickUntil(timeline_->frames());
    if (isShowLightFx && Input::GetMouseButtonUp(0)) LightFadeOut();
}

void Character::SetAllMute(bool mute) {
    for (auto& s : audioSource)
        if (s) s->SetMute(mute);
}

void Character::EnableAnim() {
    if (currentAnim) currentAnim->EnableAnim();
}

// Only ever silences, so callers unmute first and call this last. The spot's own mute leaves the
// figure dancing; a solo elsewhere also freezes and greys it.
void Character::CheckPlay() {
    if (isMute) {
        SetAllMute(true);
        return;
    }
    BobzyMode::CharacterManager* m = Manager();
    if (!isFocus && m && m->isFocusGlobal) {
        SetAllMute(true);
        if (currentAnim) currentAnim->DisableAnim();
    }
}

void Character::MuteSound() {
    isMute = !isMute;
    SetAllMute(isMute);
    if (!isMute) EnableAnim();
    CheckPlay();
}

// Muting or unmuting a soloed spot first ends the solo, clearing its flags before the manager
// resumes the others. The requested state is applied after that, so it wins over the cleared
// isMute.
void Character::MuteSound(bool mute) {
    BobzyMode::CharacterBtnPanel* panel = Panel();
    if (isFocus) {
        isMute = false;
        isFocus = false;
        if (BobzyMode::CharacterManager* m = Manager()) m->ResumePlay();
        if (panel) panel->UpStatusPanel();
    } else if (panel && id == panel->charId) {
        isMute = false;
        isFocus = false;
    }
    SetAllMute(mute);
    isMute = mute;
    if (!mute) EnableAnim();
    CheckPlay();
}

void Character::FocusSound(bool mute) {
    SetAllMute(mute);
    EnableAnim();
}

void Character::PlayAnim() {
    EnableAnim();
}

void Character::ResumePlay() {
    SetAllMute(false);
    EnableAnim();
}

// Unlike ResumePlay, keeps a spot silent if it was muted itself, though its figure moves again.
void Character::ResumePlayBaseStats() {
    if (!isMute) SetAllMute(false);
    EnableAnim();
}

void Character::StopPlay() {
    SetAllMute(true);
    if (currentAnim) currentAnim->DisableAnim();
}

void Character::CheckMuteOnOff() {
    BobzyMode::CharacterManager* m = Manager();
    if (isMute || (!isFocus && m && m->isFocusGlobal)) SetAllMute(true);
}

void Character::SetACtiveAudio(bool on) {
    for (auto& s : audioSource)
        if (s) s->gameObject()->SetActive(on);
}

void Character::SetTarget() {
    UnTarget();
}

void Character::UnTarget() {
    disposableTarget.Dispose();
    disposableTarget = rx::Timer(2.0f).Subscribe([] {});
    disposableTarget.AddTo(this);
}

void Character::EnableRewardBonus() {
    if (!bobziData || !bobziData->characterData) return;
    // Cancelled first so that replacing a sound does not leave two repeating calls running.
    CancelInvoke(kRewardInvoke);
    if (coinGO)
        if (auto* t = coinGO->GetComponentInChildren<TextMesh>(true))
            t->SetText("+" + std::to_string(bobziData->characterData->reward));
    InvokeRepeating(kRewardInvoke, float(timeClaimReward), float(timeClaimReward),
                    [this] { OnRewardBonus(); });
}

void Character::DisableRewardBonus() {
    CancelInvoke(kRewardInvoke);
}

// Lights the spot only while the mouse button is held, as when an icon is dragged over it. A
// running fade-out is killed because its completion would deactivate the light again.
void Character::LightFadeIn() {
    if (!Input::GetMouseButton(0) || !lightSpr) return;
    isShowLightFx = true;
    lightSpr->gameObject()->SetActive(true);
    lightFadeTween.Kill();
    lightFadeTween = TweenFade(lightSpr.get(), 1.0f, kLightFade);
}

void Character::LightFadeOut() {
    if (!isShowLightFx || !lightSpr) return;
    isShowLightFx = false;
    lightFadeTween.Kill();
    Ref<SpriteRenderer> spr = lightSpr;
    lightFadeTween = TweenFade(lightSpr.get(), 0.0f, kLightFade).OnComplete([spr] {
        if (spr) spr->gameObject()->SetActive(false);
    });
}

// The slots return to the setup pose so that the new skin's attachments show; an unknown skin
// changes nothing here.
void Character::ChangeCharacterSkin(const std::string& skin) {
    if (!skeletonAnimation) return;
    if (skeletonAnimation->skeleton().SetSkin(skin))
        skeletonAnimation->skeleton().SetSlotsToSetupPose();
}
