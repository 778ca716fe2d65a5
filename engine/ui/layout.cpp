/*
 * Measures elements and places children for the layout groups, one axis at a time: 0 is
 * horizontal, 1 vertical. LayoutUtility asks an enabled LayoutElement first, then the group and,
 * for preferred sizes, the graphics on the object. Groups call it for the children they control,
 * so nested groups are measured recursively. Arrange then writes each child's inset from the left
 * or top edge together with its size, and ContentSizeFitter applies the same measurements to its
 * own rectangle.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {
float Axis(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// A disabled element counts as absent, so its ignoreLayout flag has no effect either.
LayoutElement* Element(const RectTransform* rt) {
    auto* e = rt->gameObject()->GetComponent<LayoutElement>();
    return e && e->enabled() ? e : nullptr;
}
LayoutGroup* Group(const RectTransform* rt) {
    auto* g = rt->gameObject()->GetComponent<LayoutGroup>();
    return g && g->enabled() ? g : nullptr;
}
}  // namespace

// ---- utility ----

float LayoutUtility::GetMinSize(const RectTransform* rt, int axis) {
    if (auto* e = Element(rt)) {
        float v = axis == 0 ? e->minWidth() : e->minHeight();
        // A negative value means no opinion and lets the group answer; 0 is a real answer.
        if (v >= 0) return v;
    }
    if (auto* g = Group(rt)) return g->MinSize(axis);
    return 0;
}

float LayoutUtility::GetPreferredSize(const RectTransform* rt, int axis) {
    float mn = GetMinSize(rt, axis);
    if (auto* e = Element(rt)) {
        float v = axis == 0 ? e->preferredWidth() : e->preferredHeight();
        // An element's own preferred size wins over the group and the graphics, but is raised to
        // the minimum if smaller.
        if (v >= 0) return std::max(mn, v);
    }
    float p = 0;
    if (auto* g = Group(rt)) p = std::max(p, g->PreferredSize(axis));
    // The largest wish wins, whether it comes from the group or from a graphic.
    for (auto* gr : rt->gameObject()->GetComponents<Graphic>())
        if (gr->enabled())
            p = std::max(p, axis == 0 ? gr->preferredWidth() : gr->preferredHeight());
    return std::max(mn, p);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rt, int axis) {
    if (auto* e = Element(rt)) {
        float v = axis == 0 ? e->flexibleWidth() : e->flexibleHeight();
        if (v >= 0) return v;
    }
    if (auto* g = Group(rt)) return g->FlexibleSize(axis);
    return 0;
}

std::vector<RectTransform*> LayoutUtility::LayoutChildren(const RectTransform* rt) {
    std::vector<RectTransform*> out;
    for (Transform* c : rt->transform()->children()) {
        GameObject* g = c->gameObject();
        // Tests the child's own flag, so an inactive ancestor does not empty the list.
        if (!g->activeSelf()) continue;
        auto* r = g->GetComponent<RectTransform>();
        if (!r) continue;
        if (auto* e = Element(r); e && e->ignoreLayout()) continue;
        out.push_back(r);
    }
    return out;
}

// ---- base ----

RectTransform* LayoutGroup::rect() const {
    return UiObject::Rect(gameObject());
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    // Relies on the alignments being numbered row by row, three to a row: 5 gives 5 % 3 = 2, so
    // 1.0 across, and 5 / 3 = 1, so 0.5 down.
    int a = int(childAlignment_);
    return axis == 0 ? float(a % 3) * 0.5f : float(a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float required) const {
    float avail =
        Axis(rect()->size(), axis) - float(axis == 0 ? padding_.horizontal() : padding_.vertical());
    // A group 300 wide with 10 padding on each side and 200 required has 80 spare; centred, it
    // starts at 10 + 40 = 50. When the content is too big the surplus is negative, and centred
    // content overhangs both sides.
    float surplus = avail - required;
    return float(axis == 0 ? padding_.left : padding_.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* c, int axis, float pos, float size) {
    c->SetInsetAndSizeFromParentEdge(axis == 0 ? RectEdge::Left : RectEdge::Top, pos, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* c, int axis, float pos) {
    SetChildAlongAxis(c, axis, pos, Axis(c->sizeDelta(), axis));
}

// ---- horizontal / vertical ----

void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform* c, int axis, bool control,
                                                 bool force, float& mn, float& pref,
                                                 float& flex) const {
    // An uncontrolled child keeps its size, so minimum and preferred are the same.
    if (!control) {
        mn = Axis(c->sizeDelta(), axis);
        pref = mn;
        flex = 0;
    } else {
        mn = LayoutUtility::GetMinSize(c, axis);
        pref = LayoutUtility::GetPreferredSize(c, axis);
        flex = LayoutUtility::GetFlexibleSize(c, axis);
    }
    // Forcing expansion gives even a rigid child a share of the spare space.
    if (force) flex = std::max(flex, 1.0f);
}

Vec3 HorizontalOrVerticalLayoutGroup::Calc(int axis) const {
    float combinedPadding = float(axis == 0 ? padding_.horizontal() : padding_.vertical());
    bool control = axis == 0 ? controlW_ : controlH_;
    bool force = axis == 0 ? forceW_ : forceH_;
    float totalMin = combinedPadding, totalPref = combinedPadding, totalFlex = 0;
    // True when this axis crosses the stacking direction: sizes then take the maximum instead of
    // adding up.
    bool alongOther = vertical_ != (axis == 1);
    auto children = LayoutUtility::LayoutChildren(UiObject::Rect(gameObject()));
    for (RectTransform* c : children) {
        float mn, pref, flex;
        ChildSizes(c, axis, control, force, mn, pref, flex);
        if (alongOther) {
            totalMin = std::max(mn + combinedPadding, totalMin);
            totalPref = std::max(pref + combinedPadding, totalPref);
            totalFlex = std::max(flex, totalFlex);
        } else {
            totalMin += mn + spacing_;
            totalPref += pref + spacing_;
            totalFlex += flex;
        }
    }
    if (!alongOther && !children.empty()) {
        // The loop added one spacing per child, but n children have only n - 1 gaps.
        totalMin -= spacing_;
        totalPref -= spacing_;
    }
    totalPref = std::max(totalMin, totalPref);
    return {totalMin, totalPref, totalFlex};
}

void HorizontalOrVerticalLayoutGroup::ArrangeAxis(int axis) {
    RectTransform* self = rect();
    float size = Axis(self->size(), axis);
    bool control = axis == 0 ? controlW_ : controlH_;
    bool force = axis == 0 ? forceW_ : forceH_;
    float align = AlignmentOnAxis(axis);
    bool alongOther = vertical_ != (axis == 1);
    auto children = LayoutUtility::LayoutChildren(self);
    // Calc need not reverse its list, as its sums and maxima do not depend on the order.
    if (reverse_) std::reverse(children.begin(), children.end());
    float innerSize = size - float(axis == 0 ? padding_.horizontal() : padding_.vertical());
    if (alongOther) {
        for (RectTransform* c : children) {
            float mn, pref, flex;
            ChildSizes(c, axis, control, force, mn, pref, flex);
            // Across the stack each child takes the inner size, held between its minimum and
            // preferred sizes; a flexible child may grow past the preferred one.
            float required = Mathf::Clamp(innerSize, mn, flex > 0 ? size : pref);
            float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(c, axis, start, required);
            } else {
                // The child keeps its size and is aligned within the space allotted to it.
                float offsetInCell = (required - Axis(c->sizeDelta(), axis)) * align;
                SetChildAlongAxis(c, axis, start + offsetInCell);
            }
        }
        return;
    }
    Vec3 t = Calc(axis);
    float pos = float(axis == 0 ? padding_.left : padding_.top);
    float itemFlexMul = 0;
    float surplus = size - t.y;
    if (surplus > 0) {
        if (t.z == 0) {
            // StartOffset takes off the padding itself, so the total is passed without it.
            pos = StartOffset(axis,
                              t.y - float(axis == 0 ? padding_.horizontal() : padding_.vertical()));
        } else {
            // A surplus of 90 with flexible weights 1 and 2 gives 30 per unit, so 30 and 60 extra.
            itemFlexMul = surplus / t.z;
        }
    }
    // Between the minimum and preferred totals, children grow by the same fraction: two with
    // minimum 50, preferred 100 and spacing 10 total 110 and 210, so at size 160 the fraction is
    // 0.5 and each gets 75. Equal totals are handled apart to avoid dividing by zero.
    float minMaxLerp = t.x == t.y ? 0 : Mathf::Clamp01((size - t.x) / (t.y - t.x));
    for (RectTransform* c : children) {
        float mn, pref, flex;
        ChildSizes(c, axis, control, force, mn, pref, flex);
        float childSize = mn + (pref - mn) * minMaxLerp + flex * itemFlexMul;
        if (control) {
            SetChildAlongAxis(c, axis, pos, childSize);
        } else {
            float offsetInCell = (childSize - Axis(c->sizeDelta(), axis)) * align;
            SetChildAlongAxis(c, axis, pos + offsetInCell);
        }
        pos += childSize + spacing_;
    }
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
    // Widths go first: a nested flexible grid works out its height from its current width.
    ArrangeAxis(0);
    ArrangeAxis(1);
}

// ---- grid ----

float GridLayoutGroup::MinSize(int axis) const {
    int n = int(LayoutUtility::LayoutChildren(UiObject::Rect(gameObject())).size());
    if (axis == 0) {
        // A flexible grid can shrink to one column.
        int minCols = 1;
        if (constraint_ == Constraint::FixedColumnCount) {
            minCols = constraintCount_;
        } else if (constraint_ == Constraint::FixedRowCount) {
            // 7 children in 3 rows need ceil(2.333 - 0.001) = 3 columns; the small subtraction
            // keeps rounding noise from adding one.
            minCols = int(std::ceil(n / float(constraintCount_) - 0.001f));
        }
        return float(padding_.horizontal()) + (cellSize_.x + spacing_.x) * float(minCols) -
               spacing_.x;
    }
    return PreferredSize(1);
}

float GridLayoutGroup::PreferredSize(int axis) const {
    RectTransform* self = UiObject::Rect(gameObject());
    int n = int(LayoutUtility::LayoutChildren(self).size());
    if (axis == 0) {
        // Without a constraint the grid prefers a near square: 10 children give 4 columns.
        int cols = int(std::ceil(std::sqrt(float(n))));
        if (constraint_ == Constraint::FixedColumnCount) {
            cols = constraintCount_;
        } else if (constraint_ == Constraint::FixedRowCount) {
            cols = int(std::ceil(n / float(constraintCount_) - 0.001f));
        }
        return float(padding_.horizontal()) +
               (cellSize_.x + spacing_.x) * float(std::max(cols, 1)) - spacing_.x;
    }
    int rows;
    if (constraint_ == Constraint::FixedRowCount) {
        rows = constraintCount_;
    } else {
        int cellCountX = constraintCount_;
        if (constraint_ == Constraint::Flexible) {
            float width = self->size().x;
            // n columns need only n - 1 gaps, so one spacing is added to the width: 320 with
            // 100-wide cells and 10 spacing fits floor(330.001 / 110) = 3.
            cellCountX =
                std::max(1, int(std::floor((width - padding_.horizontal() + spacing_.x + 0.001f) /
                                           (cellSize_.x + spacing_.x))));
        }
        rows = int(std::ceil(n / float(cellCountX) - 0.001f));
    }
    return float(padding_.vertical()) + (cellSize_.y + spacing_.y) * float(rows) - spacing_.y;
}

void GridLayoutGroup::Arrange() {
    RectTransform* self = rect();
    auto children = LayoutUtility::LayoutChildren(self);
    int n = int(children.size());
    if (n == 0) return;
    Vec2 sz = self->size();
    int cellCountX = 1, cellCountY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellCountX = constraintCount_;
        if (n > cellCountX) cellCountY = n / cellCountX + (n % cellCountX > 0 ? 1 : 0);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellCountY = constraintCount_;
        if (n > cellCountY) cellCountX = n / cellCountY + (n % cellCountY > 0 ? 1 : 0);
    } else {
        // Stands for no limit when a cell plus its spacing is zero or less and cannot be divided
        // by; the clamps below bring it down by the child count.
        constexpr int kMax = std::numeric_limits<int>::max();
        cellCountX =
            cellSize_.x + spacing_.x <= 0
                ? kMax
                : std::max(1, int(std::floor((sz.x - padding_.horizontal() + spacing_.x + 0.001f) /
                                             (cellSize_.x + spacing_.x))));
        cellCountY =
            cellSize_.y + spacing_.y <= 0
                ? kMax
                : std::max(1, int(std::floor((sz.y - padding_.vertical() + spacing_.y + 0.001f) /
                                             (cellSize_.y + spacing_.y))));
    }
    // Corner 1 mirrors the columns, 2 the rows and 3 both.
    int cornerX = int(startCorner_) % 2, cornerY = int(startCorner_) / 2;
    int perMain, actualX, actualY;
    if (startAxis_ == Axis::Horizontal) {
        perMain = cellCountX;
        actualX = std::clamp(cellCountX, 1, n);
        // Only cells in use count for alignment and mirroring: 5 children at 3 per row, with room
        // for 10 rows, occupy 3 columns and 2 rows.
        actualY = std::clamp(cellCountY, 1, int(std::ceil(n / float(perMain))));
    } else {
        perMain = cellCountY;
        actualY = std::clamp(cellCountY, 1, n);
        actualX = std::clamp(cellCountX, 1, int(std::ceil(n / float(perMain))));
    }
    Vec2 required{actualX * cellSize_.x + (actualX - 1) * spacing_.x,
                  actualY * cellSize_.y + (actualY - 1) * spacing_.y};
    Vec2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        int px, py;
        if (startAxis_ == Axis::Horizontal) {
            // With 3 per row, the child at index 4 lands in column 1, row 1.
            px = i % perMain;
            py = i / perMain;
        } else {
            px = i / perMain;
            py = i % perMain;
        }
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        SetChildAlongAxis(children[size_t(i)], 0, start.x + (cellSize_.x + spacing_.x) * px,
                          cellSize_.x);
        SetChildAlongAxis(children[size_t(i)], 1, start.y + (cellSize_.y + spacing_.y) * py,
                          cellSize_.y);
    }
}

// ---- fitter ----

void ContentSizeFitter::Fit() {
    RectTransform* rt = UiObject::Rect(gameObject());
    // The width is applied before the height is measured, because a flexible grid on this object
    // derives its height from it.
    for (int axis = 0; axis < 2; ++axis) {
        FitMode m = axis == 0 ? h_ : v_;
        if (m == FitMode::Unconstrained) continue;
        float s = m == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                        : LayoutUtility::GetPreferredSize(rt, axis);
        rt->SetSizeWithCurrentAnchors(axis == 0 ? RectAxis::Horizontal : RectAxis::Vertical, s);
    }
}

}  // namespace engine::ui
