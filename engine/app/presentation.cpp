/*
 * Creates the services that draw and animate the game, and makes the interface service the
 * renderer's canvas source unless one is already set.
 */
#include "engine/app/presentation.h"

#include "engine/core/engine.h"
#include "engine/events/event_system.h"
#include "engine/render/animation_service.h"
#include "engine/render/render_service.h"
#include "engine/ui/ui_service.h"

namespace engine {

void EnsurePresentationServices(Engine& e) {
    static bool busy = false;
    // Creating a service may call back into this function; the nested call returns here instead of
    // recursing.
    if (busy) return;
    busy = true;
    auto& rs = e.Service<RenderService>();
    auto& ui = e.Service<ui::UiService>();
    if (!rs.canvasSource()) rs.SetCanvasSource(&ui);
    e.Service<EventSystem>();
    e.Service<AnimationService>();
    busy = false;
}

}  // namespace engine
