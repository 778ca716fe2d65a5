/*
 * Counts a text from one number to another in a coroutine, one step a frame, by the share of the
 * duration elapsed.
 */
#include "foundation/number_jump_effect.h"

#include <algorithm>
#include <cmath>

using namespace engine;

void NumberJumpEffect::JumpToNumber(int targetNumberStart, int targetNumberEnd,
                                    std::string addString) {
    // Stops the old count, or both would write to the same text.
    StopCoroutine(currentCoroutine);
    currentCoroutine =
        StartCoroutine(Count(targetNumberStart, targetNumberEnd, std::move(addString)));
}

// From 0 to 5 at t = 0.5 gives 2.5, shown as 2; from 0 to 7 gives 3.5, shown as 4.
int NumberJumpEffect::ValueAt(int start, int end, float t) {
    double v = start + double(end - start) * std::clamp(double(t), 0.0, 1.0);
    return int(std::nearbyint(v));  // the default rounding mode sends halves to even
}

Routine NumberJumpEffect::Count(int start, int end, std::string suffix) {
    float elapsed = 0;
    while (duration > 0 && elapsed < duration) {
        elapsed += Time::deltaTime();
        Show(ValueAt(start, end, elapsed / duration), suffix);
        co_await NextFrame();
    }
    // Also covers a duration of zero or less, where the loop never runs.
    Show(end, suffix);
}

void NumberJumpEffect::Show(int value, const std::string& suffix) {
    if (targetText) targetText->SetText(std::to_string(value) + suffix);
}
