/*
 * Declares the components that measure and place interface rectangles, along with the settings
 * they expose. A group answers size questions one axis at a time through const methods, then moves
 * its children in Arrange. Settings are stored through LayoutChanges::Set instead of by plain
 * assignment, so a new setter should take the same path. The horizontal and vertical groups are
 * one implementation steered by a constructor flag, while the grid works from a fixed cell size
 * and its own constraint.
 */
#pragma once
// Automatic layout: layout elements, horizontal / vertical / grid groups and content size
// fitters. The interface service runs it top-down every frame before drawing.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/layout_changes.h"
#include "engine/core/math.h"
#include "engine/render/font.h"

namespace engine {
class RectTransform;
}

namespace engine::ui {

// Whole-number distances from the four edges. The two sums give what an axis loses to padding:
// left 10 and right 5 make horizontal() 15.
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    // Defaulted, so a member added later joins the comparison by itself.
    bool operator==(const RectOffset&) const = default;
};

// Overrides of the sizes an element reports to layout groups (-1: no override).
class LayoutElement : public Component {
  public:
    bool ignoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool on) { LayoutChanges::Set(ignoreLayout_, on); }
    float minWidth() const { return minWidth_; }
    void SetMinWidth(float v) { LayoutChanges::Set(minWidth_, v); }
    float minHeight() const { return minHeight_; }
    void SetMinHeight(float v) { LayoutChanges::Set(minHeight_, v); }
    float preferredWidth() const { return preferredWidth_; }
    void SetPreferredWidth(float v) { LayoutChanges::Set(preferredWidth_, v); }
    float preferredHeight() const { return preferredHeight_; }
    void SetPreferredHeight(float v) { LayoutChanges::Set(preferredHeight_, v); }
    float flexibleWidth() const { return flexibleWidth_; }
    void SetFlexibleWidth(float v) { LayoutChanges::Set(flexibleWidth_, v); }
    float flexibleHeight() const { return flexibleHeight_; }
    void SetFlexibleHeight(float v) { LayoutChanges::Set(flexibleHeight_, v); }

  private:
    bool ignoreLayout_ = false;
    // Zero is a real override here, distinct from -1, so removing an override means setting -1
    // again rather than 0.
    float minWidth_ = -1, minHeight_ = -1, preferredWidth_ = -1, preferredHeight_ = -1;
    float flexibleWidth_ = -1, flexibleHeight_ = -1;
};

// Stateless size queries that take a rectangle and an axis, so a caller need not know which
// component on the object supplies the answer.
class LayoutUtility {
  public:
    static float GetMinSize(const RectTransform* rt, int axis);
    static float GetPreferredSize(const RectTransform* rt, int axis);
    static float GetFlexibleSize(const RectTransform* rt, int axis);
    // Children a group arranges: active, with a rectangle, not ignoring layout.
    static std::vector<RectTransform*> LayoutChildren(const RectTransform* rt);
};

// Base of the groups. A subclass must supply the minimum size, the preferred size and Arrange; the
// padding, the alignment and the placing helpers are shared from here.
class LayoutGroup : public Component {
  public:
    RectOffset padding() const { return padding_; }
    void SetPadding(RectOffset p) { LayoutChanges::Set(padding_, p); }
    TextAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor a) { LayoutChanges::Set(childAlignment_, a); }

    virtual float MinSize(int axis) const = 0;
    virtual float PreferredSize(int axis) const = 0;
    // Zero unless overridden. The horizontal and vertical groups replace it with a calculated
    // value, while the grid keeps this default.
    virtual float FlexibleSize(int axis) const { return 0; }
    // Places (and, where asked, sizes) the children.
    virtual void Arrange() = 0;

  protected:
    RectTransform* rect() const;
    // The required size is passed without padding, so a caller must not add padding() to it first.
    float StartOffset(int axis, float requiredWithoutPadding) const;
    float AlignmentOnAxis(int axis) const;
    // Two overloads: this one takes a size to give the child, the one below takes only a position,
    // for children whose size the group does not control.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos);

    // Subclasses can reach these two fields directly, but a write that skips the setters also
    // skips LayoutChanges::Set.
    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
};

