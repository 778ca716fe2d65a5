/*
 * Keeps at most one toast with its remaining time; Show replaces it, and Tick counts it down and
 * removes it.
 */
#include "engine/device/toast.h"

#include "engine/core/log.h"
#include "engine/core/stand_in.h"

namespace engine {
namespace {
struct World {
    std::optional<ToastView> current;
    CallLog calls;
};
constexpr auto W = &StandIn<World>::Get;
}  // namespace

float Toast::Seconds(ToastLength length) {
    return length == ToastLength::Long ? 3.5f : 2.0f;
}

void Toast::Show(std::string text, ToastLength length) {
    W().calls.Add("Show " + text);
    Log::Infof("Toast: ", text);
    // The text is moved from here, so it is logged first.
    W().current = ToastView{std::move(text), Seconds(length)};
}

std::optional<ToastView> Toast::Current() {
    return W().current;
}

void Toast::Tick(float realDt) {
    if (!W().current) return;
    W().current->remaining -= realDt;
    // A 2 s toast ticked by 0.5 goes on the fourth tick, when exactly 0 is left.
    if (W().current->remaining <= 0) W().current.reset();
}

CallLog& Toast::Calls() {
    return W().calls;
}

void Toast::Reset() {
    StandIn<World>::Reset();
}

}  // namespace engine
