// The layout settles again after any change it depends on, even one made after idle frames:
// rectangles, activation, parenting, order, destruction, components, text and the screen.
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/device/screen.h"
#include "engine/ui/layout.h"
#include "ui_fixture.h"

using namespace engine;
using ui_test::UiFixture;

namespace {

using RowTops = std::vector<std::pair<std::string, float>>;

// A list of three rows 100, 150 and 200 high, 10 apart, stacked from the list's top.
struct List {
    GameObject* list = nullptr;
    ui::VerticalLayoutGroup* group = nullptr;
    std::vector<Ref<GameObject>> rows;
};

class UiLayoutChanges : public UiFixture {
  protected:
    GameObject* Row(const std::string& name, float height, Transform* parent) {
        GameObject* g = UiObject::Create(name, parent);
        g->AddComponent<ui::LayoutElement>()->SetPreferredHeight(height);
        g->AddComponent<ui::Image>();
        return g;
    }
    List MakeList() {
        List l;
        l.list = UiObject::Create("List", root->transform());
        UiObject::Rect(l.list)->SetSizeDelta({400, 1000});
        l.group = l.list->AddComponent<ui::VerticalLayoutGroup>();
        l.group->SetSpacing(10);
        l.group->SetChildForceExpandHeight(false);
        for (int i = 0; i < 3; ++i)
            l.rows.push_back(
                Row("Row" + std::to_string(i), 100 + 50 * float(i), l.list->transform()));
        return l;
    }
    // Where each active row's top edge is drawn, below the list's top, in list order.
    static RowTops Tops(const List& l) {
        RowTops out;
        Transform* lt = l.list->transform();
        float listTop = lt->TransformPoint({0, UiObject::Rect(l.list)->rect().height / 2, 0}).y;
        for (Transform* c : lt->children()) {
            if (!c->gameObject()->activeSelf() || c->gameObject()->IsDestroyPending()) continue;
            Rect r = UiObject::Rect(c->gameObject())->rect();
            out.emplace_back(c->gameObject()->name,
                             std::round(c->TransformPoint({0, r.y + r.height, 0}).y - listTop));
        }
        return out;
    }
};

}  // namespace