// Serves both directions. Width and height have separate expand and control switches, so the axis
// along the row and the axis across it can be set up differently.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing() const { return spacing_; }
    void SetSpacing(float s) { LayoutChanges::Set(spacing_, s); }
    bool childForceExpandWidth() const { return forceW_; }
    void SetChildForceExpandWidth(bool on) { LayoutChanges::Set(forceW_, on); }
    bool childForceExpandHeight() const { return forceH_; }
    void SetChildForceExpandHeight(bool on) { LayoutChanges::Set(forceH_, on); }
    bool childControlWidth() const { return controlW_; }
    void SetChildControlWidth(bool on) { LayoutChanges::Set(controlW_, on); }
    bool childControlHeight() const { return controlH_; }
    void SetChildControlHeight(bool on) { LayoutChanges::Set(controlH_, on); }
    bool reverseArrangement() const { return reverse_; }
    void SetReverseArrangement(bool on) { LayoutChanges::Set(reverse_, on); }

    // Each of these three queries runs the whole of Calc and keeps one component, so asking for
    // all three sizes of an axis calculates them three times. The component order must match what
    // Calc packs.
    float MinSize(int axis) const override { return Calc(axis).x; }
    float PreferredSize(int axis) const override { return Calc(axis).y; }
    float FlexibleSize(int axis) const override { return Calc(axis).z; }
    void Arrange() override;

  protected:
    // The direction is fixed at construction: no setter changes it, and the constructor is
    // protected so that only a subclass chooses it.
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

  private:
    Vec3 Calc(int axis) const;  // min, preferred, flexible
    void ArrangeAxis(int axis);
    // The control and force switches come in as arguments, which lets one routine serve either
    // axis; the results go out through the three references.
    void ChildSizes(RectTransform* c, int axis, bool control, bool force, float& mn, float& pref,
                    float& flex) const;
    bool vertical_;
    float spacing_ = 0;
    // A new group controls and force-expands its children on both axes, so a caller wanting
    // children to keep their own sizes has to switch these off.
    bool forceW_ = true, forceH_ = true, controlW_ = true, controlH_ = true, reverse_ = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

// Lays children out in cells of one common size. Corner and Axis choose where filling starts and
// which way it runs, and Constraint chooses whether the column or the row count is fixed.
class GridLayoutGroup : public LayoutGroup {
  public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize() const { return cellSize_; }
    void SetCellSize(Vec2 s) { LayoutChanges::Set(cellSize_, s); }
    Vec2 spacing() const { return spacing_; }
    void SetSpacing(Vec2 s) { LayoutChanges::Set(spacing_, s); }
    Corner startCorner() const { return startCorner_; }
    void SetStartCorner(Corner c) { LayoutChanges::Set(startCorner_, c); }
    Axis startAxis() const { return startAxis_; }
    void SetStartAxis(Axis a) { LayoutChanges::Set(startAxis_, a); }
    Constraint constraint() const { return constraint_; }
    void SetConstraint(Constraint c) { LayoutChanges::Set(constraint_, c); }
    int constraintCount() const { return constraintCount_; }
    // Clamped so that the stored count is at least 1: passing 0 or -3 stores 1.
    void SetConstraintCount(int n) { LayoutChanges::Set(constraintCount_, std::max(1, n)); }

    float MinSize(int axis) const override;
    float PreferredSize(int axis) const override;
    void Arrange() override;

  private:
    Vec2 cellSize_{100, 100};
    Vec2 spacing_{0, 0};
    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

// Chosen separately for width and height, so a fitter can follow its content on one axis and leave
// the other alone.
enum class FitMode { Unconstrained, MinSize, PreferredSize };

// Sizes its own rectangle to what its content asks for.
class ContentSizeFitter : public Component {
  public:
    FitMode horizontalFit() const { return h_; }
    void SetHorizontalFit(FitMode m) { LayoutChanges::Set(h_, m); }
    FitMode verticalFit() const { return v_; }
    void SetVerticalFit(FitMode m) { LayoutChanges::Set(v_, m); }
    void Fit();

  private:
    FitMode h_ = FitMode::Unconstrained, v_ = FitMode::Unconstrained;
};

}  // namespace engine::ui
