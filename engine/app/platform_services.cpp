#include "engine/app/platform_services.h"

#include "engine/app/overlay_view.h"
#include "engine/app/presentation.h"
#include "engine/device/app_lifecycle.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/camera.h"
#include "engine/sdk/ad_overlay.h"
#include "engine/sdk/sdk.h"

namespace engine {

PlatformServices::PlatformServices() {
    if (Engine* e = Engine::Current()) {
        e->Service<InputService>();
        e->SetServiceAssembler(EnsurePresentationServices);
    }
    sdk::Sdk::SetGameTimeProvider(
        [] { return Engine::Current() ? Engine::Current()->clocks().time : 0.0; });
    sdk::Sdk::onAppPause = [](bool paused) { AppLifecycle::SetPaused(paused); };
    // Pointer events on 2D colliders go through the main camera once there is one.
    static const auto fallback = Physics2D::screenToWorld;  // the built-in default camera
    Physics2D::screenToWorld = [](Vec2 screen) {
        if (Camera* cam = Camera::main())
            return Vec2(cam->ScreenToWorldPoint({screen.x, screen.y, 0}));
        return fallback ? fallback(screen) : screen;
    };
    pauseListener_ = AppLifecycle::AddPauseListener([](bool paused) {
        if (Engine* e = Engine::Current()) e->SendApplicationPause(paused);
    });
}

PlatformServices::~PlatformServices() {
    Shutdown();
}

void PlatformServices::Shutdown() {
    if (pauseListener_) AppLifecycle::RemovePauseListener(pauseListener_);
    pauseListener_ = 0;
    sdk::Sdk::onAppPause = nullptr;
    sdk::Sdk::SetGameTimeProvider(nullptr);
}

void PlatformServices::BeginFrame() {
    // A full-screen ad sits above the game, so the back key is its own before any handler runs.
    if (Input::GetKeyDown(KeyCode::Escape) && sdk::AdOverlay::Back())
        Input::TakeKey(KeyCode::Escape);
    OverlayView::Sync();
}

void PlatformServices::EndFrame(float realDt) {
    Device::Tick(realDt);
    sdk::Sdk::Tick(realDt);
}

}  // namespace engine
