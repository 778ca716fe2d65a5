/*
 * Shows the step dots that suit a level's type, lights them by progress and fades the whole group
 * in or out.
 */
#include "core/process_level.h"

#include <algorithm>

#include "engine/tween/game_tween.h"

using namespace engine;

void ProcessLevel::SetVisual(TypeProcessLevel type) {
    if (objCurStep) objCurStep->SetActive(false);
    shown = type;
    if (type == TypeProcessLevel::None) return;
    objCurStep = type == TypeProcessLevel::OneStep ? oneStep : threeStep;
    if (objCurStep) objCurStep->SetActive(true);
    // Starts from clear, so a new look fades in fully even if the last one was still visible.
    if (canvasGroup) canvasGroup->SetAlpha(0);
    Fade(1);
}

void ProcessLevel::SetProcess(int process) {
    int last = int(dots.size()) - 1;
    // The count is zero-based: 1 lights the first two dots, -1 none.
    for (int i = 0; i <= last; ++i)
        if (dots[size_t(i)]) dots[size_t(i)]->SetActive(i <= std::min(process, last));
}

void ProcessLevel::DisAppear() {
    Fade(0);
}

void ProcessLevel::Fade(float to) {
    // The tween holds this Ref and tests it at each step, as the group may be destroyed mid-fade.
    Ref<CanvasGroup> g = canvasGroup;
    if (!g) return;
    GameTween::To(
        TweenTarget(g.get()), [g] { return g ? g->alpha() : 0.0f; },
        [g](float a) {
            if (g) g->SetAlpha(a);
        },
        to, kFadeTime);
}
