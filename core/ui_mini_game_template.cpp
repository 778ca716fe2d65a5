/*
 * Builds the mini-game list screen in code. A stretched root carries the backdrop, the UIMiniGame
 * component and the animator, and a content node under it holds the title, the close button and
 * the scroll view. Two grids share that one view: the normal one starts active and is the scroll
 * content, the event one starts inactive. The component returned to the caller holds references to
 * the parts it has to drive later.
 */
#include "core/ui_kit.h"
#include "core/ui_mini_game.h"
#include "engine/ui/layout.h"
#include "engine/ui/mask.h"

using namespace engine;
using namespace ui_kit;

namespace {
// A grid of four columns that grows downwards with its cells.
GameObject* Grid(const char* name, Transform* view, bool active) {
    GameObject* g = UiObject::Create(name, view);
    RectTransform* rt = UiObject::Rect(g);
    // Anchors and pivot both sit on the top edge, so a growing height extends downwards and the
    // first row stays where it is.
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    auto* grid = g->AddComponent<ui::GridLayoutGroup>();
    // Four cells and three gaps take 4 * 220 + 3 * 28 = 964 units across, before padding.
    grid->SetCellSize({220, 280});
    grid->SetSpacing({28, 32});
    grid->SetPadding({40, 40, 30, 30});
    grid->SetConstraint(ui::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(4);
    grid->SetChildAlignment(TextAnchor::UpperCenter);
    // The height comes from the rows the grid lays out and replaces the zero set above; the width
    // stays tied to the parent.
    g->AddComponent<ui::ContentSizeFitter>()->SetVerticalFit(ui::FitMode::PreferredSize);
    g->SetActive(active);
    return g;
}
}  // namespace

UIMiniGame* UIMiniGame::Build(Transform* parent) {
    GameObject* root = Stretch("UIMiniGame", parent, false);
    AddImage(root, Color::Hex("#2A2560"));  // stops taps reaching the level behind
    auto* list = root->AddComponent<UIMiniGame>();
    GameObject* content = Stretch("Content", root->transform());
    auto* anim = StateAnimator::Add(root, content, "Intro_Minigame", 0.3f);
    anim->clips[kStateClose] = {0.3f, true};
    anim->unscaledTime = true;  // the screen freezes game time while it is open
    list->anim = anim;
    Transform* c = content->transform();

    Label("Title", c, {0.5f, 1}, {0, -120}, {800, 120}, "All Games", 90, Color::White());
    list->btnClose =
        IconButton("BtnClose", c, {1, 1}, {-100, -120}, 130, "\u2715", palette::kPink, 64);

    // The grids scroll above the bottom ad zone.
    GameObject* view = Node("ScrollView", c, {0.5f, 1}, {0, -1000}, {1040, 1560});
    RectTransform* viewRect = UiObject::Rect(view);
    // Replaces the fixed placement given to Node: the view now follows its parent's size, and the
    // offsets are insets from its edges.
    viewRect->SetAnchors({0, 0}, {1, 1});
    viewRect->SetOffsetMin({20, UIMiniGame::kViewBottom});
    viewRect->SetOffsetMax({-20, -240});
    AddImage(view, Color(0, 0, 0, 0.18f), RoundedSprite(Color::White(), 1040, 1560, 0.04f));
    view->AddComponent<ui::RectMask2D>();
    auto* scroll = view->AddComponent<ui::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetMovementType(ui::MovementType::Elastic);
    GameObject* normal = Grid("ListMinigame", view->transform(), true);
    GameObject* event = Grid("ListHalloween", view->transform(), false);
    // A scroll rect moves one content at a time, so the event grid scrolls only once it is set
    // here in place of the normal one.
    scroll->SetContent(UiObject::Rect(normal));
    list->scrollRect = scroll;
    list->objListMinigame = normal;
    list->objListHalloween = event;
    list->tfContainNormal = normal->transform();
    list->tfContainHalloween = event->transform();
    return list;
}
