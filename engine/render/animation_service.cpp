/*
 * Keeps lists of the enabled animators, clip players and skeletons and advances them each time
 * Animate runs. Components add and remove themselves; the lists hold plain pointers and own
 * nothing, so a component must be removed before it dies.
 */
#include "engine/render/animation_service.h"

#include <algorithm>

#include "engine/render/animation.h"
#include "engine/render/animator.h"
#include "engine/render/skeleton_animation.h"

namespace engine {

AnimationService& AnimationService::Get() {
    Engine& e = Engine::Get();
    // Assembles the engine's services on demand, so a component can register before they have been
    // set up.
    if (!e.FindService<AnimationService>()) e.AssembleServices();
    return e.Service<AnimationService>();
}
AnimationService* AnimationService::Find() {
    Engine* e = Engine::Current();
    return e ? e->FindService<AnimationService>() : nullptr;
}

// A second entry for the same component would advance it twice a frame.
template <class T>
static void AddOnce(std::vector<T*>& v, T* p) {
    if (std::find(v.begin(), v.end(), p) == v.end()) v.push_back(p);
}

void AnimationService::Add(Animator* a) {
    AddOnce(animators_, a);
}
void AnimationService::Remove(Animator* a) {
    std::erase(animators_, a);
}
void AnimationService::Add(Animation* a) {
    AddOnce(clips_, a);
}
void AnimationService::Remove(Animation* a) {
    std::erase(clips_, a);
}
void AnimationService::Add(SkeletonAnimation* s) {
    AddOnce(skeletons_, s);
}
void AnimationService::Remove(SkeletonAnimation* s) {
    std::erase(skeletons_, s);
}

void AnimationService::Shutdown() {
    animators_.clear();
    clips_.clear();
    skeletons_.clear();
}

void AnimationService::Animate(float dt, float unscaledDt) {
    // Handlers run from here may enable or destroy others: walk copies by id.
    std::vector<ObjectId> ids;
    // Ids for each group are taken just before its pass, so a clip player enabled by an animator's
    // handler still advances this frame, while one enabled during the clip pass waits for the
    // next.
    for (Animator* a : animators_)
        ids.push_back(a->id());
    // An id is resolved at its turn, so a component destroyed or disabled by an earlier handler is
    // skipped.
    for (ObjectId id : ids)
        if (auto* a = static_cast<Animator*>(Object::Resolve(id)); a && a->isActiveAndEnabled())
            a->Advance(a->updateMode() == AnimatorUpdateMode::UnscaledTime ? unscaledDt : dt);
    ids.clear();
    for (Animation* a : clips_)
        ids.push_back(a->id());
    for (ObjectId id : ids)
        if (auto* a = static_cast<Animation*>(Object::Resolve(id)); a && a->isActiveAndEnabled())
            a->Advance(dt);
    ids.clear();
    for (SkeletonAnimation* s : skeletons_)
        ids.push_back(s->id());
    for (ObjectId id : ids)
        if (auto* s = static_cast<SkeletonAnimation*>(Object::Resolve(id));
            s && s->isActiveAndEnabled())
            s->Advance(dt);
}

}  // namespace engine
