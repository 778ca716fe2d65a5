#pragma once
// One spot of the stage: it holds one sound (its loops, one source each) and its figure, plays
// one loop per bar and readies the next at the end of each bar. Bars are counted in sample
// frames of an audio timeline, so a spot never drifts from the bar however late a frame comes.
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/rx.h"
#include "engine/engine.h"
#include "engine/render/animator.h"
#include "engine/render/particle_system.h"
#include "engine/render/skeleton_animation.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/tween/tween.h"
#include "music_mode/bobzi_database.h"
#include "music_mode/character_animation.h"

class Slot;

class Character : public engine::Component {
  public:
    static constexpr float kIdleDelayMax = 5.0f;
    static constexpr const char* kRewardInvoke = "OnRewardBonus";
    static constexpr const char* kRewardLabel = "+{0}";
    static constexpr float kLightFade = 0.5f;

    int id = 0;
    std::vector<engine::Ref<engine::AudioSource>> audioSource;
    engine::PrefabRef audioPrefab;  // an AudioSource at its root; a looping one when unset
    engine::Ref<engine::Transform> animParent;
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    engine::Ref<engine::Animator> AnimatorSkeletonAnimation;
    std::function<void()> removeSoundEvent;
    engine::Ref<engine::SpriteRenderer> lightSpr;
    engine::Ref<Slot> targetSlot;
    engine::Ref<CharacterAnimation> currentAnim;
    BobziDatabasePtr bobziData;
    int timeClaimReward = 3;
    engine::rx::Subscription disposableTarget;
    bool playComplete = false;
    bool isMute = false;
    bool isFocus = false;
    int indexClip = 0;
    int indexSource = 0;
    engine::Ref<engine::Transform> coinGO;
    engine::Tween lightFadeTween;
    bool isShowLightFx = false;
    std::string strCharacter_main_Show = "Idle_Show";
    std::string strCharacter_main_hide = "Idle_Hide";
    engine::Ref<engine::ParticleSystem> fxStart;

    bool CharacterIsActive() const { return bool(bobziData); }
    bool CheckSound() const { return !audioSource.empty(); }
    bool SoundIsPlay() const;
    engine::AudioSource* Audio() const;

    // The timeline its bars are counted on: its manager's, or its own when it has none.
    const engine::AudioTimelinePtr& Timeline();
    void SetTimeline(engine::AudioTimelinePtr timeline, engine::AudioMixerGroupPtr output);
    // True while a stage manager drives its bar ticks (in frame order across all its spots).
    bool driven = false;

    void SetBobziData(const BobziDatabasePtr& data, Slot* slot, int sortOrder);
    void SetBobziDataUI(const BobziDatabasePtr& data);
    void RemoveBobziData();
    // Plays one bar of `barSeconds` from now (the timeline's next start frame) ...
    void PlaySound(float barSeconds);
    // ... or from a bar that began on `startFrame` of the timeline (a past frame joins in step).
    void PlaySound(float barSeconds, int64_t startFrame);
    void MuteSound(bool mute);
    void MuteSound();
    void CheckPlay();
    void FocusSound(bool mute);
    void PlayAnim();
    void ResumePlay();
    void ResumePlayBaseStats();
    void StopPlay();
    void SetACtiveAudio(bool on);
    void SetTarget();
    void UnTarget();
    void EnableRewardBonus();
    void DisableRewardBonus();
    void LightFadeIn();
    void LightFadeOut();
    void CheckMuteOnOff();
    void ChangeCharacterSkin(const std::string& skin);

    // The bar timer: running once a bar has been played, due on NextTick().
    bool Ticking() const { return ticking_; }
    int64_t NextTick() const { return nextTick_; }
    int64_t BarStart() const { return barStart_; }
    // Ends the bar due on NextTick(): readies the next loop, marks the spot complete and tells
    // "CharacterPlayDone".
    void Tick();
    // Runs every bar end up to the timeline frame `now` (spots without a manager).
    void TickUntil(int64_t now);

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnMouseEnter() override { LightFadeIn(); }
    void OnMouseExit() override { LightFadeOut(); }

  private:
    void MakeSources(const BobziDatabasePtr& data);
    bool TakeSound(const BobziDatabasePtr& data, std::function<void()> appeared);
    void ClearSources();
    void WakeIdleFigure();
    void SetAllMute(bool mute);
    void EnableAnim();
    void OnRewardBonus() {}

    engine::AudioTimelinePtr timeline_;
    engine::AudioMixerGroupPtr output_;
    bool ticking_ = false;
    int64_t barFrames_ = 0;
    int64_t barStart_ = 0;
    int64_t nextTick_ = 0;
    engine::rx::Subscription idleTimer_;
};
