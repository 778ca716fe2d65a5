/*
 * Plays the two visual ends of a wire game, a wire swapped for its cut halves and a blast that
 * grows, each with a sound and a callback on completion.
 */
#include "minigames/own_sweep/line_boom_anim_cut.h"

#include "app/sound_controller.h"
#include "engine/tween/game_tween.h"
#include "engine/tween_ui/game_tween_ui.h"

using namespace engine;

void LineBoomAnimCut::CutLineAction(std::function<void()> callBack) {
    SoundController::Ins()->PlayOneShot(SoundType::SFX_Cut, 1.0f);
    for (auto& r : {barOrigin, poinBar, safeArea})
        if (r) TweenFade(r.get(), 0, 0);
    if (spriteRendererLeft) TweenFade(spriteRendererLeft.get(), 1, 0);
    // Without a right end, an empty tween of no length stands in, so the callback is still called.
    Tween last = spriteRendererRight ? TweenFade(spriteRendererRight.get(), 1, 0)
                                     : GameTween::To([] { return 0.0f; }, [](float) {}, 1.0f, 0);
    last.OnComplete([callBack] {
        if (callBack) callBack();
    });
}

void BoomBumzz::ExplosionBoom(std::function<void()> CallBack) {
    SoundController::Ins()->PlayOneShot(SoundType::SFX_Boomzz, 1.0f);
    // The target is a fixed scale, so a blast hidden at zero grows too.
    TweenScale(transform(), Vec3{2.5f, 2.5f, 2.5f}, duringScale).OnComplete([CallBack] {
        if (CallBack) CallBack();
    });
}
