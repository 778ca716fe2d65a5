/*
 * Switches panel objects on and off: the win panel hides and passes control on, and the step dots
 * follow the level's type and progress.
 */
#include "core/panels.h"

#include <algorithm>

void GameWin::OnClickedBtnNext() {
    // Hidden before the callback runs, so a callback that shows this panel again is not undone.
    gameObject()->SetActive(false);
    if (callBackNext) callBackNext();
}

void ProcessLevel::SetVisual(TypeProcessLevel type) {
    if (objCurStep) objCurStep->SetActive(false);
    shown = type;
    if (type == TypeProcessLevel::None) return;
    objCurStep = type == TypeProcessLevel::OneStep ? oneStep : threeStep;
    if (objCurStep) objCurStep->SetActive(true);
}

void ProcessLevel::SetProcess(int process) {
    int last = int(dots.size()) - 1;
    for (int i = 0; i <= last; ++i)
        if (dots[size_t(i)]) dots[size_t(i)]->SetActive(i <= std::min(process, last));
}

void ProcessLevel::DisAppear() {}
