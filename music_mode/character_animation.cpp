/*
 * Drives a figure through its animator for appearing and hiding, and through its skeleton for
 * dancing. AnimShow stores a callback that the animator's effect event later runs through
 * PlayFxStart. Dances loop on track 0, and a figure with several moves to the next at each
 * completed loop.
 */
#include "music_mode/character_animation.h"

#include "engine/core/rx.h"
#include "engine/render/messages.h"

using namespace engine;

void CharacterAnimation::Awake() {
    Messages::Register(this, kFxEvent, [this] { PlayFxStart(); });
}

void CharacterAnimation::Start() {
    if (!skeletonAnimation) return;
    skeletonAnimation->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    // A single dance simply loops, so it needs no listener.
    if (animationName.size() > 1)
        skeletonAnimation->AnimationState().Complete.AddListener(
            [this](TrackEntry*) { AnimationState_Complete(); });
}

void CharacterAnimation::AnimShow(std::function<void()> callback) {
    if (Animator) Animator->Play(kShowState);
    Action = std::move(callback);
}

void CharacterAnimation::PlayFxStart() {
    if (Action) Action();
}

void CharacterAnimation::AnimHide() {
    // A repeated call would restart the hide state and schedule a second destroy.
    if (hiding_) return;
    hiding_ = true;
    if (Animator) Animator->Play(kHideState);
    DelayMs(this, kHideMs, [this] { EventHideGame(); });
}

void CharacterAnimation::EventHideGame() {
    Destroy(gameObject());
}

void CharacterAnimation::StartAnimation() {
    if (!skeletonAnimation || animationName.empty()) return;
    skeletonAnimation->AnimationState().SetAnimation(0, animationName.front(), true);
}

void CharacterAnimation::AnimationState_Complete() {
    if (!skeletonAnimation || animationName.empty()) return;
    // Wraps past the last dance: three names play as 0, 1, 2, 0.
    animCount = animCount + 1 >= int(animationName.size()) ? 0 : animCount + 1;
    skeletonAnimation->AnimationState().SetAnimation(0, animationName[size_t(animCount)], true);
}

void CharacterAnimation::EnableAnim() {
    if (!skeletonAnimation) return;
    skeletonAnimation->SetTimeScale(1);
    // DisableAnim clears the track of a figure with several dances, so it must be started again; a
    // single dance resumes where it froze.
    if (animationName.size() > 1) StartAnimation();
    skeletonAnimation->skeleton().SetColor(Color(1, 1, 1, 1));
}

void CharacterAnimation::DisableAnim() {
    if (!skeletonAnimation) return;
    skeletonAnimation->SetTimeScale(0);
    skeletonAnimation->skeleton().SetColor(Color(0.6f, 0.6f, 0.6f, 1));
    if (animationName.size() > 1) skeletonAnimation->AnimationState().ClearTrack(0);
}

void CharacterAnimation::SetOrderInLayer(int order) {
    if (skeletonAnimation) skeletonAnimation->SetSortingOrder(order);
}
