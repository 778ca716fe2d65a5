/*
 * Runs the two tween domains each frame and gives the rest of the program a way to reach them. The
 * newest service registers itself in a global pointer, which Tweens tries before asking the
 * Engine. Both domains share one pass counter, raised once per Animate, and the main domain
 * updates before the popup one.
 */
#include "engine/tween/tween_service.h"

namespace engine {
namespace {
TweenService* g_service = nullptr;
}

TweenService::TweenService()
    : main_(kMain, Ease::OutQuad, &pass_), popup_(kPopup, Ease::Linear, &pass_) {
    g_service = this;
}

TweenService::~TweenService() {
    // A newer service may have taken the pointer over, and it must keep it.
    if (g_service == this) g_service = nullptr;
}

TweenService* TweenService::Current() {
    return g_service;
}

void TweenService::Animate(float dt, float unscaledDt) {
    main_.Collect();
    popup_.Collect();
    ++pass_.pass;
    ++pass_.depth;
    main_.Update(dt, unscaledDt);
    popup_.Update(dt, unscaledDt);
    --pass_.depth;
    main_.Collect();
    popup_.Collect();
}

void TweenService::Shutdown() {
    main_.Clear();
    popup_.Clear();
}

TweenDomain& Tweens::Main() {
    if (TweenService* s = TweenService::Current()) return s->main();
    return Engine::Get().Service<TweenService>().main();
}

TweenDomain& Tweens::Popup() {
    if (TweenService* s = TweenService::Current()) return s->popup();
    return Engine::Get().Service<TweenService>().popup();
}

}  // namespace engine
