/*
 * Registers a template under a resource name, with a builder that sets up the blocker's root when
 * run.
 */
#include "app/canvas_block_raycast.h"

#include "engine/core/prefab.h"
#include "engine/ui/image.h"

using namespace engine;

void CanvasBlockRaycast::RegisterTemplate() {
    if (Resources::Exists(kResource)) return;
    Resources::Register(kResource, [](GameObject& root) {
        root.name = "CanvasBlockRaycast";
        RectTransform* rt = UiObject::Rect(&root);
        // Corner anchors with a zero size delta make the rect match its parent at whatever
        // resolution.
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({0, 0});
        root.AddComponent<CanvasBlockRaycast>();
        // Clear, yet a raycast target: taps stop here.
        root.AddComponent<ui::Image>()->SetColor(Color::Clear());
    });
}
