/*
 * Plays named pop-in and fade-out states by tweening a target's scale and its group's alpha
 * together. Add wires up the target, the group and the opening state; enabling the object then
 * plays that state through Play, which callers also use directly for other states.
 */
#include "core/state_animator.h"

#include "engine/tween/popup_tween.h"

using namespace engine;

StateAnimator* StateAnimator::Add(GameObject* root, GameObject* target, const std::string& opening,
                                  float length, bool onEnable) {
    auto* anim = root->AddComponent<StateAnimator>();
    anim->target = target->transform();
    anim->group = target->AddComponent<CanvasGroup>();
    anim->clips[opening] = {length, false};
    // Without this the default state stays empty and enabling plays nothing.
    if (onEnable) anim->defaultState = opening;
    return anim;
}

void StateAnimator::Play(const std::string& state) {
    current_ = state;
    // Counted before the lookup, so unknown states have a play count too.
    ++plays_[state];
    auto it = clips.find(state);
    if (it == clips.end()) return;
    const Clip clip = it->second;
    Transform* t = target ? target.get() : transform();
    // Tweens still running from an earlier state would fight the new ones over scale and alpha, so
    // they go first.
    PopupTween::cancel(t->gameObject());
    Ref<CanvasGroup> g = group;
    float from = clip.closing ? 1.0f : 0.0f, to = clip.closing ? 0.0f : 1.0f;
    Vec3 small{0.85f, 0.85f, 1};
    // Both ends are set outright, so an interrupted state does not carry over: closing goes from 1
    // to 0.85, opening from 0.85 to 1.
    t->SetLocalScale(clip.closing ? Vec3{1, 1, 1} : small);
    if (g) g->SetAlpha(from);
    PopupTween::scale(t->gameObject(), clip.closing ? small : Vec3{1, 1, 1}, clip.length)
        .setEase(clip.closing ? LeanTweenType::easeInQuad : LeanTweenType::easeOutBack);
    PopupTween::value(t->gameObject(), from, to, clip.length, [g](float a) {
        if (g) g->SetAlpha(a);
    });
}

int StateAnimator::playCount(const std::string& state) const {
    auto it = plays_.find(state);
    return it == plays_.end() ? 0 : it->second;
}

void StateAnimator::OnEnable() {
    if (!defaultState.empty()) Play(defaultState);
}
