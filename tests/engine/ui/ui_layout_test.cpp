// Layout groups and fitters settle before drawing; rect transforms keep anchored positions.
#include "engine/ui/layout.h"
#include "ui_fixture.h"

using namespace engine;
using ui_test::UiFixture;

namespace {
using UiLayout = UiFixture;
}

TEST_F(UiLayout, AnchorsPivotAndSizeGiveTheRectangleAndWorldCorners) {
    auto* g = UiObject::Create("Bar", root->transform());
    auto* rt = UiObject::Rect(g);
    // Stretched along the top edge, 100 high, 20 below the top.
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    // Across the stretched axis the size is added to the parent's: 1080 - 40 = 1040. Down the
    // other axis the anchors coincide, so 100 is the height itself.
    rt->SetSizeDelta({-40, 100});
    rt->SetAnchoredPosition({0, -20});
    eng().Step();
    Vec3 c[4];
    rt->GetWorldCorners(c);
    // Corner 0 is the bottom left and corner 2 the top right. Centred, a width of 1040 leaves 20
    // on either side; the top lies at 1920 - 20 = 1900 and the bottom 100 lower.
    EXPECT_NEAR(c[0].x, 20, 1e-3);
    EXPECT_NEAR(c[0].y, 1920 - 120, 1e-3);
    EXPECT_NEAR(c[2].x, 1060, 1e-3);
    EXPECT_NEAR(c[2].y, 1900, 1e-3);
    EXPECT_NEAR(rt->rect().width, 1040, 1e-3);
    // Moving the transform moves the anchored position; re-anchoring keeps it.
    Vec3 lp = g->transform()->localPosition();
    g->transform()->SetLocalPosition({lp.x + 10, lp.y, lp.z});
    EXPECT_NEAR(rt->anchoredPosition().x, 10, 1e-3);
    // The anchored position stays at {10, -20} while its reference point goes to the canvas
    // centre, so the rectangle itself moves.
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    EXPECT_NEAR(rt->anchoredPosition().x, 10, 1e-3);
    EXPECT_NEAR(rt->anchoredPosition().y, -20, 1e-3);
    rt->SetOffsetMin({-100, -50});
    EXPECT_NEAR(rt->offsetMin().x, -100, 1e-3);
}

TEST_F(UiLayout, GridPlacesCellsWithCellSizeAndSpacing) {
    auto* grid = UiObject::Create("Grid", root->transform());
    auto* grt = UiObject::Rect(grid);
    grt->SetSizeDelta({1000, 1000});
    auto* gl = grid->AddComponent<ui::GridLayoutGroup>();
    gl->SetCellSize({200, 300});
    gl->SetSpacing({50, 20});
    // The first value is the left padding and the third the top, as cell 0 at {10, 30} shows.
    gl->SetPadding({10, 0, 30, 0});
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 9; ++i)
        cells.push_back(UiObject::Rect(UiObject::Create("Cell", grid->transform())));
    eng().Step();
    // 1000 - 10 wide: (990 + 50) / 250 = 4 columns.
    auto topLeft = [&](int i) {
        // Takes the cell's top-left corner through world space into the grid's own space. The 500s
        // are half the grid's size, so the result is right only while the grid is 1000 by 1000
        // with a centred pivot.
        Rect r = cells[size_t(i)]->rect();
        Vec3 p = grid->transform()->InverseTransformPoint(
            cells[size_t(i)]->transform()->TransformPoint({r.x, r.y + r.height, 0}));
        return Vec2{p.x + 500, 500 - p.y};  // from the grid's top-left corner
    };
    EXPECT_NEAR(topLeft(0).x, 10, 1e-3);
    EXPECT_NEAR(topLeft(0).y, 30, 1e-3);
    // One column step is 200 + 50, so cell 1 starts at 10 + 250 and cell 3 at 10 + 750. Cell 4
    // opens the second row, at 30 + 300 + 20 = 350.
    EXPECT_NEAR(topLeft(1).x, 260, 1e-3);
    EXPECT_NEAR(topLeft(3).x, 760, 1e-3);
    EXPECT_NEAR(topLeft(4).x, 10, 1e-3);
    EXPECT_NEAR(topLeft(4).y, 350, 1e-3);
    EXPECT_NEAR(cells[0]->rect().width, 200, 1e-3);
    EXPECT_NEAR(cells[0]->rect().height, 300, 1e-3);
    // Inactive children leave no hole.
    cells[1]->gameObject()->SetActive(false);
    eng().Step();
    // With cell 1 inactive, cell 2 takes over the second column, where cell 1 stood.
    EXPECT_NEAR(topLeft(2).x, 260, 1e-3);
    // A fixed column count and a fitter size the grid to its rows.
    gl->SetConstraint(ui::GridLayoutGroup::Constraint::FixedColumnCount);
    gl->SetConstraintCount(2);
    auto* fit = grid->AddComponent<ui::ContentSizeFitter>();
    fit->SetVerticalFit(ui::FitMode::PreferredSize);
    eng().Step();
    // 8 active cells in 2 columns: 4 rows = 30 + 4 * 300 + 3 * 20.
    EXPECT_NEAR(grt->rect().height, 1290, 1e-3);
}

