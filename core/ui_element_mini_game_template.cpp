/*
 * Builds the tile's template: a root that takes the taps, a picture and two corner badges, with
 * the fields of UIElementMiniGame pointed at them so that OnInit can fill them.
 */
#include "core/ui_element_mini_game.h"
#include "core/ui_kit.h"
#include "engine/ui/layout.h"

using namespace engine;
using namespace ui_kit;

namespace {
GameObject* Badge(Transform* parent, const char* name, const char* text, Color c) {
    GameObject* g = Node(name, parent, {1, 1}, {-40, -24}, {130, 56}, false);
    AddImage(g, Color::White(), RoundedSprite(c, 130, 56, 0.5f));
    AddText(Stretch("Label", g->transform()), text, 32, Color::White());
    return g;
}
}  // namespace

PrefabRef UIElementMiniGame::Template() {
    // The static is filled on the first call; later calls return the same prefab.
    static PrefabRef prefab = MakePrefab("UIElementMiniGame", [](GameObject& root) {
        RectTransform* rt = UiObject::Rect(&root);
        rt->SetSizeDelta({220, 280});
        auto* layout = root.AddComponent<ui::LayoutElement>();
        layout->SetPreferredWidth(220);
        layout->SetPreferredHeight(280);
        auto* tile = root.AddComponent<UIElementMiniGame>();
        tile->poolType = PoolType::UIMiniGame;
        // The hit area is the root's full 220 by 280, so taps in the 15 units above and below the
        // 250-high picture count too.
        auto* hit = AddImage(&root, Color::Clear());
        // The picture is the whole tile: what the game starts, drawn (never its name).
        GameObject* pic = Node("ImageMinigame", root.transform(), {0.5f, 0.5f}, {0, 0}, {220, 250});
        tile->imageMinigame =
            AddImage(pic, Color::White(), RoundedSprite(palette::kGrey, 220, 250, 0.22f));
        tile->imageMinigame->SetRaycastTarget(false);
        // Both badges share the top right corner, since OnInit shows at most one of them.
        tile->newObj = Badge(root.transform(), "New", "NEW", palette::kPink);
        tile->HotObj = Badge(root.transform(), "Hot", "HOT", palette::kOrange);
        auto* b = root.AddComponent<ui::Button>();
        b->SetTargetGraphic(hit);
        tile->btnSelf = b;
    });
    return prefab;
}
