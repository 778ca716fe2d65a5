/*
 * Prepares popup roots and keeps single dialog copies: OwnCanvas gives a root its full-screen
 * canvas, and a dialog's Setup passes its static reference to OneCopy, which fills it when empty
 * and otherwise hands back the same object.
 */
#include "music_mode/popups/popup_roots.h"

#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"

using namespace engine;

namespace popup_roots {

Canvas* OwnCanvas(GameObject& root, int order) {
    RectTransform* rt = UiObject::Rect(&root);
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    auto* canvas = root.AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    // Without the override, a canvas nested under another would take its parent's sorting and
    // `order` would have no effect.
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(order);
    root.AddComponent<CanvasScaler>();
    root.AddComponent<GraphicRaycaster>();
    return canvas;
}

GameObject* OneCopy(Ref<GameObject>& instance, const char* resource, const char* owner) {
    if (!instance) {
        PrefabRef tpl = Resources::Load(resource);
        if (!tpl) {
            Log::Errorf(owner, ": no template at ", resource);
            return nullptr;
        }
        instance = InstantiateInactive(tpl);
    }
    return instance.get();
}

}  // namespace popup_roots
