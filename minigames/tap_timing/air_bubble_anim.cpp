/*
 * Plays a two-stage fizz: the first sprite fades in while its transform stretches to a height of
 * 1.1, then the second fades in and scales to full size, and after that the caller's callback
 * runs. Each stage starts from the completion of the one before it. A missing transform skips its
 * scaling but not the rest of the chain, so the callback is still reached.
 */
#include "minigames/tap_timing/air_bubble_anim.h"

#include "app/sound_controller.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/game_tween.h"
#include "engine/tween_ui/game_tween_ui.h"

using namespace engine;

namespace {
SpriteRenderer* SpriteOf(const Ref<Transform>& t) {
    return t ? t->GetComponent<SpriteRenderer>() : nullptr;
}

// A fade of a missing sprite still completes, so the chain goes on.
Tween FadeIn(const Ref<Transform>& t, float duration) {
    if (SpriteRenderer* s = SpriteOf(t)) return TweenFade(s, 1.0f, duration);
    return GameTween::DelayedCall(
        duration, [] {}, false);
}
}  // namespace

void AirBubbleAnim::Eruptions(std::function<void()> callBack) {
    SoundController::Ins()->PlayOneShot(SoundType::SFX_CocaFizz, 1.0f);
    Ref<AirBubbleAnim> self(this);
    FadeIn(airBubble, 0.1f);
    // If self is empty when a stage completes, the chain stops there and callBack is not run.
    auto burst = [self, callBack] {
        if (!self) return;
        FadeIn(self->airBubble1, 0.1f).OnComplete([self, callBack] {
            if (!self) return;
            auto done = [callBack] {
                if (callBack) callBack();
            };
            if (Transform* top = self->airBubble1.get())
                TweenScale(top, Vec3{1, 1, 1}, self->duringTime1)
                    .SetEase(self->easeCurve1)
                    .OnComplete(done);
            else
                done();
        });
    };
    if (Transform* foam = airBubble.get()) {
        Vec3 s = foam->localScale();
        TweenScale(foam, Vec3{s.x, 1.1f, s.z}, duringTime).SetEase(easeCurve).OnComplete(burst);
    } else {
        burst();
    }
}
