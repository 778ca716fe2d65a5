#pragma once
// What the music mode's popups share: a full-screen root on its own canvas, and the one copy of
// a dialog made from its resource.
#include <string>

#include "engine/engine.h"
#include "engine/ui/canvas.h"

namespace popup_roots {

// Fills its parent; draws above the screens at `order`.
engine::Canvas* OwnCanvas(engine::GameObject& root, int order);

// The kept copy, made (hidden) from `resource` when there is none or it has gone with its
// scene; null with an error line when the resource is missing.
engine::GameObject* OneCopy(engine::Ref<engine::GameObject>& instance, const char* resource,
                            const char* owner);

}  // namespace popup_roots