// Each change comes after the list has sat idle for a few frames; one frame later (two for an
// end-of-frame destruction) the rows are drawn where a fresh layout would put them.
TEST_F(UiLayoutChanges, TheListFollowsAChangeMadeAfterIdleFrames) {
    struct Case {
        const char* what;
        std::function<void(List&)> setup;  // before the idle frames
        std::function<void(List&)> change;
        int frames;
        RowTops tops;
    };
    auto none = [](List&) {};
    const std::vector<Case> cases = {
        {"a row grows",
         none,
         [](List& l) { l.rows[0]->GetComponent<ui::LayoutElement>()->SetPreferredHeight(300); },
         1,
         {{"Row0", 0}, {"Row1", -310}, {"Row2", -470}}},
        {"a row is hidden",
         none,
         [](List& l) { l.rows[1]->SetActive(false); },
         1,
         {{"Row0", 0}, {"Row2", -110}}},
        {"a hidden row is shown",
         [](List& l) { l.rows[1]->SetActive(false); },
         [](List& l) { l.rows[1]->SetActive(true); },
         1,
         {{"Row0", 0}, {"Row1", -110}, {"Row2", -270}}},
        {"a row is added",
         none,
         [this](List& l) { Row("New", 50, l.list->transform()); },
         1,
         {{"Row0", 0}, {"Row1", -110}, {"Row2", -270}, {"New", -480}}},
        {"a row is destroyed",
         none,
         [](List& l) { Destroy(l.rows[0]); },
         2,
         {{"Row1", 0}, {"Row2", -160}}},
        {"a row moves out",
         none,
         [this](List& l) { l.rows[0]->transform()->SetParent(root->transform()); },
         1,
         {{"Row1", 0}, {"Row2", -160}}},
        {"a row moves in",
         [this](List& l) { l.rows.push_back(Row("Outside", 60, root->transform())); },
         [](List& l) { l.rows[3]->transform()->SetParent(l.list->transform(), false); },
         1,
         {{"Row0", 0}, {"Row1", -110}, {"Row2", -270}, {"Outside", -480}}},
        {"the last row goes first",
         none,
         [](List& l) { l.rows[2]->transform()->SetAsFirstSibling(); },
         1,
         {{"Row2", 0}, {"Row0", -210}, {"Row1", -320}}},
        {"a row pushed by hand is put back",
         none,
         [](List& l) {
             Transform* t = l.rows[1]->transform();
             t->SetLocalPosition(t->localPosition() + Vec3{0, 40, 0});
         },
         1,
         {{"Row0", 0}, {"Row1", -110}, {"Row2", -270}}},
        {"the spacing widens",
         none,
         [](List& l) { l.group->SetSpacing(30); },
         1,
         {{"Row0", 0}, {"Row1", -130}, {"Row2", -310}}},
        {"a row's element is switched off",
         none,
         [](List& l) { l.rows[0]->GetComponent<ui::LayoutElement>()->SetEnabled(false); },
         1,
         {{"Row0", 0}, {"Row1", -10}, {"Row2", -170}}},
        {"the list gains a group",
         [](List& l) { DestroyImmediate(l.group); },
         [](List& l) { l.list->AddComponent<ui::VerticalLayoutGroup>(); },
         1,
         {{"Row0", 0}, {"Row1", -283}, {"Row2", -617}}},
        {"the group is switched on",
         [](List& l) { l.group->SetEnabled(false); },
         [](List& l) { l.group->SetEnabled(true); },
         1,
         {{"Row0", 0}, {"Row1", -110}, {"Row2", -270}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        List l = MakeList();
        c.setup(l);
        Frames(3);
        c.change(l);
        Frames(c.frames);
        EXPECT_EQ(Tops(l), c.tops);
        DestroyImmediate(l.list);
        for (const Ref<GameObject>& r : l.rows)
            if (r) DestroyImmediate(r.get());
        Frames(1);
    }
}

// New text changes the height its row asks for, and the rows below it move.
TEST_F(UiLayoutChanges, NewTextResizesItsLabelAndTheRowsBelow) {
    List l = MakeList();
    GameObject* label = UiObject::Create("Label", l.list->transform());
    label->transform()->SetSiblingIndex(0);
    auto* text = label->AddComponent<ui::Text>();
    text->SetFontSize(40);
    text->SetText("One line");
    Frames(3);
    const float oneLine = UiObject::Rect(label)->rect().height;
    const float rowTop = Tops(l)[1].second;
    text->SetText("One line\nand another\nand a third");
    Frames(1);
    const float threeLines = UiObject::Rect(label)->rect().height;
    EXPECT_GT(threeLines, oneLine * 2.5f);
    EXPECT_NEAR(Tops(l)[1].second, rowTop - (threeLines - oneLine), 1.0f);
}

// A column fitted to wrapped text: a new width rewraps the text, and the column's height takes a
// second pass to follow (the fitter read the text at the old width).
TEST_F(UiLayoutChanges, AFittedColumnOfWrappedTextFollowsANewWidth) {
    GameObject* column = UiObject::Create("Column", root->transform());
    RectTransform* crt = UiObject::Rect(column);
    crt->SetSizeDelta({600, 100});
    column->AddComponent<ui::VerticalLayoutGroup>();
    column->AddComponent<ui::ContentSizeFitter>()->SetVerticalFit(ui::FitMode::PreferredSize);
    GameObject* label = UiObject::Create("Label", column->transform());
    auto* text = label->AddComponent<ui::Text>();
    text->SetFontSize(40);
    text->SetText("a long sentence that wraps over a few lines when the column is narrow");
    Frames(3);
    const float wide = crt->rect().height;
    crt->SetSizeDelta({250, crt->sizeDelta().y});
    Frames(1);
    EXPECT_NEAR(UiObject::Rect(label)->rect().width, 250, 1e-3);
    EXPECT_GT(crt->rect().height, wide * 1.5f);
    EXPECT_NEAR(crt->rect().height, text->preferredHeight(), 1e-3);
}

// A taller screen makes a taller canvas: a bar anchored to its top edge stays on the top edge.
TEST_F(UiLayoutChanges, ABarAnchoredToTheTopFollowsANewScreenSize) {
    GameObject* bar = UiObject::Create("Bar", root->transform());
    RectTransform* rt = UiObject::Rect(bar);
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta({0, 100});
    bar->AddComponent<ui::Image>();
    Frames(3);
    auto topY = [&] { return bar->transform()->TransformPoint({0, 0, 0}).y; };
    EXPECT_NEAR(topY(), 1920, 1e-3);
    Screen::SetSize(1080, 2400);
    Frames(1);
    EXPECT_NEAR(topY(), 2400, 1e-3);
    Screen::SetSize(1080, 1920);
}

// Hit tests use the drawing lists: a button shown after idle frames takes the tap at once, and a
// canvas group that stops blocking lets it through to what lies below.
TEST_F(UiLayoutChanges, ButtonsShownOrLetThroughAfterIdleFramesAnswerTapsAtOnce) {
    int below = 0, above = 0;
    MakeButton("Below", {0, 0}, {300, 300}, &below);
    ui::Button* top = MakeButton("Above", {0, 0}, {200, 200}, &above);
    top->gameObject()->SetActive(false);
    Frames(3);
    Tap(Screen({0, 0}));
    EXPECT_EQ(below, 1);
    top->gameObject()->SetActive(true);
    Tap(Screen({0, 0}));
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 1);
    auto* group = top->gameObject()->AddComponent<CanvasGroup>();
    Frames(3);
    group->SetBlocksRaycasts(false);
    Tap(Screen({0, 0}));
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 2);
}

// A canvas group's fade is drawn in the frame it is set, however long the interface sat still.
TEST_F(UiLayoutChanges, AFadeSetAfterIdleFramesIsDrawn) {
    ui::Image* panel = Panel("Panel", {0, 0}, {400, 400}, Color::White());
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    Frames(3);
    auto centre = [] { return PixelAt(Screenshot::Capture(270), 135, 240).r; };
    EXPECT_GT(centre(), 200);
    group->SetAlpha(0);
    Frames(1);
    EXPECT_LT(centre(), 30);
}