TEST_F(UiLayout, VerticalGroupStacksChildrenAndFitterSizesToText) {
    auto* list = UiObject::Create("List", root->transform());
    auto* lrt = UiObject::Rect(list);
    lrt->SetSizeDelta({400, 1000});
    auto* vl = list->AddComponent<ui::VerticalLayoutGroup>();
    vl->SetSpacing(10);
    // The rows and gaps need 470 of the 1000 available. With expansion left on, the spare 530
    // would be shared among the rows and the heights below would not hold.
    vl->SetChildForceExpandHeight(false);
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 3; ++i) {
        auto* g = UiObject::Create("Row", list->transform());
        auto* le = g->AddComponent<ui::LayoutElement>();
        le->SetPreferredHeight(100 + 50 * i);
        rows.push_back(UiObject::Rect(g));
    }
    eng().Step();
    // Top edge relative to the row's anchor, found from the pivot so that it works for any pivot.
    // Row 0 reading 0 shows that the anchor is at the list's top.
    auto top = [&](RectTransform* r) {
        return r->anchoredPosition().y + r->rect().height * (1 - r->pivot().y);
    };
    EXPECT_NEAR(top(rows[0]), 0, 1e-3);
    EXPECT_NEAR(top(rows[1]), -110, 1e-3);
    // 100 + 10 + 150 + 10 = 270 below the top.
    EXPECT_NEAR(top(rows[2]), -270, 1e-3);
    EXPECT_NEAR(rows[2]->rect().height, 200, 1e-3);
    EXPECT_NEAR(rows[0]->rect().width, 400, 1e-3) << "width controlled and expanded";

    auto* label = UiObject::Create("Label", root->transform());
    auto* text = label->AddComponent<ui::Text>();
    text->SetFontSize(40);
    text->SetText("Short");
    auto* fit = label->AddComponent<ui::ContentSizeFitter>();
    fit->SetHorizontalFit(ui::FitMode::PreferredSize);
    eng().Step();
    // Copied before the text changes, since the fitter resizes this same rectangle on the next
    // step.
    float shortW = UiObject::Rect(label)->rect().width;
    text->SetText("A much longer label");
    eng().Step();
    EXPECT_GT(UiObject::Rect(label)->rect().width, shortW * 2);
}

// A stretched child takes its size from whatever rectangle its parent has now: after a move to
// another parent, a rectangle added to a plain parent, or the parent's rectangle destroyed.
TEST_F(UiLayout, AStretchedChildFollowsItsParentsRectangleThroughChanges) {
    auto* a = UiObject::Rect(Panel("A", {0, 0}, {200, 100})->gameObject());
    auto* b = UiObject::Rect(Panel("B", {0, 0}, {300, 50})->gameObject());
    GameObject* plain = GameObject::Create("Plain");
    auto* child = UiObject::Rect(UiObject::Create("Child", a->transform()));
    child->SetAnchors({0, 0}, {1, 1});
    child->SetSizeDelta({-20, 0});
    // Size is the parent's size times the anchor span, here 1, plus the delta: 200 - 20 = 180 and
    // 100 + 0 = 100.
    EXPECT_EQ(child->size(), (Vec2{180, 100}));
    child->transform()->SetParent(b->transform());
    EXPECT_EQ(child->size(), (Vec2{280, 50}));
    child->transform()->SetParent(plain->transform());
    // A parent without a rectangle counts as size zero, leaving the bare delta. The negative width
    // is kept and not clamped.
    EXPECT_EQ(child->size(), (Vec2{-20, 0}));
    RectTransform* added = plain->AddComponent<RectTransform>();
    added->SetSizeDelta({40, 30});
    // The child was already parented here when the rectangle arrived, so it must notice the new
    // component: 40 - 20 = 20 and 30 + 0 = 30.
    EXPECT_EQ(child->size(), (Vec2{20, 30}));
    child->transform()->SetParent(a->transform());
    EXPECT_EQ(child->size(), (Vec2{180, 100}));
    Destroy(a);  // at the end of the frame, but no longer the parent's rectangle
    EXPECT_EQ(child->size(), (Vec2{-20, 0}));
    child->transform()->SetParent(plain->transform());
    // The plain object itself survives and remains the parent; losing its rectangle is enough to
    // bring the child back to the bare delta.
    DestroyImmediate(added);
    EXPECT_EQ(child->size(), (Vec2{-20, 0}));
}
