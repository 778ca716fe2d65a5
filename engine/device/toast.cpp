#include "engine/device/toast.h"

#include "engine/core/log.h"

namespace engine {
namespace {
std::optional<ToastView> g_current;
CallLog g_calls;
}  // namespace

float Toast::Seconds(ToastLength length) {
    return length == ToastLength::Long ? 3.5f : 2.0f;
}

void Toast::Show(std::string text, ToastLength length) {
    g_calls.Add("Show " + text);
    Log::Infof("Toast: ", text);
    g_current = ToastView{std::move(text), Seconds(length)};
}

std::optional<ToastView> Toast::Current() {
    return g_current;
}

void Toast::Tick(float realDt) {
    if (!g_current) return;
    g_current->remaining -= realDt;
    if (g_current->remaining <= 0) g_current.reset();
}

CallLog& Toast::Calls() {
    return g_calls;
}

void Toast::Reset() {
    g_current.reset();
    g_calls.Clear();
}

}  // namespace engine
